// The talk menu's entries that change who belongs to the party and the
// household: orders to an ally, marriage, hiring and taking in
// adventurers, buying slaves and horses, selling allies, dismissing a
// servant and the movaro's one-off sale.

#include <optional>
#include <string>

#include "app/log.hpp"
#include "lua_env/data_id.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_ops.hpp"
#include "game/quest/adventurers.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "game/talk/talk_services.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

// Carries out the chosen entry on the character being talked to and answers with the next talk
// step: talk_npc to go back to the menu, talk_end to stop talking. talk_household_service picks
// the handler by entry number. A handler asks for confirmation or tests its conditions first, then
// changes gold, flags, events and character slots. Replies for the returning menu travel in the
// shared buff(0), which talk_npc replaces with a fresh line when it is empty.
constexpr int sale_slot = 56;
// Upper limit on attempts, so a filter that yields no character cannot keep the draw loop running.
constexpr int sale_draws = 10;
constexpr int event_wedding = 13;
constexpr int event_escort_sold = 15;
// Seven days of 24 hours, in the same unit as game_data.date.hours().
constexpr int contract_hours = 168;

// Only a position is passed on, so chara.position must still name the cell where the character
// stands. Call it before the character is deleted or sent elsewhere.
void household_leave_cell(Character& chara)
{
    cell_removechara(chara.position);
}

int household_wait_in_town(Character& ally)
{
    talk_more_step(ally, i18n::s.get("core.talk.npc.ally.wait_at_town", ally));
    // A skipped scene ends the talk without sending the ally away.
    if (!talk_scene_skipped())
    {
        household_leave_cell(ally);
        ally.set_state(Character::State::pet_moving_by_dialog);
        ally.current_map = 0;
    }
    return TalkResult::talk_end;
}

int household_abandon(Character& ally)
{
    // The third argument decides whether the first choice can be taken. Paid services pass a gold
    // test there; abandoning costs nothing, so it is true.
    if (!talk_confirm(ally, i18n::s.get("core.talk.npc.ally.abandon.prompt", ally), true,
            "core.talk.npc.ally.abandon.choices.yes", "core.talk.npc.ally.abandon.choices.no"))
    {
        buff(0) = "";
        return TalkResult::talk_npc;
    }
    // The message and the cell both need the ally's data, so the deletion has to come last.
    seams::print_message(i18n::s.get("core.talk.npc.ally.abandon.you_abandoned", ally));
    household_leave_cell(ally);
    chara_delete(ally);
    return TalkResult::talk_end;
}

int household_marriage(Character& ally)
{
    // Impression 199 is refused and 200 is enough.
    if (ally.impression <= 199)
    {
        buff(0) = i18n::s.get("core.talk.npc.ally.marriage.refuses", ally);
        return TalkResult::talk_npc;
    }
    ally.set_flag(CharaFlag::is_married);
    talk_more_step(ally, i18n::s.get("core.talk.npc.ally.marriage.accepts"));
    if (!talk_scene_skipped())
    {
        marry = ally.index;
        event_add(event_wedding, 0, 0);
    }
    return TalkResult::talk_end;
}

int household_make_gene(Character& ally)
{
    talk_more_step(ally, "Making a nege is disabled in this version. Please wait for a future release.");
    return TalkResult::talk_end;
}

int household_silence(Character& ally)
{
    // The old value is kept because the reply is chosen after the flag has flipped: an ally that
    // was silent gets the "stop" line.
    const bool silent = ally.flag(CharaFlag::is_silent);
    ally.set_flag(CharaFlag::is_silent, !silent);
    buff(0) = i18n::s.get(silent ? "core.talk.npc.ally.silence.stop" : "core.talk.npc.ally.silence.start", ally);
    return TalkResult::talk_npc;
}

