// The talk menu's entries for quest hand-overs, the arena and the pet
// arena, the guards' lost property and directions, and the maid's house
// name and guests.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/log.hpp"
#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_ops.hpp"
#include "app/position.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "game/talk/talk_services.hpp"
#include "game/quest/quest_texts.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/random_title.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Each draw creates its character in this one slot, and arena_enter() reads the same slot to
// describe the opponent, so both must keep using the same number.
constexpr int opponent_slot = 56;
// Bounds the search, since a draw can be refused and the loop would otherwise have no certain end.
constexpr int opponent_draws = 50;
constexpr int arena_map = 6;
constexpr int pet_arena_map = 40;
constexpr int lost_wallet = 284;
constexpr int lost_suitcase = 283;
constexpr int event_guest_visit = 25;

// ---- Quest hand-overs ----

int arena_hand_over(Character& npc, const OptionalItemRef& kept, bool own_quest)
{
    // kept refers to a member of the shared hand-over record, which may be empty, for example
    // after an earlier hand-over has cleared it. Then nothing changes hands and the talk goes on.
    if (!kept)
    {
        buff(0) = "";
        return TalkResult::talk_npc;
    }
    // Takes its own reference to the item, because kept itself is emptied when the record is reset
    // further down.
    const auto item = kept.unwrap();
    seams::print_message(i18n::s.get("core.talk.npc.common.hand_over", item));
    auto& inv = g_inv.for_chara(npc);
    const auto slot = inv_make_free_slot_force(inv);
    // Even the forced attempt to make room can yield no slot. Leaving here keeps the item with the
    // player and the quest open.
    if (!slot)
    {
        buff(0) = "";
        return TalkResult::talk_npc;
    }
    // One piece is split off into the receiver's slot, so the rest of a larger stack stays where
    // it was.
    const auto piece = item_separate(item, *slot, 1);
    // The two menu entries differ here: an item the npc asked for marks the npc, while a delivery
    // takes its quest number from deliver(0). rq is a global, so it has to be set before the quest
    // calls below.
    if (own_quest)
        npc.set_flag(CharaFlag::was_passed_item_by_you_just_now);
    else
        rq = deliver(0);
    chara_set_ai_item(npc, piece);
    quest_set_data(&npc, 3);
    quest_complete();
    refresh_burden_state();
    // Empties both held references, so choosing either entry again finds nothing to hand over.
    // kept is one of them and must not be read after this line.
    talk_hand_over_items() = TalkHandOverItems{};
    return TalkResult::talk_npc;
}

// ---- The arenas ----

// Gets the player off a mount before a fight; false when there is no
// room to get off.
bool arena_dismount()
{
    // A mount slot of 0 means that the player is not riding, so there is nothing to do and the
    // fight may go on.
    if (game_data.mount == 0)
        return true;
    const auto& player = cdata.player();
    // On success the free cell is left in rtval(0) and rtval(1). They are read when the mount is
    // set down, so no call that writes rtval may come in between.
    if (!cell_findspace(player.position.x, player.position.y, 1))
    {
        seams::print_message(i18n::s.get("core.magic.mount.no_place_to_get_off"));
        return false;
    }
    auto& mount = cdata[game_data.mount];
    cell_setchara(mount, rtval(0), rtval(1));
    seams::print_message(i18n::s.get("core.magic.mount.dismount", mount));
    ride_end();
    return true;
}

// The single fight's opponent, the same until the arena's seed changes;
// none when every draw was refused.
std::optional<int> arena_draw_opponent(const Area& area)
{
    const int rank = game_data.ranks.at(0);
    // Seeding from the area makes the series of draws repeat, so a player who cancels and asks
    // again at the same rank is shown the same opponent instead of rerolling for an easier one.
    randomize(area.arena_random_seed);
    for (int i = 0; i < opponent_draws; ++i)
    {
        arenaop(0) = 0;
        // The level rises as the rank number falls: rank 10000 gives 0 / 3 + 1 = 1, rank 5000
        // gives 50 / 3 + 1 = 17, and rank 100 gives 99 / 3 + 1 = 34.
        arenaop(1) = (100 - rank / 100) / 3 + 1;
        // Ranks from 3000 up get 3, ranks 1000 to 2999 get 4, and ranks below 1000 get 5.
        arenaop(2) = rank > 2999 ? 3 : rank >= 1000 ? 4 : 5;
        // The division comes first and drops the remainder: level 17 gives 5 * 2 = 10, and level 1
        // or 2 gives 0, which sets no real lower limit.
        minlevel = arenaop(1) / 3 * 2;
        flt(arenaop(1), 0);
        fixlv = arenaop(2);
        auto* made = chara_create(opponent_slot, 0, -3, 0);
        // A draw counts only if a character was made, cmshade is 0, its level reaches minlevel and
        // its original relationship is -3. Otherwise the next round draws again into the same
        // slot.
        if (made && cmshade == 0 && made->level >= minlevel && made->original_relationship == -3)
            return made->legacy_id;
    }
    return std::nullopt;
}

