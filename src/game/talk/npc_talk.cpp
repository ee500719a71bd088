// The NPC talk menu: the NPC's line and the choices of its role, the
// criminal's refusal at shops, and the dispatch of the chosen entry.

#include <algorithm>
#include <string>

#include "app/random.hpp"
#include "lua_env/data_id.hpp"
#include "database/item_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_functions.hpp"
#include "game/quest/quest.hpp"
#include "game/talk/talk.hpp"
#include "game/talk/talk_services.hpp"
#include "game/quest/quest_texts.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// Builds the menu for one NPC, waits for a choice and turns it into the next talk step. talk_npc
// starts with an empty list, fetches a line if buff(0) is empty, and lets the builders append
// entries by role, flags, quests and inventory. The quest builder also leaves the quest found and
// the items to hand over in shared state for later steps. After the query, talk_npc settles a few
// choices itself, such as more talk or goodbye, and passes the rest to talk_service.
int npc_talk_item_category(const Item& item)
{
    const ItemData* kind = the_item_db[static_cast<int>(item.id)];
    // An id without a database entry counts as category 0, which cannot match the 57000 that
    // cooking quests ask for.
    return kind ? kind->category : 0;
}

bool npc_talk_is_shopkeeper(int role)
{
    // Roles 1000 to 1999 and 2003 count; 2000 to 2002 do not.
    return role == 2003 || (role >= 1000 && role < 2000);
}

// list and listn are parallel: the same row holds an entry's id and its label, and listmax is both
// the next free row and the count. Entries appear in the order they are added.
void npc_talk_add(int id, const std::string& label)
{
    const auto row = static_cast<std::size_t>(listmax);
    list(0, row) = id;
    listn(0, row) = label;
    ++listmax;
}

void npc_talk_add_key(int id, const std::string& key)
{
    npc_talk_add(id, i18n::s.get(key));
}

// The caller supplies the opening bracket, with or without a space, and the closing one is added
// here. With " (" and cost 500 the label is followed by " (500", the gold unit and ")".
std::string npc_talk_price(const std::string& key, int cost, const char* opening)
{
    return i18n::s.get(key) + opening + std::to_string(cost) + i18n::s.get("core.ui.gold") + ")";
}

// The NPC's line and the changes of interest and impression that come with
// a fresh line.
void npc_talk_fresh_line(Character& npc)
{
    get_npc_talk(npc);
    if (chara_custom_talk(npc, 106))
        text_replace_tags_in_quest_board(&npc);
    // Once interest is used up nothing more is rolled or deducted, and allies and those with
    // relationship 10 are exempt altogether.
    if (npc.interest <= 0 || npc.relationship == 10 || npc.is_player_or_ally())
        return;
    // Small talk moves the impression only below 100, so higher values such as the 200 needed for
    // marriage have to come from elsewhere.
    if (rnd(3) == 0 && npc.impression < 100)
    {
        // The + 1 keeps the range at least 1 for a skill level of 0. With rnd(n) running from 0 to
        // n - 1, a level of 10 gives at most 10 and can never raise the impression; level 11 is
        // the first that can.
        const int r = rnd(std::min(cdata.player().skills.level(17) + 1, 32768));
        const int delta = r > 10 ? rnd(3) : -rnd(3);
        chara_modify_impression(npc, delta);
    }
    // The deduction can push interest below zero, which also removes the talk entry from the menu.
    // The renewal date moves to eight hours from now.
    npc.interest -= rnd(30);
    npc.interest_renew_date = game_data.date.hours() + 8;
}

