// The services the player pays an NPC for in the talk menu: the inn's meal
// and shelter, identification, restoration, the informer, calling back an
// ally, the indulgence, the Return spell, the caravan and the night's
// company.

#include <optional>
#include <string>

#include "game/sheet/sheet_menus.hpp"
#include "game/activity/activity.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/menu/adventurers_menu.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/magic.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_services.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "game/talk/talk_services.hpp"
#include "game/world/world.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/place_titles.hpp"
#include "game/item/food.hpp"

namespace quarn
{

namespace
{

// Runs the service behind a menu number and answers with the next talk step. talk_paid_service
// picks the handler; a handler that returns talk_npc leaves its reply in buff(0) for the menu,
// while talk_end closes the conversation. Where gold is charged, the handler first compares the
// player's gold with the price, either directly or by offering the consent row only when it is
// enough, and charges afterwards. Choices travel through the shared list and listmax, and the p
// array serves both as counters and as the window's answer, so its values do not survive a query.
constexpr int full_nutrition = 15000;
constexpr int shelter_area = 30;
constexpr int investigation_price = 10000;

// Subtracts without looking at the balance, so the caller must have compared the player's gold
// with the price beforehand.
void pay(int amount)
{
    snd("core.paygold1");
    cdata.player().gold -= amount;
}

int paid_meal(Character& npc)
{
    auto& player = cdata.player();
    // Gold is checked before hunger, so a player who is both poor and full hears about the gold.
    if (player.gold < calcmealvalue())
    {
        buff(0) = i18n::s.get("core.ui.no_gold");
        return TalkResult::talk_npc;
    }
    if (player.nutrition >= full_nutrition)
    {
        buff(0) = i18n::s.get("core.talk.npc.innkeeper.eat.not_hungry", npc);
        return TalkResult::talk_npc;
    }
    pay(calcmealvalue());
    snd("core.eat1");
    // The value is set, not added: from 2000 or from 14999 the meal ends at exactly 15000, for
    // whatever calcmealvalue asks.
    player.nutrition = full_nutrition;
    buff(0) = i18n::s.get("core.talk.npc.innkeeper.eat.here_you_are", npc);
    seams::print_message(i18n::s.get("core.talk.npc.innkeeper.eat.results"));
    show_eating_message(player);
    chara_anorexia(player);
    return TalkResult::talk_npc;
}

int paid_shelter(Character& npc)
{
    talk_more_step(npc, i18n::s.get("core.talk.npc.innkeeper.go_to_shelter", npc));
    // If the player cut the scene during the line above, the travel is left out, but the
    // conversation still ends.
    if (!talk_scene_skipped())
    {
        map_prepare_for_travel_with_prev(shelter_area, 1);
        chatteleport = 1;
        snd("core.exitmap1");
    }
    return TalkResult::talk_end;
}

// The mode is 0, 1 or 2. Mode 1 goes through the whole inventory here, while 0 and 2 run a single
// identify effect through magic and differ in its power.
int paid_identify(Character& npc, int mode_of_identify)
{
    auto& player = cdata.player();
    if (player.gold < calcidentifyvalue(mode_of_identify))
    {
        buff(0) = i18n::s.get("core.ui.no_gold");
        return TalkResult::talk_npc;
    }
    // Counts the items that are not completely identified. With none left the NPC declines before
    // any gold is taken.
    p(0) = 0;
    for (const auto& item : g_inv.pc())
        p(0) += item->identify_state != IdentifyState::completely;
    if (p(0) == 0)
    {
        buff(0) = i18n::s.get("core.talk.npc.wizard.identify.already", npc);
        return TalkResult::talk_npc;
    }
    if (mode_of_identify == 1)
    {
        // Charged before the loop changes any identify state, so the price is worked out from the
        // same inventory as the check at the top.
        player.gold -= calcidentifyvalue(1);
        // From here p(0) counts the items whose result came out above 2 and p(1) the items tried.
        // Results of 3, 3 and 1 give 2 out of 3 in the message.
        p(0) = 0;
        p(1) = 0;
        for (const auto& item : g_inv.pc())
        {
            if (item->identify_state == IdentifyState::completely)
                continue;
            const int result = item_identify(item, 250);
            inv_stack(g_inv.pc(), item, true);
            ++p(1);
            p(0) += result > 2;
        }
        seams::print_message(i18n::s.get("core.talk.npc.wizard.identify.count", p(0), p(1)));
        buff(0) = i18n::s.get("core.talk.npc.wizard.identify.finished", npc);
        snd("core.paygold1");
        return TalkResult::talk_npc;
    }
    efp = mode_of_identify == 0 ? 250 : 1000;
    efid = 411;
    // Cleared first, because a 1 left by an earlier effect would be read below as a cancelled
    // identification.
    efcancel = 0;
    magic(player, npc);
    if (efcancel == 1)
    {
        talk_refusal(npc);
        return TalkResult::talk_npc;
    }
    // Only a result of 3 earns the "finished" reply; any other says that more investigation is
    // needed. The fee is due in both cases, and comes after the cancel check so that backing out
    // costs nothing.
    buff(0) = i18n::s.get(idtresult == 3 ? "core.talk.npc.wizard.identify.finished"
                                         : "core.talk.npc.wizard.identify.need_investigate",
        npc);
    pay(calcidentifyvalue(mode_of_identify));
    return TalkResult::talk_npc;
}

int paid_restore(Character& npc)
{
    auto& player = cdata.player();
    if (player.gold < calcrestorecost())
    {
        buff(0) = i18n::s.get("core.ui.no_gold");
        return TalkResult::talk_npc;
    }
    pay(calcrestorecost());
    tcbk = npc.index;
    // One payment covers slots 0 to 15. Each character there who is alive gets both effects, 439
    // and then 440, at power 100; the other slots are passed over.
    for (int slot = 0; slot < 16; ++slot)
    {
        auto& c = cdata[slot];
        if (c.state() != Character::State::alive)
            continue;
        for (const int effect : {439, 440})
        {
            efid = effect;
            efp = 100;
            magic(player, c);
        }
    }
    // Brings back the talk picture and the drawing target before the menu is shown again after the
    // effects.
    talk_start();
    buff(0) = i18n::s.get("core.talk.npc.healer.restore_attributes", npc);
    return TalkResult::talk_npc;
}

int paid_show_adventurers(Character& npc)
{
    list_adventurers();
    buff(0) = i18n::s.get("core.talk.npc.informer.show_adventurers", npc);
    return TalkResult::talk_npc;
}

int paid_investigate_ally(Character& npc)
{
    const int ally = talk_ctrl_ally(4);
    if (ally == -1)
    {
        talk_refusal(npc);
        return TalkResult::talk_npc;
    }
    // The consent row appears only with at least 10000 gold, so a true answer already proves that
    // the player can pay. Leaving the ally list or this window costs nothing.
    const bool agreed = talk_confirm(npc,
        i18n::s.get("core.talk.npc.informer.investigate_ally.cost", npc),
        cdata.player().gold >= investigation_price,
        "core.talk.npc.informer.investigate_ally.choices.pay",
        "core.talk.npc.informer.investigate_ally.choices.go_back");
    if (!agreed)
    {
        talk_refusal(npc);
        return TalkResult::talk_npc;
    }
    pay(investigation_price);
    snd("core.pop2");
    menu_character_sheet_investigate(cdata[ally]);
    talk_start();
    buff(0) = "";
    return TalkResult::talk_npc;
}

int paid_call_ally(Character& npc)
{
    const int ally = talk_ctrl_ally(0);
    if (ally == -1)
    {
        talk_refusal(npc);
        return TalkResult::talk_npc;
    }
    auto& chara = cdata[ally];
    // An ally who is alive has nothing to be revived from, so this ends before a price is asked.
    if (chara.state() == Character::State::alive)
    {
        buff(0) = i18n::s.get("core.talk.npc.bartender.call_ally.no_need", npc);
        return TalkResult::talk_npc;
    }
    const int value = calc_resurrection_value(chara);
    const bool agreed = talk_confirm(npc,
        i18n::s.get("core.talk.npc.bartender.call_ally.cost", value, npc),
        cdata.player().gold >= value, "core.talk.npc.bartender.call_ally.choices.pay",
        "core.talk.npc.bartender.call_ally.choices.go_back");
    if (!agreed)
    {
        talk_refusal(npc);
        return TalkResult::talk_npc;
    }
    // Paid while the ally is still in the state the price was quoted for; revive_character comes
    // after it.
    pay(calc_resurrection_value(chara));
    buff(0) = i18n::s.get("core.talk.npc.bartender.call_ally.brings_back", npc, chara);
    revive_character(chara);
    return TalkResult::talk_npc;
}

int paid_indulgence(Character& npc)
{
    auto& player = cdata.player();
    // A karma of -30 or better is turned away, so the service starts at -31.
    if (player.karma >= -30)
    {
        buff(0) = i18n::s.get("core.talk.npc.sister.buy_indulgence.karma_is_not_low");
        return TalkResult::talk_npc;
    }
    const int value = calcguiltvalue();
    const bool agreed = talk_confirm(npc,
        i18n::s.get("core.talk.npc.sister.buy_indulgence.cost", value, npc), player.gold >= value,
        "core.talk.npc.sister.buy_indulgence.choices.buy",
        "core.talk.npc.sister.buy_indulgence.choices.go_back");
    if (!agreed)
    {
        talk_refusal(npc);
        return TalkResult::talk_npc;
    }
    pay(calcguiltvalue());
    // Asks for the change that leads to -29, just above the limit tested above: a karma of -100
    // asks for +71, and -31 asks for +2.
    modify_karma(player, -player.karma - 29);
    buff(0) = i18n::s.get("core.talk.npc.common.thanks", npc);
    return TalkResult::talk_npc;
}

int paid_return(Character& npc)
{
    talk_more_step(npc, i18n::s.get("core.talk.npc.wizard.return", npc));
    if (!talk_scene_skipped())
        try_to_return();
    return TalkResult::talk_end;
}

int paid_caravan(Character& npc)
{
    map_set_caravan_destinations();
    listmax = 0;
    // The p array holds the destinations, and its first zero ends the list and becomes the go-back
    // row. Values 5, 12, 0 give two named rows and "go back". The ids are copied into the choice
    // list, because the window overwrites p(0) with its answer.
    for (int k = 0; k < 10; ++k)
    {
        if (p(k) == 0)
        {
            talk_add_choice(0, i18n::s.get("core.talk.npc.caravan_master.hire.choices.go_back"));
            break;
        }
        talk_add_choice(p(k), mapname(p(k)));
    }
    buff(0) = i18n::s.get("core.talk.npc.caravan_master.hire.tset");
    const int destination = talk_window_query(npc);
    // Go back answers 0 and a cancelled window -1, so one test covers both and keeps them from
    // being used as an area index.
    if (destination <= 0)
    {
        talk_refusal(npc);
        return TalkResult::talk_npc;
    }
    const auto& area = area_data[destination];
    // The journey leads to the outer map that holds the chosen area, at that area's position, and
    // not into the area itself.
    game_data.destination_map = area.outer_map;
    game_data.destination_dungeon_level = 1;
    levelexitby = 4;
    game_data.diastrophism_flag = 1;
    game_data.destination_outer_map = area.outer_map;
    game_data.world_map_x = area.position.x;
    game_data.world_map_y = area.position.y;
    fixtransfermap = 1;
    chatteleport = 1;
    return TalkResult::talk_end;
}

// The start of the night together once it is agreed: who acts is `actor`.
int paid_spend_the_night(Character& npc, Character& actor, Character& partner)
{
    listmax = 0;
    buff(0) = i18n::s.get("core.talk.npc.common.sex.start", npc);
    talk_add_choice(0, i18n::s.get("core.talk.npc.common.sex.response"));
    chatesc = 1;
    // The answer is ignored: choosing the only row and cancelling both go on. Only a cut scene
    // prevents the activity.
    talk_window_query(npc);
    if (!talk_scene_skipped())
    {
        activity_sex(actor, &partner);
    }
    return TalkResult::talk_end;
}

int paid_sex(Character& npc)
{
    listmax = 0;
    talk_add_choice(1, i18n::s.get("core.talk.npc.common.sex.choices.accept"));
    talk_add_choice(0, i18n::s.get("core.talk.npc.common.sex.choices.go_back"));
    buff(0) = i18n::s.get("core.talk.npc.common.sex.prompt", npc);
    chatesc = 1;
    if (talk_window_query(npc) != 1)
    {
        talk_refusal(npc);
        return TalkResult::talk_npc;
    }
    // The player is the actor here; paid_prostitute passes the same two characters the other way
    // round.
    return paid_spend_the_night(npc, cdata.player(), npc);
}

int paid_prostitute(Character& npc)
{
    auto& player = cdata.player();
    const int price = prostitute_price(npc);
    const bool agreed = talk_confirm(npc, i18n::s.get("core.talk.npc.prostitute.buy", price, npc),
        player.gold >= price, "core.talk.npc.common.sex.choices.accept",
        "core.talk.npc.common.sex.choices.go_back");
    if (!agreed)
    {
        talk_refusal(npc);
        return TalkResult::talk_npc;
    }
    // pay only takes gold from the player, so the same stored price is credited to the NPC
    // separately.
    pay(price);
    earn_gold(npc, price);
    return paid_spend_the_night(npc, npc, player);
}

} // namespace

// The division drops the remainder: level 12 and a fame of 345 give 300 + 34 + 100 = 434.
int prostitute_price(const Character& npc)
{
    return 25 * npc.skills.level(17) + cdata.player().fame / 10 + 100;
}

std::optional<int> talk_paid_service(Character& npc, int choice)
{
    switch (choice)
    {
    case 13: return paid_meal(npc);
    case 43: return paid_shelter(npc);
    case 14:
    case 15:
    // Subtracting 14 turns the choices 14, 15 and 16 into the modes 0, 1 and 2.
    case 16: return paid_identify(npc, choice - 14);
    case 19: return paid_restore(npc);
    case 18: return paid_show_adventurers(npc);
    case 47: return paid_investigate_ally(npc);
    case 33: return paid_call_ally(npc);
    case 46: return paid_indulgence(npc);
    case 53: return paid_return(npc);
    case 61: return paid_caravan(npc);
    case 56: return paid_sex(npc);
    case 60: return paid_prostitute(npc);
    // An empty result tells talk_service that the choice is not a paid one, so it can ask the next
    // group.
    default: return std::nullopt;
    }
}

} // namespace quarn