// Everything before the question is preparation: getting off the mount, the fame reward and the
// opponent. Those effects remain when the player declines, while the waiting time and the
// immediate quest are set only after consent.
int arena_enter(Character& npc, bool group)
{
    if (!arena_dismount())
        return TalkResult::talk_end;
    auto& area = area_data.current();
    const int streak = std::clamp(area.winning_streak_in_arena, 0, 50);
    // With a streak of 10 at rank 5000 this is 110 * (220 - 100) / 100 + 2 = 134. The clamp stops
    // the streak from adding more than 50 to the first factor.
    game_data.quest_fame_reward =
        calc_gained_fame(cdata.player(), (streak + 100) * (220 - game_data.ranks.at(0) / 50) / 100 + 2);
    randomize(area.time_of_next_arena);
    const int now = game_data.date.hours();
    if (!group)
    {
        // The stored value is the first hour at which a fight is allowed again, so a time equal to
        // now already passes.
        if (area.time_of_next_arena > now)
        {
            buff(0) = i18n::s.get("core.talk.npc.arena_master.enter.game_is_over", npc);
            return TalkResult::talk_npc;
        }
        const auto opponent = arena_draw_opponent(area);
        if (!opponent)
        {
            // No fight rather than a level taken for an opponent's kind.
            log::warn("talk") << "the arena found no opponent in " << opponent_draws << " draws";
            buff(0) = i18n::s.get("core.talk.npc.arena_master.enter.cancel", npc);
            return TalkResult::talk_npc;
        }
        // Until here arenaop(1) held the level used for the draws. It now becomes the opponent's
        // kind, while arenaop(0) stays 0 from the draw.
        arenaop(1) = *opponent;
        buff(0) = i18n::s.get("core.talk.npc.arena_master.enter.target", cdata[opponent_slot], npc);
    }
    else
    {
        if (area.time_of_next_rumble > now)
        {
            buff(0) = i18n::s.get("core.talk.npc.arena_master.enter.game_is_over", npc);
            return TalkResult::talk_npc;
        }
        arenaop(0) = 1;
        // A group fight keeps the level itself here: rank 5000 gives 50 / 2 + 1 = 26.
        arenaop(1) = (100 - game_data.ranks.at(0) / 100) / 2 + 1;
        buff(0) = i18n::s.get("core.talk.npc.arena_master.enter.target_group", arenaop(1), npc);
    }
    if (!talk_confirm(npc, buff(0), true, "core.talk.npc.arena_master.enter.choices.enter",
            "core.talk.npc.arena_master.enter.choices.leave"))
    {
        buff(0) = i18n::s.get("core.talk.npc.arena_master.enter.cancel", npc);
        return TalkResult::talk_npc;
    }
    // The single and the group fight have separate waiting times, so taking one leaves the other
    // open. Accepting at hour 1000 stores 1024.
    if (arenaop(0) == 0)
        area.time_of_next_arena = now + 24;
    else
        area.time_of_next_rumble = now + 24;
    game_data.executing_immediate_quest_type = 1;
    game_data.immediate_quest_group = 1;
    game_data.executing_immediate_quest = 0;
    game_data.immediate_quest_status = 1;
    map_prepare_for_travel_with_prev(arena_map, 1);
    chatteleport = 1;
    return TalkResult::talk_end;
}

// Shows the stored streak as it is, whereas the fame rewards count at most 50 of it.
int arena_score(Character& npc, bool pets)
{
    const auto& area = area_data.current();
    buff(0) = i18n::s.get("core.talk.npc.arena_master.streak",
        pets ? area.winning_streak_in_pet_arena : area.winning_streak_in_arena, npc);
    return TalkResult::talk_npc;
}