// The tests are independent, not exclusive, so one role can collect several groups: 1005 gets the
// shop entries and the innkeeper's as well.
void npc_talk_build_role_entries(Character& npc)
{
    const int role = npc.role;
    if (npc_talk_is_shopkeeper(role))
    {
        npc_talk_add_key(10, "core.talk.npc.shop.choices.buy");
        npc_talk_add_key(11, "core.talk.npc.shop.choices.sell");
        if (role == 1010)
            npc_talk_add_key(31, "core.talk.npc.shop.choices.attack");
        // Role 1010 has the attack entry instead of investing, and role 1009 has neither.
        if (role != 1009 && role != 1010)
            npc_talk_add_key(12, "core.talk.npc.shop.choices.invest");
    }
    if (role == 9)
        npc_talk_add_key(33, "core.talk.npc.bartender.choices.call_ally");
    if (role == 17)
    {
        // Buying needs a free ally slot, while selling is listed even with a full party.
        if (chara_get_free_slot_ally() != 0)
            npc_talk_add_key(36, "core.talk.npc.slave_trader.choices.buy");
        npc_talk_add_key(37, "core.talk.npc.slave_trader.choices.sell");
    }
    if (role == 22 && chara_get_free_slot_ally() != 0)
        npc_talk_add_key(57, "core.talk.npc.horse_keeper.choices.buy");
    // Escorted characters get none of these orders, though they count as allies.
    if (npc.is_player_or_ally() && !npc.flag(CharaFlag::is_escorted) &&
        !npc.flag(CharaFlag::is_escorted_in_sub_quest))
    {
        npc_talk_add_key(34, "core.talk.npc.ally.choices.wait_at_town");
        // A married ally is not asked again; the entry that takes the place of the proposal
        // appears only after 15 active hours.
        if (npc.flag(CharaFlag::is_married))
        {
            if (game_data.continuous_active_hours >= 15)
                npc_talk_add_key(39, "core.talk.npc.ally.choices.make_gene");
        }
        else
        {
            npc_talk_add_key(38, "core.talk.npc.ally.choices.ask_for_marriage");
        }
        if (npc.can_talk != 0)
            npc_talk_add_key(48, npc.flag(CharaFlag::is_silent) ? "core.talk.npc.ally.choices.silence.stop"
                                                                 : "core.talk.npc.ally.choices.silence.start");
        npc_talk_add_key(35, "core.talk.npc.ally.choices.abandon");
    }
    if (role == 1001)
        npc_talk_add_key(54, "core.talk.npc.shop.choices.ammo");
    if (role == 1005)
    {
        npc_talk_add(13, npc_talk_price("core.talk.npc.innkeeper.choices.eat", calcmealvalue(), " ("));
        const int w = game_data.weather;
        if (w == 1 || w == 2 || w == 4)
            npc_talk_add_key(43, "core.talk.npc.innkeeper.choices.go_to_shelter");
    }
    if (role == 5)
    {
        npc_talk_add(14, npc_talk_price("core.talk.npc.wizard.choices.identify", calcidentifyvalue(0), " ("));
        npc_talk_add(15, npc_talk_price("core.talk.npc.wizard.choices.identify_all", calcidentifyvalue(1), " ("));
        npc_talk_add(16, npc_talk_price("core.talk.npc.wizard.choices.investigate", calcidentifyvalue(2), " ("));
    }
    if (role == 7)
    {
        npc_talk_add_key(17, "core.talk.npc.trainer.choices.train.ask");
        npc_talk_add_key(30, "core.talk.npc.trainer.choices.learn.ask");
    }
    if (role == 8)
    {
        npc_talk_add_key(18, "core.talk.npc.informer.choices.show_adventurers");
        npc_talk_add_key(47, "core.talk.npc.informer.choices.investigate_ally");
    }
    if (role == 12)
        npc_talk_add(19, npc_talk_price("core.talk.npc.healer.choices.restore_attributes", calcrestorecost(), "("));
    if (role == 13)
    {
        npc_talk_add_key(20, "core.talk.npc.common.choices.trade");
        // Trading stays available during a contract, but hiring or joining has to wait until the
        // flag is gone.
        if (!npc.flag(CharaFlag::is_contracting))
        {
            npc_talk_add_key(50, "core.talk.npc.adventurer.choices.hire");
            npc_talk_add_key(51, "core.talk.npc.adventurer.choices.join");
        }
    }
    if (role == 10)
    {
        npc_talk_add_key(21, "core.talk.npc.arena_master.choices.enter_duel");
        npc_talk_add_key(22, "core.talk.npc.arena_master.choices.enter_rumble");
        npc_talk_add_key(23, "core.talk.npc.arena_master.choices.score");
    }
    if (role == 11)
    {
        npc_talk_add_key(40, "core.talk.npc.pet_arena_master.choices.register_duel");
        npc_talk_add_key(41, "core.talk.npc.pet_arena_master.choices.register_team");
        npc_talk_add_key(42, "core.talk.npc.arena_master.choices.score");
    }
    if (role == 18)
        npc_talk_add_key(45, "core.talk.npc.maid.choices.think_of_house_name");
    if (role == 19)
        npc_talk_add_key(46, "core.talk.npc.sister.choices.buy_indulgence");
}

// A taken quest whose goal this NPC holds makes it trade.
void npc_talk_build_quest_target(const Character& npc)
{
    if (game_data.current_dungeon_level != 1)
        return;
    for (const int q : game_data.taken_quests)
    {
        // The stored numbers are checked before they index quest_data, so an entry outside 0 to
        // max_quests - 1 is passed over.
        if (q < 0 || q >= QuestData::max_quests)
            continue;
        const auto& quest = quest_data[q];
        if (quest.progress == 1 && quest.client_area == game_data.current_map &&
            quest.target_index == npc.index)
        {
            npc_talk_add_key(20, "core.talk.npc.common.choices.trade");
            // One match is enough; going on would list the trade entry once per matching quest.
            return;
        }
    }
}

