// Quest records and the maps: the quest givers of a town, the targets of a
// quest map, the watch over its goal, entering, leaving and dying there,
// and the end of arena fights.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/seams.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/quest/quest.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/text_convert.hpp"
#include "game/chara/conditions.hpp"
#include "game/gather/gather.hpp"
#include "game/world/world.hpp"

namespace quarn
{

namespace
{

constexpr int quest_map_area = 13;

bool quest_is_living(const Character& c)
{
    return c.state() == Character::State::alive;
}

// The material reward of an arena streak: one of material 41 at a multiple
// of 20, else one of material 40 at a multiple of 5.
void quest_streak_reward(int streak)
{
    // 20 is tested first because its multiples are multiples of 5 too: streak 40 gives material
    // 41, streak 15 gives material 40, and streak 7 gives nothing.
    if (streak % 20 == 0)
        matgetmain(41, 1, 0);
    else if (streak % 5 == 0)
        matgetmain(40, 1, 0);
}

void quest_modrank(int rank, int amount, int limit)
{
    modrank(rank, amount, limit);
}

// One sub-quest goal for quest_check: on this area and level, with no flagged target alive, the
// field behind `progress` moves to `set_to`.
struct SubQuestRow
{
    int area;
    int level;
    int GameData::*progress;
    // Inclusive upper bound. In the table it is one below `set_to`, so a row that has fired no
    // longer passes its own test.
    int at_most;
    int set_to;
};

} // namespace



// Writes quest records for the characters of the current map who can be clients. It walks the
// map's own slots, pairs an eligible character with the first free record and links the two both
// ways: the record holds slot and map, the character holds the record's number plus 1. The pass
// ends at the first eligible character who already has a record for this map, or when no record is
// free.
void quest_on_map_initialize()
{
    for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
    {
        auto& c = cdata[slot];
        if (c.state() == Character::State::empty || c.role == 0 || c.role == 3 ||
            c.quality == Quality::special)
            continue;
        int free = -1;
        for (int i = 0; i < QuestData::max_quests; ++i)
        {
            if (quest_data[i].client_index == 0)
            {
                free = i;
                break;
            }
        }
        for (int i = 0; i < QuestData::max_quests; ++i)
        {
            const auto& q = quest_data[i];
            if (q.client_index == slot && q.client_area == game_data.current_map)
                return;
        }
        if (free == -1)
            return;
        auto& q = quest_data[free];
        q.client_index = slot;
        q.client_area = game_data.current_map;
        qname(static_cast<std::size_t>(free)) = c.basename;
        c.related_quest = free + 1;
        game_data.number_of_existing_quests = free + 1;
    }
}

// Flags whoever is alive at this moment, so it has to run after the map's characters are placed;
// quest_targets_remaining does not count one who comes later without the flag.
void quest_place_target()
{
    for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
    {
        auto& c = cdata[slot];
        if (!quest_is_living(c))
            continue;
        c.set_flag(CharaFlag::is_quest_target);
        c.relationship = -3;
    }
}

int quest_targets_remaining()
{
    int n = 0;
    for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
    {
        const auto& c = cdata[slot];
        if (quest_is_living(c) && c.flag(CharaFlag::is_quest_target))
            ++n;
    }
    return n;
}

void quest_update_journal_msg()
{
    snd("core.write1");
    seams::print_message(i18n::s.get("core.quest.journal_updated"), ColorIndex::green);
}

// Looks for a reached goal in three ways: the table of sub-quests by flagged targets, group 1 by
// anyone left alive, flagged or not, and conquer by one kind of character. A sub-quest is advanced
// on the spot, while the win of an immediate quest is queued as a deferred event.
void quest_check()
{
    static const SubQuestRow rows[] = {
        {5, 3, &GameData::puvoz_attacks, 1, 2},
        {5, 4, &GameData::thieves_hideout, 1, 2},
        {5, 5, &GameData::nightmare, 2, 3},
        {12, 3, &GameData::cat_house, 1, 2},
        {12, 4, &GameData::defense_line, 2, 3},
        {36, 20, &GameData::sewer_sweeping, 1, 2},
    };
    for (const auto& row : rows)
    {
        if (game_data.current_map != row.area || game_data.current_dungeon_level != row.level)
            continue;
        int& progress = game_data.*row.progress;
        // With puvoz_attacks at 1 and no target left, the value becomes 2 and the journal message
        // is printed. On the next call 2 is above the bound of 1, so nothing repeats.
        if (quest_targets_remaining() == 0 && progress <= row.at_most)
        {
            progress = row.set_to;
            quest_update_journal_msg();
        }
    }

    // Status 3 is set by quest_all_targets_killed; stopping here keeps a won quest from queuing
    // its win again.
    if (game_data.executing_immediate_quest_type == 0 || game_data.immediate_quest_status == 3)
        return;
    if (game_data.immediate_quest_group == 1)
    {
        int left = 0;
        for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
            left += quest_is_living(cdata[slot]) ? 1 : 0;
        if (left == 0)
            event_add(DeferredEventId::quest_all_targets_killed);
        else
            seams::print_message(i18n::s.get("core.quest.hunt.remaining", left), ColorIndex::blue);
    }
    if (game_data.executing_immediate_quest_type == QuestType::conquer)
    {
        // For conquer, target_value is the legacy id of the wanted character. Others may still
        // live; the quest is won once nobody with that id does.
        const int kind = quest_data.immediate().target_value;
        bool found = false;
        for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
        {
            const auto& c = cdata[slot];
            if (quest_is_living(c) && c.legacy_id == kind)
            {
                found = true;
                break;
            }
        }
        if (!found)
            event_add(DeferredEventId::quest_all_targets_killed);
    }
}

// A delivery or escort at progress 1 forbids the return. The answer is also left in the global `f`
// as 1 or 0, so a call overwrites what `f` held.
bool quest_is_return_forbidden()
{
    bool forbidden = false;
    for (const int index : game_data.taken_quests)
    {
        if (index < 0 || index >= QuestData::max_quests)
            continue;
        const auto& q = quest_data[index];
        if (q.progress == 1 && (q.type == QuestType::deliver || q.type == QuestType::escort))
        {
            forbidden = true;
            break;
        }
    }
    f = forbidden ? 1 : 0;
    return forbidden;
}

void quest_enter_map()
{
    const int minutes = game_data.left_minutes_of_executing_quest;
    switch (game_data.executing_immediate_quest_type)
    {
    case QuestType::party:
        seams::print_message(i18n::s.get("core.map.quest.on_enter.party", minutes,
                              quest_data.immediate().target_value),
                  ColorIndex::cyan);
        break;
    case QuestType::harvest: {
        auto& q = quest_data.immediate();
        // A harvest record without a goal gets one here, with its pay. Both are written to the
        // record itself, so later texts show the same goal as this message.
        if (q.target_value <= 0)
        {
            q.target_value = 15000;
            q.reward_gold = 400;
        }
        seams::print_message(i18n::s.get("core.map.quest.on_enter.harvest", cnvweight(q.target_value), minutes),
                  ColorIndex::cyan);
        break;
    }
    case QuestType::conquer:
        seams::print_message(i18n::s.get("core.map.quest.on_enter.conquer",
                              chara_db_get_name(quest_data.immediate().target_value), minutes),
                  ColorIndex::cyan);
        break;
    default: break;
    }
}

// Settles the quest when its map is left: harvest goods are taken away, won or not, then a quest
// that is not at status 3 is failed, and last the running state is cleared. The clearing has to
// wait because quest_failed still needs the type.
void quest_exit_map()
{
    if (game_data.executing_immediate_quest_type == QuestType::harvest)
    {
        for (const auto& item : g_inv.pc())
        {
            if (item->own_state == 4)
                item->remove();
        }
        refresh_burden_state();
    }
    if (game_data.immediate_quest_status != 3)
    {
        bool fail = true;
        if (game_data.executing_immediate_quest_type >= 1000)
        {
            rq = game_data.executing_immediate_quest;
            if (game_data.executing_immediate_quest_type == QuestType::escort)
            {
                // An escort whose record stands at progress 0 is not failed; at another value the
                // client was left behind, and the message comes before the failure.
                if (quest_data[rq].progress == 0)
                    fail = false;
                else
                    seams::print_message(i18n::s.get("core.quest.escort.you_left_your_client"));
            }
        }
        if (fail)
        {
            quest_failed(game_data.executing_immediate_quest_type);
            msg_halt();
        }
    }
    game_data.executing_immediate_quest_type = 0;
    game_data.immediate_quest_group = 0;
    game_data.executing_immediate_quest = 0;
    game_data.immediate_quest_status = 0;
}

// Returns the place of the score, not a copy, so a caller can change it directly. Outside a party
// it is null and must be tested.
int* immediate_quest_party_score()
{
    if (game_data.executing_immediate_quest_type != QuestType::party)
        return nullptr;
    return &quest_data.immediate().current_value;
}

// Dying here costs experience in skills 17 and 15, and the revived player is sent off the map. The
// quest's status is not touched, so quest_exit_map still sees a quest that was not won.
TurnResult quest_pc_died_during_immediate_quest()
{
    auto& pc = cdata.player();
    revive_player(pc);
    chara_gain_skill_exp(pc, 17, -500, 0, 0);
    chara_gain_skill_exp(pc, 15, -500, 0, 0);
    levelexitby = 4;
    game_data.current_dungeon_level = 0;
    return TurnResult::exit_map;
}

void quest_all_targets_killed()
{
    play_music("core.mcFanfare");
    // Set before the switch so that it holds for types without a case as well. It stops
    // quest_check from queuing again and quest_exit_map from failing the quest.
    game_data.immediate_quest_status = 3;
    switch (game_data.executing_immediate_quest_type)
    {
    case 1: {
        snd("core.cheer");
        seams::print_message(i18n::s.get("core.quest.arena.you_are_victorious"), ColorIndex::green);
        seams::print_message(i18n::s.get("core.quest.gain_fame", game_data.quest_fame_reward), ColorIndex::green);
        quest_modrank(0, 100, 2);
        cdata.player().fame += game_data.quest_fame_reward;
        seams::print_message(i18n::s.get("core.quest.arena.stairs_appear"));
        map_placeupstairs(map_data.width / 2, map_data.height / 2);
        // The streak is kept with the map the player came from. It is raised before the reward is
        // chosen, so the fifth win in a row pays out.
        auto& area = area_data[game_data.previous_map];
        ++area.winning_streak_in_arena;
        quest_streak_reward(area.winning_streak_in_arena);
        break;
    }
    case QuestType::hunt:
    case QuestType::hunt_ex:
        quest_data.immediate().progress = 3;
        seams::print_message(i18n::s.get("core.quest.hunt.complete"), ColorIndex::green);
        break;
    case QuestType::escort:
        seams::print_message(i18n::s.get("core.quest.hunt.complete"), ColorIndex::green);
        break;
    case QuestType::conquer:
        game_data.left_minutes_of_executing_quest = 0;
        quest_data.immediate().progress = 3;
        seams::print_message(i18n::s.get("core.quest.conquer.complete"), ColorIndex::green);
        break;
    default: break;
    }
}

void quest_team_victorious()
{
    for (int slot = 0; slot <= CData::last_ally; ++slot)
    {
        auto& c = cdata[slot];
        // followerin may hold fewer entries than there are ally slots, so its size is checked
        // first. A fighter with 30 of 75 points is raised to 37, one with 50 keeps them; this
        // happens after a defeat too.
        if (followerin.size() > static_cast<std::size_t>(slot) &&
            followerin(static_cast<std::size_t>(slot)) != 0 && c.hp < c.max_hp / 2)
            c.hp = c.max_hp / 2;
    }
    snd("core.cheer");
    auto& area = area_data[game_data.previous_map];
    if (petarenawin == 1)
    {
        seams::print_message(i18n::s.get("core.quest.arena.your_team_is_victorious"), ColorIndex::green);
        seams::print_message(i18n::s.get("core.quest.gain_fame", game_data.quest_fame_reward), ColorIndex::green);
        cdata.player().fame += game_data.quest_fame_reward;
        quest_modrank(1, 100, 2);
        ++area.winning_streak_in_pet_arena;
        quest_streak_reward(area.winning_streak_in_pet_arena);
    }
    else
    {
        seams::print_message(i18n::s.get("core.quest.arena.your_team_is_defeated"), ColorIndex::purple);
        area.winning_streak_in_pet_arena = 0;
        quest_modrank(1, -100, 0);
        // The fame is lost in either case; a nonzero arenaop(0) just leaves out the message. p(0)
        // keeps the amount for it.
        p(0) = decrease_fame(cdata.player(), 60);
        if (arenaop.size() == 0 || arenaop(0) == 0)
            seams::print_message(i18n::s.get("core.quest.lose_fame", p(0)), ColorIndex::red);
    }
}

} // namespace quarn