int household_hire(Character& adventurer)
{
    auto& player = cdata.player();
    // Computed once, so the price shown, the gold test and the payment agree.
    const int cost = calc_adventurer_hire_cost(adventurer);
    if (!talk_confirm(adventurer, i18n::s.get("core.talk.npc.adventurer.hire.cost", cost, adventurer),
            player.gold >= cost, "core.talk.npc.adventurer.hire.choices.pay",
            "core.talk.npc.adventurer.hire.choices.go_back"))
    {
        talk_refusal(adventurer);
        return TalkResult::talk_npc;
    }
    snd("core.paygold1");
    player.gold -= cost;
    // Relationship 10 also makes npc_talk_fresh_line leave interest and impression alone, and the
    // contracting flag takes the hire and join entries off this adventurer's menu.
    adventurer.relationship = 10;
    adventurer.set_flag(CharaFlag::is_contracting);
    // A contract made at hour 1000 ends at hour 1168. The hire count raised below is what
    // household_join later asks for.
    adventurer.contract_end_date = game_data.date.hours() + contract_hours;
    ++adventurer.hire_count;
    snd("core.pray1");
    seams::print_message(i18n::s.get("core.talk.npc.adventurer.hire.you_hired", adventurer), ColorIndex::orange);
    talk_thanks(adventurer);
    return TalkResult::talk_npc;
}

int household_join(Character& adventurer)
{
    const auto& player = cdata.player();
    // Integer arithmetic, multiplied before halving: a level 5 player gets 15 / 2 + 10 = 17, so a
    // level 17 adventurer may join and a level 18 one may not.
    if (player.level * 3 / 2 + 10 < adventurer.level)
    {
        buff(0) = i18n::s.get("core.talk.npc.adventurer.join.too_weak", adventurer);
        return TalkResult::talk_npc;
    }
    // Both conditions must hold: an impression of at least 200 and at least three earlier hires.
    if (adventurer.impression <= 199 || adventurer.hire_count < 3)
    {
        buff(0) = i18n::s.get("core.talk.npc.adventurer.join.not_known", adventurer);
        return TalkResult::talk_npc;
    }
    talk_more_step(adventurer, i18n::s.get("core.talk.npc.adventurer.join.accept", adventurer));
    if (talk_scene_skipped())
        return TalkResult::talk_end;
    // Slot 0 means there is no room. The reply in buff(0) is then shown by the menu.
    if (chara_get_free_slot_ally() == 0)
    {
        buff(0) = i18n::s.get("core.talk.npc.adventurer.join.party_full", adventurer);
        return TalkResult::talk_npc;
    }
    auto& old_slot = adventurer;
    // The new ally may live in another slot than the adventurer did. Only then is the old slot
    // refilled with a new adventurer; doing so when both are the same would overwrite the ally who
    // just joined.
    if (auto* ally = new_ally_joins(adventurer))
    {
        ally->role = 0;
        ally->current_map = 0;
        if (ally != &old_slot)
        {
            old_slot.impression = 100;
            create_adventurer(old_slot);
        }
    }
    return TalkResult::talk_end;
}

// A slave or a horse for sale in the scratch slot; none when every one of
// the draws failed (the slot is then left empty).
Character* household_draw_for_sale(const char* tags)
{
    for (int i = 0; i < sale_draws; ++i)
    {
        // The level asked for follows the player: level 20 gives 20 / 2 + 5 = 15, level 1 gives 5.
        flt(cdata.player().level / 2 + 5, 0);
        fixlv = 2;
        fltn(tags);
        auto* made = chara_create(sale_slot, 0, -3, 0);
        // A draw counts only if creation succeeded and the slot has a nonzero level. The result
        // points at the scratch slot itself, not at a copy.
        if (made && cdata[sale_slot].level != 0)
            return &cdata[sale_slot];
        chara_vanquish(cdata[sale_slot]);
    }
    log::warn("talk") << "nothing to sell after " << sale_draws << " draws for \"" << tags << "\"";
    return nullptr;
}

// Shared by slaves and horses, which differ only in the tags. The goods are drawn before the price
// is asked, since the value depends on the drawn character. The menu lists both entries only while
// an ally slot is free.
int household_buy(Character& trader, const char* tags)
{
    auto* offered = household_draw_for_sale(tags);
    if (!offered)
    {
        talk_refusal(trader);
        return TalkResult::talk_npc;
    }
    auto& player = cdata.player();
    const int value = calc_slave_value(*offered);
    if (!talk_confirm(trader,
            i18n::s.get("core.talk.npc.slave_trader.buy.cost", cnven(offered->basename), value, trader),
            player.gold >= value, "core.talk.npc.slave_trader.buy.choices.pay",
            "core.talk.npc.slave_trader.buy.choices.go_back"))
    {
        talk_refusal(trader);
        return TalkResult::talk_npc;
    }
    // Announced before new_ally_joins, which can place the ally in another slot, while offered
    // still names the character being bought.
    seams::print_message(i18n::s.get("core.talk.npc.slave_trader.buy.you_buy", cnven(offered->basename)));
    snd("core.paygold1");
    player.gold -= value;
    new_ally_joins(*offered);
    talk_thanks(trader);
    return TalkResult::talk_npc;
}

