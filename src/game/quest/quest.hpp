#pragma once

// Quests: the 500 quest records of `quest_data`, each bound for good to one
// quest giver of a town, with that giver's current offer, the running quest
// once the player took it, and the bookkeeping of deliveries. This folder
// owns the records and their legacy save layout (`qdata`), the drawing of
// new offers, the links between records and the characters of a map, the
// watch over quest maps, and the closing of quests with their rewards and
// penalties. The routines work on the record whose index stands in the
// global `rq`, which the caller sets:
//
//     rq = character.related_quest - 1;
//     quest_complete();            // rewards at the player's feet
//
// It calls the characters, items, combat (fame, damage), the ranks, the
// crafting materials, the talk, the message window, sounds and the save
// game.

#include <array>
#include <cstdint>

#include "game/map/position.hpp"
#include "game/state/quarn_vector.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// Quest type numbers (field `type`).
namespace QuestType
{
enum : int
{
    none = 0,
    hunt = 1001,
    deliver = 1002,
    cook = 1003,
    supply = 1004,
    harvest = 1006,
    escort = 1007,
    conquer = 1008,
    party = 1009,
    hunt_ex = 1010,
    collect = 1011,
};
} // namespace QuestType

/// One quest record: 16 integers in the order of the legacy grid.
struct Quest
{
    std::int32_t client_index = 0; // slot of the client; 0 a free record
    std::int32_t client_area = 0;
    std::int32_t offer_expiry = 0; // date in hours
    std::int32_t type = 0;
    std::int32_t escort_kind = 0; // 0 assassins, 1 poison, 2 deadline
    std::int32_t difficulty = 0;
    std::int32_t reward_gold = 0;
    std::int32_t reward_item_kind = 0; // 1-5 a set, above 9999 a category
    std::int32_t progress = 0; // 0 offered, 1 running, 3 goal reached
    std::int32_t deadline_days = 0; // -1 none
    std::int32_t target_index = 0;
    std::int32_t target_item = 0; // an escort: the assassins' attacks so far
    std::int32_t target_value = 0;
    std::int32_t current_value = 0;
    std::int32_t group = 0;
    std::int32_t pending_deliveries = 0;

    static constexpr int field_count = 16;

    /// Field i (0 to 15) in the legacy order.
    std::int32_t& field(int i);

    void pack_to(quarn_vector2<int>& grid, int n) const;
    void unpack_from(quarn_vector2<int>& grid, int n);
    void clear();

    friend bool operator==(const Quest&, const Quest&) = default;
};

/// The 500 quest records; index = quest id.
class QuestData
{
public:
    static constexpr int max_quests = 500;

    /// Record `index`; outside 0 to 499 std::out_of_range.
    Quest& operator[](int index);
    Quest& at(int index)
    {
        return (*this)[index];
    }

    /// The record of the immediate quest now played
    /// (`game_data.executing_immediate_quest`); std::out_of_range outside.
    Quest& immediate();

    void pack_to(quarn_vector2<int>& grid) const;
    void unpack_from(quarn_vector2<int>& grid);
    void clear();

private:
    std::array<Quest, max_quests> _quests{};
};

extern QuestData quest_data;

/// Empties the legacy arrays `qdata` and `qname`, sets the quest count to
/// 0, counts one more world regeneration and rebuilds the area table;
/// `quest_data` itself stays as it was.
void clear_existing_quest_list();

// ---- Offers ----

/// Draws new offers for the expired, untaken records of the current area.
void quest_refresh_list();
/// Draws a new offer into record `rq`.
void quest_generate();
/// The reward gold of record `rq` from its difficulty, `rewardfix` and
/// the player's level.
void quest_gen_scale_by_level();

/// The bound of the escort's destination draw; past it no offer is made.
inline constexpr int max_escort_destination_draws = 1000;

/// The reward of a cooking quest by the dish it asks for (1 to 8): an item
/// set (below 10000) or an item category, which the board names.
inline constexpr std::array<int, 9> cook_quest_rewards = {
    5, 25000, 56000, 53000, 52000, 52000, 25000, 77000, 5};

// ---- Maps and targets ----

/// Links the quest givers of the current map to free records. The towns'
/// quest boards come with their map files.
void quest_on_map_initialize();
/// Marks every living map-local character as an aggressive quest target.
void quest_place_target();
/// Living map-local characters that are quest targets.
int quest_targets_remaining();
/// After a kill: dungeon sub-quests and the immediate quest's goal.
void quest_check();
/// The journal-updated sound and message.
void quest_update_journal_msg();
/// A running deliver or escort quest forbids leaving by Return or Escape;
/// the result is also stored in `f`.
bool quest_is_return_forbidden();
/// The goal message on entering the quest map (area 13).
void quest_enter_map();
/// Leaving a temporary map settles the immediate quest.
void quest_exit_map();
/// The player died on a quest map: revived, the map is left.
TurnResult quest_pc_died_during_immediate_quest();

/// The running party quest's score field, or none when no party quest is
/// under way.
int* immediate_quest_party_score();
/// Deferred event 8: the immediate quest's goal is met.
void quest_all_targets_killed();
/// The end of a pet-arena fight.
void quest_team_victorious();

// ---- Completion and failure ----

/// Counts the deadlines of the running quests down by one day.
void quest_check_all_for_failed();
/// Fails record `rq` (type 1000 or more), or the arena fight (type 1).
void quest_failed(int type);
/// Completes record `rq` with its rewards on the ground.
void quest_complete();

/// The date in hours of a game date (hour + day x 24 + month x 720 + year
/// x 8640).
int quest_now_hours();

/// Runs the quests' deferred events (all targets killed, the deadlines,
/// an escort failed or complete); false when `id` is none of them.
bool run_quest_deferred_event(int id, int param1, int param2);

} // namespace quarn