void npc_talk_build_guard_and_others(Character& npc)
{
    const int role = npc.role;
    if (role == 14)
    {
        // The call returns how many clients there are and leaves their character slots in rtval.
        // Client k gets id 10000 + k, well clear of the fixed ids, so the choice can be traced
        // back to its row.
        const int n = talk_guide_quest_client();
        for (int k = 0; k < n; ++k)
        {
            const int slot = rtval(static_cast<std::size_t>(k));
            // The clamp keeps the index inside the character array.
            const auto& target = cdata[std::clamp(slot, 0, CData::max_chara - 1)];
            npc_talk_add(10000 + k, i18n::s.get("core.talk.npc.guard.choices.where_is", target));
        }
        // Both finds share id 32, so only one is listed, and the wallet goes first when the player
        // carries both.
        if (itemfind(g_inv.pc(), ItemId{284}))
            npc_talk_add_key(32, "core.talk.npc.guard.choices.lost_wallet");
        else if (itemfind(g_inv.pc(), ItemId{283}))
            npc_talk_add_key(32, "core.talk.npc.guard.choices.lost_suitcase");
    }
    if (role == 21)
        npc_talk_add_key(53, "core.talk.npc.wizard.choices.return");
    if (role == 1020 && game_data.belongs_to_mages_guild != 0)
        npc_talk_add_key(55, "core.talk.npc.spell_writer.choices.reserve");
    if (npc.drunk != 0 && game_data.current_map != 35 && !npc.is_player_or_ally() &&
        !event_has_pending_events())
        npc_talk_add_key(56, "core.talk.npc.common.choices.sex");
    if (npc.legacy_id == 335 && !event_has_pending_events())
        npc_talk_add_key(60, "core.talk.npc.prostitute.choices.buy");
    if (role == 23)
        npc_talk_add_key(61, "core.talk.npc.caravan_master.choices.hire");
}

// The item of a taken quest that the player may hand to its client.
OptionalItemRef npc_talk_hand_over_item(const Quest& q)
{
    for (const auto& item : g_inv.pc())
    {
        // Items marked no-drop are never offered, even when they fit the quest.
        if (item->has_flag(ItemFlag::is_marked_as_no_drop))
            continue;
        bool matches = false;
        // Cooking compares the thousands of param1 and the exact param2: with a target_value of 3,
        // a param1 from 3000 to 3999 fits. Collect and supply quests compare the item id.
        if (q.type == QuestType::cook)
            matches = npc_talk_item_category(*item) == 57000 && item->param1 / 1000 == q.target_value &&
                item->param2 == q.current_value;
        else if (q.type == QuestType::collect || q.type == QuestType::supply)
            matches = static_cast<int>(item->id) == q.target_item;
        if (matches)
            return item;
    }
    return OptionalItemRef{};
}

// The quest giver's entries; true when a delivery for this client can be
// handed over.
bool npc_talk_build_quest_giver(Character& npc)
{
    // Reset before the early returns, so nothing found for the previous NPC carries over to this
    // one.
    f = 0;
    deliver(0) = -1;
    auto& kept = talk_hand_over_items();
    kept = TalkHandOverItems{};
    OptionalItemRef delivery;
    const int count = game_data.number_of_existing_quests;
    if (game_data.current_dungeon_level != 1 || count <= 0)
        return false;
    for (int i = 0; i < count; ++i)
    {
        const auto& q = quest_data[i];
        if (q.client_area == game_data.current_map && q.client_index == npc.index)
        {
            // rq is the index of the first quest this NPC is the client of, and the steps below
            // depend on it.
            rq = i;
            f = 1;
            break;
        }
    }
    if (f == 0)
        return false;
    for (int m = 0; m < count; ++m)
    {
        const auto& q = quest_data[m];
        // Here target_index is compared with a quest index, not a character: a delivery belongs to
        // this NPC when it points at the NPC's own quest.
        if (q.type != 0 && q.progress == 1 && q.group == 2 && q.target_index == rq)
        {
            p(0) = q.target_item;
            deliver(0) = m;
            if (auto found = itemfind(g_inv.pc(), ItemId{q.target_item}))
                delivery = found;
        }
    }
    const auto& q = quest_data[rq];
    // A quest at progress 3 is completed while the menu is being built, without an entry to
    // choose.
    if (q.progress == 3)
    {
        quest_set_data(&npc, 3);
        quest_complete();
    }
    else if (q.progress == 1 && q.group == 3)
    {
        // Holding a fitting item replaces the "about the work" entry with the hand-over, and the
        // item is kept so that it is the very one named in the label.
        if (const auto item = npc_talk_hand_over_item(q))
        {
            kept.requested = item;
            npc_talk_add(26, i18n::s.get("core.talk.npc.quest_giver.choices.here_is_item", item.unwrap()));
        }
        else
            npc_talk_add_key(24, "core.talk.npc.quest_giver.choices.about_the_work");
    }
    else if (q.type != 0)
    {
        npc_talk_add_key(24, "core.talk.npc.quest_giver.choices.about_the_work");
    }
    kept.delivery = delivery;
    // A matching delivery quest alone is not enough; its item must also have been found in the
    // inventory.
    return deliver(0) != -1 && static_cast<bool>(delivery);
}

} // namespace