int pet_arena_register(Character& npc, bool team)
{
    const auto& area = area_data.current();
    const int rank = game_data.ranks.at(1);
    const int streak = std::clamp(area.winning_streak_in_pet_arena, 0, 50);
    // The base is 50 where the arena has 100: a streak of 10 at rank 5000 gives 60 * 120 / 100 + 2
    // = 74.
    game_data.quest_fame_reward =
        calc_gained_fame(cdata.player(), (streak + 50) * (220 - rank / 50) / 100 + 2);
    if (team)
    {
        arenaop(0) = 1;
        // Here element 2 is the level and element 1 the team size, unlike in arena_enter(). Rank
        // 5000 gives level 26, and the size is between 2 and 8.
        arenaop(2) = (100 - rank / 100) / 2 + 1;
        arenaop(1) = rnd(7) + 2;
        buff(0) = i18n::s.get("core.talk.npc.pet_arena_master.register.target_group", arenaop(1),
            arenaop(2), npc);
    }
    else
    {
        arenaop(0) = 0;
        arenaop(1) = 1;
        // The division by 3 drops its remainder before doubling: rank 5000 gives 16 * 2 + 3 = 35,
        // and rank 10000 gives 3.
        arenaop(2) = (100 - rank / 100) / 3 * 2 + 3;
        buff(0) = i18n::s.get("core.talk.npc.pet_arena_master.register.target", arenaop(2), npc);
    }
    if (talk_confirm(npc, buff(0), true, "core.talk.npc.pet_arena_master.register.choices.enter",
            "core.talk.npc.pet_arena_master.register.choices.leave"))
    {
        // Records the states of slots 0 to 15 before the ally selection opens. If that returns -1,
        // no fight is set up and control falls through to the same answer as a refusal.
        for (int i = 0; i < 16; ++i)
            followerexist(static_cast<std::size_t>(i)) = static_cast<int>(cdata[i].state());
        if (talk_ctrl_ally(2) != -1)
        {
            game_data.executing_immediate_quest_type = 2;
            game_data.immediate_quest_group = 0;
            game_data.executing_immediate_quest = 0;
            game_data.immediate_quest_status = 1;
            map_prepare_for_travel_with_prev(pet_arena_map, 1);
            chatteleport = 1;
            return TalkResult::talk_end;
        }
    }
    buff(0) = i18n::s.get("core.talk.npc.arena_master.enter.cancel", npc);
    return TalkResult::talk_npc;
}

// ---- The guards ----

int guard_one_answer(Character& guard, const std::string& line, const char* response)
{
    // The old choices must go before the single new one is added. That choice has the value 0, and
    // the callers here ignore the answer, as the window only waits for the player.
    listmax = 0;
    buff(0) = line;
    talk_add_choice_key(0, response);
    chatesc = 1;
    return talk_window_query(guard);
}

int guard_lost_property(Character& guard)
{
    // A wallet is looked for first, and the suitcase only when there is none, so one visit hands
    // in one item even if the player carries both.
    auto found = itemfind(g_inv.pc(), ItemId{lost_wallet});
    if (!found)
        found = itemfind(g_inv.pc(), ItemId{lost_suitcase});
    if (!found)
    {
        buff(0) = "";
        return TalkResult::talk_npc;
    }
    const auto item = found.unwrap();
    // Read before the count is lowered, because handing in the last one may use up the item.
    const bool full = item->param1 != 0;
    item->modify_number(-1);
    auto& player = cdata.player();
    if (full)
    {
        guard_one_answer(guard, i18n::s.get("core.talk.npc.guard.lost.dialog", guard),
            "core.talk.npc.guard.lost.response");
        modify_karma(player, 5);
        // The count before this return decides: the first three returns give before = 0, 1 and 2,
        // and the fourth gives 3 and draws suspicion. From then on a full return nets 5 - 10 = -5
        // karma.
        const int before = game_data.lost_items_returned++;
        if (before >= 3)
        {
            const std::string often = "core.talk.npc.guard.lost.found_often.dialog";
            talk_more_step(guard, i18n::s.get_enum(often, 0, guard));
            if (talk_scene_skipped())
                return TalkResult::talk_end;
            guard_one_answer(guard, i18n::s.get_enum(often, 1),
                "core.talk.npc.guard.lost.found_often.response");
            modify_karma(player, -10);
        }
    }
    else
    {
        guard_one_answer(guard, i18n::s.get("core.talk.npc.guard.lost.empty.dialog", guard),
            "core.talk.npc.guard.lost.empty.response");
        modify_karma(player, -5);
    }
    refresh_burden_state();
    buff(0) = "";
    return TalkResult::talk_npc;
}

// The upper bounds are inclusive and the tests run from near to far, so each one relies on those
// above it: 11 is close, 12 is moderate, and 35 or more is very far.
const char* guard_distance_key(int distance)
{
    if (distance <= 5)
        return "core.talk.npc.guard.where_is.very_close";
    if (distance <= 11)
        return "core.talk.npc.guard.where_is.close";
    if (distance <= 19)
        return "core.talk.npc.guard.where_is.moderate";
    if (distance <= 34)
        return "core.talk.npc.guard.where_is.far";
    return "core.talk.npc.guard.where_is.very_far";
}