int household_sell_ally(Character& trader)
{
    // A slot of -1 means no ally was picked.
    const int slot = talk_ctrl_ally(1);
    if (slot == -1)
    {
        talk_refusal(trader);
        return TalkResult::talk_npc;
    }
    auto& ally = cdata[slot];
    // Two thirds of the value, rounded down: 1000 brings 2000 / 3 = 666.
    const int value = calc_slave_value(ally) * 2 / 3;
    if (!talk_confirm(trader, i18n::s.get("core.talk.npc.slave_trader.sell.price", value, trader), true,
            "core.talk.npc.slave_trader.sell.choices.deal", "core.talk.npc.slave_trader.sell.choices.go_back"))
    {
        talk_refusal(trader);
        return TalkResult::talk_npc;
    }
    seams::print_message(i18n::s.get("core.talk.npc.slave_trader.sell.you_sell_off", cnven(ally.basename)));
    snd("core.getgold1");
    earn_gold(cdata.player(), value);
    // The cell is cleared by position alone, so this is limited to allies in the alive state.
    if (ally.state() == Character::State::alive)
        household_leave_cell(ally);
    // The flag and legacy_id are read before chara_delete, and the event carries the id because
    // the ally will be gone when it is handled.
    if (ally.flag(CharaFlag::is_escorted))
        event_add(event_escort_sold, ally.legacy_id, 0);
    chara_delete(ally);
    talk_thanks(trader);
    return TalkResult::talk_npc;
}

int household_dismiss(Character& servant)
{
    if (!talk_confirm(servant, i18n::s.get("core.talk.npc.servant.fire.prompt", servant), true,
            "core.talk.npc.servant.fire.choices.yes", "core.talk.npc.servant.fire.choices.no"))
    {
        buff(0) = "";
        return TalkResult::talk_npc;
    }
    seams::print_message(i18n::s.get("core.talk.npc.servant.fire.you_dismiss", servant));
    chara_vanquish(servant);
    // Runs after the removal, so it works on the household without this servant.
    calccosthire();
    return TalkResult::talk_end;
}

int household_sell_peviras_mom(Character& movaro)
{
    if (!talk_confirm(movaro, i18n::s.get("core.talk.npc.movaro.sell_peviras_mom.prompt"), true,
            "core.talk.npc.movaro.sell_peviras_mom.choices.sell",
            "core.talk.npc.movaro.sell_peviras_mom.choices.go_back"))
    {
        talk_refusal(movaro);
        return TalkResult::talk_npc;
    }
    auto& player = cdata.player();
    seams::print_message(i18n::s.get("core.talk.npc.movaro.sell_peviras_mom.you_sell"));
    modify_karma(player, -20);
    snd("core.getgold1");
    earn_gold(player, 50000);
    // talk_npc offers this sale only while the value is 1000, so 1002 keeps it from being offered
    // again. It is set even if the character looked up next is not found.
    game_data.pevira_and_her_mom = 1002;
    if (auto* mom = talk_find_chara("core.ridova"))
    {
        mom->ai_calm = 3;
        mom->relationship = 0;
        // The initial position and the move name the same cell, so change the two together.
        mom->initial_position = Position{48, 18};
        cell_movechara(*mom, 48, 18);
    }
    talk_thanks(movaro);
    return TalkResult::talk_npc;
}

} // namespace

// The numbers are the ids that the menu gives its entries, and both sides must agree: the horse
// keeper's entry 57 leads to household_buy with "horse". An empty result tells the caller that the
// choice is not handled here.
std::optional<int> talk_household_service(Character& npc, int choice)
{
    switch (choice)
    {
    case 34: return household_wait_in_town(npc);
    case 35: return household_abandon(npc);
    case 38: return household_marriage(npc);
    case 39: return household_make_gene(npc);
    case 48: return household_silence(npc);
    case 50: return household_hire(npc);
    case 51: return household_join(npc);
    case 36: return household_buy(npc, "man");
    case 57: return household_buy(npc, "horse");
    case 37: return household_sell_ally(npc);
    case 44: return household_dismiss(npc);
    case 52: return household_sell_peviras_mom(npc);
    default: return std::nullopt;
    }
}

} // namespace quarn
