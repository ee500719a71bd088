// A quest client's offer in talk: the offer, the limits on unfinished
// quests, taking the quest and what its type needs at once (the escorted
// person, the delivery's package, the journey of an immediate quest), and
// the escort's farewell.

#include <string>

#include "app/log.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "game/talk/talk_services.hpp"
#include "game/quest/quest_texts.hpp"
#include "game/world/world.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

constexpr int quest_hunt = 1001;
constexpr int quest_deliver = 1002;
constexpr int quest_harvest = 1006;
constexpr int quest_escort = 1007;
constexpr int quest_party = 1009;
constexpr int quest_hunt_ex = 1010;
// The check in talk_quest_offer refuses only counts above this. With 4 unfinished quests a fifth
// can still be taken, and with 5 the offer ends. That matches the five slots
// record_in_a_taken_slot searches.
constexpr int most_unfinished_quests = 4;
constexpr int escort_slot = 56;
// Index of the last draw, not the number of draws: k runs from 0 to 99, which makes 100 draws.
constexpr int last_escort_draw = 99;
constexpr int fallback_escort_kind = 35;
constexpr int immediate_quest_area = 13;

// Any progress other than 0 counts, not just the value 1 that marks a quest as taken here. Entries
// of type 0 are left out. The condition is a bool, so each match adds 1.
int unfinished_quests()
{
    int count = 0;
    for (int i = 0; i < game_data.number_of_existing_quests; ++i)
    {
        const auto& q = quest_data[i];
        count += q.type != 0 && q.progress != 0;
    }
    return count;
}

// A slot can be overwritten when another slot holds the same quest number or when its quest has
// progress 0. With slots 3, 3, 7, 8, 9 and quests 7 to 9 under way, slot 0 is replaced and slot 1
// still keeps quest 3. If no slot qualifies, nothing is recorded.
void record_in_a_taken_slot(int quest)
{
    auto& slots = game_data.taken_quests;
    for (int s = 0; s < 5; ++s)
    {
        const int held = slots.at(s);
        int copies = 0;
        for (int t = 0; t < 5; ++t)
            copies += slots.at(t) == held;
        if (copies > 1 || quest_data[held].progress == 0)
        {
            slots.at(s) = quest;
            return;
        }
    }
}

// Looks only at slots 0 to 15, so a person just drawn into the scratch slot 56 is not matched
// against themselves.
bool already_escorting(int legacy_id)
{
    for (int slot = 0; slot < 16; ++slot)
    {
        const auto& c = cdata[slot];
        if (c.state() != Character::State::empty && c.legacy_id == legacy_id &&
            c.flag(CharaFlag::is_escorted))
            return true;
    }
    return false;
}

// The person to escort, drawn a level higher on every refused draw; after
// the last draw (which asks for the plain kind) none, and the scratch slot
// is emptied.
Character* draw_escorted_person(const Quest& q)
{
    for (int k = 0; k <= last_escort_draw; ++k)
    {
        // With difficulty 10 the filter asks for level 10 first, then 11, and 109 on the last
        // draw. The filters are set again in each round before the character is created.
        flt(q.difficulty + k, 1);
        fltn("man");
        auto* made = chara_create(escort_slot, k == last_escort_draw ? fallback_escort_kind : 0,
            -3, 0);
        // The fallback kind has to pass this test too, so even the last draw can be refused when a
        // person of that kind is already being escorted.
        if (made && !already_escorting(made->legacy_id))
            return made;
    }
    chara_vanquish(cdata[escort_slot]);
    log::warn("talk") << "no person to escort after " << last_escort_draw + 1 << " draws";
    return nullptr;
}

} // namespace