int talk_npc(Character& npc)
{
    listmax = 0;
    // Text already in buff(0), such as a reply from the last choice, is kept. In that case
    // interest and impression are not touched either.
    if (buff(0).empty())
        npc_talk_fresh_line(npc);

    if (npc.role == 18 && game_data.pending_guest_visits > 0)
    {
        npc_talk_add_key(58, "core.talk.npc.maid.choices.meet_guest");
        npc_talk_add_key(59, "core.talk.npc.maid.choices.do_not_meet");
    }
    // The entry disappears once interest is down to zero or below.
    if (npc.interest > 0 && !chatval_unique_chara_id)
        npc_talk_add_key(1, "core.talk.npc.common.choices.talk");
    npc_talk_build_role_entries(npc);
    npc_talk_build_quest_target(npc);
    npc_talk_build_guard_and_others(npc);
    // The call also completes quests and fills the shared hand-over state, so it has to run even
    // when it returns false.
    if (npc_talk_build_quest_giver(npc))
        npc_talk_add_key(25, "core.talk.npc.quest_giver.choices.here_is_delivery");
    // Dismissal is offered on map 7 for map-local characters with roles 1 to 1999, and not while
    // events are pending.
    if (game_data.current_map == 7 && npc.is_map_local() && npc.role != 0 && npc.role <= 1999 &&
        !event_has_pending_events())
        npc_talk_add_key(44, "core.talk.npc.servant.choices.fire");
    if (npc.role == 1015 && game_data.pevira_and_her_mom == 1000)
    {
        // The sale needs the other character present and alive, as household_sell_peviras_mom
        // moves her afterwards.
        const auto* ridova = talk_find_chara("core.ridova");
        if (ridova && ridova->state() == Character::State::alive)
            npc_talk_add_key(52, "core.talk.npc.movaro.choices.sell_peviras_mom");
    }
    npc_talk_add_key(0, "core.ui.bye");

    chatesc = 1;
    const int chosen = talk_window_query(npc);

    const auto& player = cdata.player();
    // Karma -30 is still served and -31 is not. The entries stay listed and the refusal comes
    // after the choice; being incognito, or on map 7 or 14, avoids it.
    if ((chosen == 10 || chosen == 11) && npc_talk_is_shopkeeper(npc.role) && player.karma < -30 &&
        !player.flag(CharaFlag::is_incognito) && game_data.current_map != 7 &&
        game_data.current_map != 14)
    {
        // The list is emptied so that the refusal is shown without the menu's rows.
        listmax = 0;
        buff(0) = i18n::s.get(chosen == 10 ? "core.talk.npc.shop.criminal.buy" : "core.talk.npc.shop.criminal.sell", npc);
        talk_more(npc);
        return scenemode != 0 && scene_cut == 1 ? TalkResult::talk_end : TalkResult::talk_npc;
    }

    if (chosen == 1)
    {
        // An empty buff(0) makes the next pass fetch a new line, which may use up more interest.
        buff(0) = "";
        return TalkResult::talk_npc;
    }
    if (chosen == 24)
        return TalkResult::talk_quest_giver;
    // Goodbye is 0, and negative results end the talk too. Valid ids are 1 to 61 and from 10000
    // up, so an entry added with a number above 61 would end the talk unless this bound is raised.
    if (chosen <= 0 || (chosen > 61 && chosen < 10000))
    {
        // Ending a talk that was started by the shopkeeper event also sets up the map exit.
        if (event_processing_event() == DeferredEventId::talk_shopkeeper)
        {
            levelexitby = 4;
            chatteleport = 1;
            snd("core.exitmap1");
        }
        return TalkResult::talk_end;
    }
    return talk_service(npc, chosen);
}

} // namespace quarn