int guard_where_is(Character& guard, int k)
{
    // This call also fills rtval with the character slots of the clients, so it must run before
    // rtval is read. k counts from 0 within that list: menu choice 10003 arrives as 3.
    const int n = talk_guide_quest_client();
    if (k < 0 || k >= n)
    {
        talk_refusal(guard);
        return TalkResult::talk_npc;
    }
    const int slot = rtval(static_cast<std::size_t>(k));
    if (slot < 0 || slot >= CData::max_chara)
    {
        talk_refusal(guard);
        return TalkResult::talk_npc;
    }
    auto& target = cdata[slot];
    const auto& player = cdata.player();
    const char* way = nullptr;
    // The player's position comes first, so the answer is the way the player has to go and not the
    // way back. Any value other than 1, 2 or 3 is told as south.
    switch (direction(player.position.x, player.position.y, target.position.x, target.position.y))
    {
    case 3: way = "core.talk.npc.guard.where_is.direction.north"; break;
    case 2: way = "core.talk.npc.guard.where_is.direction.east"; break;
    case 1: way = "core.talk.npc.guard.where_is.direction.west"; break;
    default: way = "core.talk.npc.guard.where_is.direction.south"; break;
    }
    const double dx = target.position.x - player.position.x;
    const double dy = target.position.y - player.position.y;
    // Straight-line distance with the fraction cut off: offsets 3 and 4 give 5, and 4 and 4 give
    // 5.65, also 5, which is still very close.
    const int distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    if (&target == &guard)
        talk_refusal(guard);
    else if (target.state() == Character::State::alive)
        buff(0) = i18n::s.get(guard_distance_key(distance), i18n::s.get(way), target, guard);
    else
        buff(0) = i18n::s.get("core.talk.npc.guard.where_is.dead", guard);
    return TalkResult::talk_npc;
}

// ---- The maid ----

int maid_house_name(Character& maid)
{
    mdatan(0) = random_title(RandomTitleType::character);
    // Four times in five the title is wrapped in one of the suffix texts. The text is built from
    // the old mdatan(0) before the result replaces it.
    if (rnd(5) != 0)
        mdatan(0) = i18n::s.get("core.talk.npc.maid.think_of_house_name.suffixes", mdatan(0));
    screenupdate = -1;
    update_entire_screen();
    buff(0) = i18n::s.get("core.talk.npc.maid.think_of_house_name.come_up_with", mdatan(0), maid);
    return TalkResult::talk_npc;
}

int maid_meet_guest()
{
    // While time is stopped no visit is queued, but the talk ends all the same.
    if (game_data.time_stop_turns == 0)
        event_add(event_guest_visit, 0, 0);
    return TalkResult::talk_end;
}

int maid_do_not_meet(Character& maid)
{
    // Turning a guest away uses up one waiting visit, and the floor of 0 keeps the count from
    // going negative. It is done before the window, so cutting the scene does not bring the guest
    // back.
    game_data.pending_guest_visits = std::max(game_data.pending_guest_visits - 1, 0);
    talk_more_step(maid, i18n::s.get("core.talk.npc.maid.do_not_meet", maid));
    if (talk_scene_skipped())
        return TalkResult::talk_end;
    buff(0) = "";
    return TalkResult::talk_npc;
}

} // namespace

std::optional<int> talk_arena_guard_maid_service(Character& npc, int choice)
{
    // Values from 10000 up carry an index into the guide's client list and must be split off
    // before the fixed menu numbers are tested.
    if (choice >= 10000)
        return guard_where_is(npc, choice - 10000);
    switch (choice)
    {
    case 25: return arena_hand_over(npc, talk_hand_over_items().delivery, false);
    case 26: return arena_hand_over(npc, talk_hand_over_items().requested, true);
    case 21: return arena_enter(npc, false);
    case 22: return arena_enter(npc, true);
    case 23: return arena_score(npc, false);
    case 42: return arena_score(npc, true);
    case 40: return pet_arena_register(npc, false);
    case 41: return pet_arena_register(npc, true);
    case 32: return guard_lost_property(npc);
    case 45: return maid_house_name(npc);
    case 58: return maid_meet_guest();
    case 59: return maid_do_not_meet(npc);
    // An empty result tells the caller that the choice is not one of these services, which differs
    // from any talk result.
    default: return std::nullopt;
    }
}

TalkHandOverItems& talk_hand_over_items()
{
    // One record for the whole program, made on first use. It is returned by reference, so what a
    // caller stores here is what the hand-over entries later read.
    static TalkHandOverItems items;
    return items;
}

} // namespace quarn