// The global rq must already hold the quest being offered. Refusals and quests with a deadline put
// the answer in buff(0) and return to talk_npc, which carries the conversation on. An immediate
// quest returns talk_end, because the journey follows. The checks run from the cheapest to those
// that create something, and progress is set only after the last one that can refuse.
int talk_quest_offer(Character& npc)
{
    auto& q = quest_data[rq];
    if (q.progress == 1)
    {
        buff(0) = i18n::s.get("core.talk.npc.quest_giver.about.during", npc);
        return TalkResult::talk_npc;
    }
    quest_set_data(&npc, 1);
    listmax = 0;
    talk_add_choice_key(1, "core.talk.npc.quest_giver.about.choices.take");
    talk_add_choice_key(0, "core.talk.npc.quest_giver.about.choices.leave");
    chatesc = 1;
    // Since chatesc allows cancelling, the window can return -1 as well as 0. Comparing with 1
    // treats both as a refusal.
    if (talk_window_query(npc) != 1)
    {
        buff(0) = i18n::s.get("core.talk.npc.common.you_kidding", npc);
        return TalkResult::talk_npc;
    }
    p(0) = unfinished_quests();
    if (p(0) > most_unfinished_quests)
    {
        buff(0) = i18n::s.get("core.talk.npc.quest_giver.about.too_many_unfinished", npc);
        return TalkResult::talk_npc;
    }
    // The slot is filled before the backpack and party checks. If one of them refuses, the quest
    // still has progress 0, so record_in_a_taken_slot sees its slot as free next time.
    record_in_a_taken_slot(rq);
    if (q.type == quest_deliver && !g_inv.pc().has_free_slot())
    {
        buff(0) = i18n::s.get("core.talk.npc.quest_giver.about.backpack_full", npc);
        return TalkResult::talk_npc;
    }
    if (q.type == quest_escort)
    {
        // A full party and 100 failed draws both end as a null pointer, and the player reads the
        // same message for either. Testing for the ally slot first avoids creating a person who
        // could not join.
        Character* escorted = chara_get_free_slot_ally() == 0 ? nullptr : draw_escorted_person(q);
        if (!escorted)
        {
            buff(0) = i18n::s.get("core.talk.npc.quest_giver.about.party_full", npc);
            return TalkResult::talk_npc;
        }
        new_ally_joins(*escorted);
        escorted->set_flag(CharaFlag::is_escorted);
        // The quest remembers the person by legacy id, not by character slot. The id stays
        // unambiguous because already_escorting turns down a second escorted person with the same
        // one.
        q.current_value = escorted->legacy_id;
    }
    // A deadline of -1 marks a quest that is played at once. Such a quest skips this block and
    // goes on to the journey below.
    if (q.deadline_days != -1)
    {
        if (q.type == quest_deliver)
        {
            // The package is made before the quest counts as taken: one
            // that cannot be made leaves the quest untaken.
            flt();
            const auto package = itemcreate_player_inv(q.target_item, 0);
            if (!package)
            {
                buff(0) = i18n::s.get("core.talk.npc.quest_giver.about.backpack_full", npc);
                return TalkResult::talk_npc;
            }
            q.progress = 1;
            // The target index names another entry of quest_data, that of the receiving client.
            // The count is kept there, not on the quest being taken.
            ++quest_data[q.target_index].pending_deliveries;
            seams::print_message(i18n::s.get("core.common.you_put_in_your_backpack", package.unwrap()));
            snd("core.inv");
            refresh_burden_state();
            buff(0) = i18n::s.get("core.talk.npc.quest_giver.about.here_is_package", npc);
            return TalkResult::talk_npc;
        }
        q.progress = 1;
        buff(0) = i18n::s.get("core.talk.npc.quest_giver.about.thanks", npc);
        return TalkResult::talk_npc;
    }
    q.progress = 1;
    const char* accept = nullptr;
    if (q.type == quest_hunt || q.type == quest_hunt_ex)
        accept = "core.talk.npc.quest_giver.accept.hunt";
    else if (q.type == quest_harvest)
        accept = "core.talk.npc.quest_giver.accept.harvest";
    else if (q.type == quest_party)
        accept = "core.talk.npc.quest_giver.accept.party";
    // Types without an acceptance line, where the pointer is still null, go straight to the
    // journey.
    if (accept)
    {
        talk_more_step(npc, i18n::s.get(accept, npc));
        if (talk_scene_skipped())
            return TalkResult::talk_end;
    }
    // The type, the group and the index rq are stored in game_data before the travel is prepared,
    // so the quest is already marked as running when the map code is called.
    game_data.executing_immediate_quest_type = q.type;
    game_data.immediate_quest_group = q.group;
    game_data.executing_immediate_quest = rq;
    game_data.immediate_quest_status = 1;
    map_prepare_for_travel_with_prev(immediate_quest_area, 1);
    chatteleport = 1;
    return TalkResult::talk_end;
}


// First step chosen by talk_to_npc when the event being processed is escort_complete. The result
// of the window is not needed, since the conversation ends either way.
int talk_escort_finished(Character& npc)
{
    talk_more_step(npc, i18n::s.get("core.talk.npc.quest_giver.finish.escort", npc));
    return TalkResult::talk_end;
}

} // namespace quarn
