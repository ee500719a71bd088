// The inventory operations in which an item changes hands: giving to a
// character (who may refuse), trading with one, taking from an ally,
// picking up, buying and selling, taking from and putting into temporary
// inventories (containers, delivery and tax boxes) and trading medals.

#include "config/config.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/equipment.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/pools.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu_internal.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_ops.hpp"
#include "game/item/pick_up.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/map_data.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/text_convert.hpp"
#include "ui/prompt.hpp"
#include "ui/list_draw.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn::inventory_menu
{

namespace
{

using O = InventoryOperation;
using K = InventoryEnterKind;

void inv_impression(Character& chara, int delta)
{
    chara_modify_impression(chara, delta);
}

// Only the player and allies have this picture rebuilt; for other characters the call does
// nothing.
void inv_pcpic(Character& chara)
{
    if (chara.is_player_or_ally())
        create_pcpic(chara, true);
}

// Tags sit together in one string and are found by substring. Callers pass the slashes too, so
// that "/neg/" does not match inside a longer tag. A kind unknown to the database has no tags.
bool inv_has_tag(const ItemRef& item, const std::string& tag)
{
    const auto* data = the_item_db[legacy_id(item)];
    if (!data)
        return false;
    return data->tags.find(tag) != std::string::npos;
}

// The refusal code of a gift that the receiver cannot carry or take:
// 0 none, 1 too heavy, 2 and 3 a kind it refuses, 4 cargo.
int inv_gift_refusal(Character& receiver, const ItemRef& item)
{
    const bool strong = receiver.legacy_id == 265;
    // With skill 153 at 10 and skills 10 and 11 at 20 each, this is 25000 + 25000 + 20000 = 70000,
    // or 350000 for the strong receiver.
    int capacity = receiver.skills.level(153) * 2500 + 25000 +
        (receiver.skills.level(10) + receiver.skills.level(11)) * 500;
    if (strong)
        capacity *= 5;
    int f = 0;
    // Adds the weight of a single piece, whatever the size of the stack, because enter_give hands
    // over one piece.
    if (inv_weight(g_inv.for_chara(receiver)) + item->weight > capacity)
        f = 1;
    // Later tests overwrite earlier ones, so a gift that is both too heavy and of a refused
    // category reports the category, and cargo overrides everything. The strong receiver skips the
    // two category tests but not those for weight and cargo.
    if (!strong)
    {
        if (category_of(item) == 64000)
            f = 3;
        if (category_of(item) == 60000)
            f = 2;
    }
    if (item->weight < 0)
        f = 4;
    return f;
}

// Whether a character that is not an ally takes the gift; prints the
// refusal. Empty: refused with the menu kept as it is.
bool inv_accepts_gift(Character& receiver, const ItemRef& item)
{
    // A relationship of 10 accepts at once, before the tests for identification, curse and kind.
    if (receiver.relationship == 10)
        return true;
    // Anything short of identify state 2 is turned down, so the player has to know the item well
    // before giving it to a stranger.
    if (static_cast<int>(item->identify_state) < 2)
    {
        play("core.fail1");
        say(i18n::s.get("core.ui.inv.give.too_creepy", receiver));
        return false;
    }
    if (static_cast<int>(item->curse_state) < 0)
    {
        play("core.fail1");
        say(i18n::s.get("core.ui.inv.give.cursed", receiver));
        return false;
    }
    const int id = legacy_id(item);
    const auto* data = the_item_db[id];
    // Refusal is the default: only categories 53000 and 52000 can raise this to 1, and every other
    // kind of item ends at the refusal below.
    int f = 0;
    if (category_of(item) == 53000)
    {
        f = 1;
        if (inv_has_tag(item, "/neg/"))
            f = 0;
        // Kinds that are refused by id even though their category is welcome and they carry no
        // "/neg/" tag.
        for (const int never : {16, 245, 344, 521, 522, 542, 543, 572, 712, 621})
        {
            if (id == never)
                f = 0;
        }
    }
    else if (category_of(item) == 52000)
    {
        f = 1;
        // A receiver who is already drunk turns down this subcategory with a message of its own
        // and leaves at once, so the general refusal is not printed as well.
        if (data && data->subcategory == 52002 && receiver.drunk != 0)
        {
            play("core.fail1");
            say(i18n::s.get("core.ui.inv.give.no_more_drink", receiver));
            return false;
        }
        if (inv_has_tag(item, "/neg/") || inv_has_tag(item, "/nogive/"))
            f = 0;
        // Comes after the tag test on purpose of order: for a pregnant receiver these three kinds
        // are accepted even when a tag has just ruled them out.
        if (receiver.flag(CharaFlag::is_pregnant) && (id == 262 || id == 519 || id == 392))
        {
            f = 1;
            say(i18n::s.get("core.ui.inv.give.abortion", receiver));
        }
    }
    if (f == 0)
    {
        play("core.fail1");
        say(i18n::s.get("core.ui.inv.give.refuses", receiver, item));
        return false;
    }
    return true;
}

// With invally at 1 the menu is rebuilt for the next gift and no turn passes yet; otherwise the
// gift closes the menu and ends the turn.
InventoryEnterResult inv_gift_done()
{
    if (invally == 1)
        return kind(K::reinit);
    update_screen();
    return finish(false, TurnResult::turn_end);
}

// The money check of a shop deal; true when it may go ahead.
bool inv_shop_agrees(O op, Character* shopkeeper, const ItemRef& item)
{
    // The setting skips the price question and the resale hint, but the two money checks below
    // still run.
    if (!g_config.skip_confirm_at_shop)
    {
        const int price = calcitemvalue(item, op == O::buy ? 0 : 1) * in;
        // Arms and armour sell back for a small part of their price (the
        // shop's rule): the player hears what it would pay before buying.
        if (op == O::buy)
        {
            const int resale = calcitemvalue(item, 1) * in;
            // The hint appears when the shop would pay back a tenth or less: at a price of 1000, a
            // resale of 100 triggers it and 101 does not.
            if (resale * 10 <= price)
                say(i18n::s.get("core.ui.inv.buy.resale", resale));
        }
        say(i18n::s.get(
            op == O::buy ? "core.ui.inv.buy.prompt" : "core.ui.inv.sell.prompt",
            itemname(item, in, true),
            price));
        if (yes_no() != 1)
        {
            full_redraw();
            return false;
        }
    }
    // Worked out anew for the full amount, because the price above exists only when the question
    // was asked.
    if (op == O::buy && calcitemvalue(item, 0) * in > cdata.player().gold)
    {
        full_redraw();
        say(i18n::s.get("core.ui.inv.buy.not_enough_money"));
        return false;
    }
    // The shopkeeper's purse limits a sale, except for role 1009 or when no shopkeeper is given.
    if (op == O::sell && shopkeeper && shopkeeper->role != 1009 &&
        calcitemvalue(item, 1) * in > shopkeeper->gold)
    {
        full_redraw();
        say(i18n::s.get("core.ui.inv.sell.not_enough_money", *shopkeeper));
        return false;
    }
    return true;
}

// Running out of stamina closes the menu in the same way as cancelling it. When on_cancel gives no
// value, the menu ends as not succeeded and without a turn step.
InventoryEnterResult inv_exhausted(bool multi_drop)
{
    say(i18n::s.get("core.magic.common.too_exhausted"));
    const auto value = on_cancel(multi_drop);
    return finish(value ? value->succeeded : false, value ? value->turn_result : no_turn_step);
}

// Pays the 10 stamina for one container move and returns false when the player is too exhausted,
// so call it after the checks that might still refuse the item.
bool inv_spends_stamina()
{
    return action_sp(cdata.player(), 10);
}

} // namespace



// Runs through the refusals first and changes the items only after the last one. A refusal keeps
// the menu open with the stack untouched, and one piece is given at a time.
InventoryEnterResult enter_give(Character& receiver, const ItemRef& item)
{
    if (refuses_no_drop(item))
        return kind(K::update);
    if (receiver.sleep != 0)
    {
        say(i18n::s.get("core.ui.inv.give.is_sleeping", receiver));
        play("core.fail1");
        return kind(K::update);
    }
    auto& inventory = g_inv.for_chara(receiver);
    // Looked up before anything else happens to the item, and used further down as the place for
    // the separated piece. A present needs a free slot too, although it is used up rather than
    // stored.
    const auto slot = inv_get_free_slot(inventory);
    if (!slot)
    {
        say(i18n::s.get("core.ui.inv.give.inventory_is_full", receiver));
        play("core.fail1");
        return kind(K::update);
    }
    reftype = category_of(item);
    const int id = legacy_id(item);
    // Handled before the refusal tests, so neither weight nor category can stop a present.
    if (id == 729)
    {
        say(i18n::s.get("core.ui.inv.give.present.text", receiver, item));
        item->modify_number(-1);
        say(i18n::s.get("core.ui.inv.give.present.dialog", receiver));
        // A negative param4 is raised to 0 first; converted directly to an unsigned index it would
        // become a huge number.
        inv_impression(receiver, giftvalue(static_cast<std::size_t>(std::max(item->param4, 0))));
        receiver.emotion_icon = 317;
        refresh_burden_state();
        return inv_gift_done();
    }
    f = inv_gift_refusal(receiver, item);
    if (f != 0)
    {
        play("core.fail1");
        // The codes run from 1 to 4 while the texts count from 0, so code 4 for cargo picks text
        // 3.
        say(i18n::s.get_enum("core.ui.inv.give.refuse_dialog", f - 1, receiver));
        return kind(K::update);
    }
    f = 0;
    if (!inv_accepts_gift(receiver, item))
        return kind(K::update);

    play("core.equip1");
    say(i18n::s.get("core.ui.inv.give.you_hand", item, receiver));
    // These two kinds raise the impression by 15 and then carry on to the normal handover, so the
    // receiver keeps the item.
    if (id == 473 || id == 477)
    {
        say(i18n::s.get("core.ui.inv.give.engagement", receiver), 2);
        inv_impression(receiver, 15);
        receiver.emotion_icon = 317;
    }
    // The potion is used up on the spot and lowers the impression by 20. Returning here keeps it
    // out of the receiver's inventory.
    if (id == 620)
    {
        say(i18n::s.get("core.ui.inv.give.love_potion.text", receiver, item), 8);
        play("core.crush2");
        say(i18n::s.get("core.ui.inv.give.love_potion.dialog", receiver), 9);
        inv_impression(receiver, -20);
        receiver.emotion_icon = 318;
        item->modify_number(-1);
        return kind(K::reinit);
    }
    const auto handed = item_separate(item, *slot, 1);
    // The piece may merge into a stack the receiver already has, leaving the separated item with
    // no pieces. The returned stack is therefore the one passed on as the AI item.
    const auto stacked = inv_stack(inventory, handed, true).second;
    chara_set_ai_item(receiver, stacked);
    // Equipment is chosen first, because the picture and the refreshed character both have to
    // reflect what is worn now.
    wear_most_valuable_equipment_for_all_body_parts(receiver);
    inv_pcpic(receiver);
    chara_refresh(receiver);
    refresh_burden_state();
    return inv_gift_done();
}



// First half of a trade: it remembers the wanted item and switches the menu to the offer step,
// where enter_trade_offer completes the deal with the item the player picks next.
InventoryEnterResult enter_trade(const ItemRef& item, OptionalItemRef& trade_wanted)
{
    trade_wanted = item;
    invctrl(0) = static_cast<int>(O::trade_offer);
    play("core.pop2");
    return kind(K::reinit);
}



InventoryEnterResult enter_trade_offer(Character& target, const ItemRef& item, OptionalItemRef& trade_wanted)
{
    if (refuses_no_drop(item))
        return kind(K::update);
    // Relies on enter_trade having stored the wanted item; unwrapping an empty reference fails.
    const auto wanted = trade_wanted.unwrap();
    // The target's current activity is dropped together with its item reference, so that it does
    // not carry on with an item that may change hands.
    if (target.activity.type != 0)
    {
        target.activity.type = 0;
        target.activity.turns = 0;
        target.activity.item = {};
    }
    play("core.equip1");
    wanted->set_flag(ItemFlag::is_quest_target, false);
    say(i18n::s.get("core.ui.inv.trade.you_receive", item, wanted));
    // Taken off before the swap, or the target's equipment slot would still name an item lying in
    // the player's inventory. Body parts count from 100, so 103 is entry 3 of equipment_slots.
    if (wanted->body_part != 0)
    {
        p(0) = wanted->body_part;
        target.equipment_slots.at(static_cast<std::size_t>(wanted->body_part - 100)).equipment = {};
        wanted->body_part = 0;
    }
    if (target.ai_item && target.ai_item.unwrap() == wanted)
        target.ai_item = {};
    // Whole stacks trade places, so neither side needs a free slot. From here on the wanted item
    // belongs to the player and the offered one to the target.
    Inventory::exchange(item, wanted);
    item_convert_artifact(wanted, false);
    // Runs after the swap so that the target can put on what it has just received.
    wear_most_valuable_equipment_for_all_body_parts(target);
    if (!target.is_player_or_ally())
        supply_new_equipment(target);
    // Leaves the target with a free slot after the trade, if necessary by destroying one of its
    // items that is not equipped.
    inv_make_free_slot_force(g_inv.for_chara(target));
    chara_refresh(target);
    refresh_burden_state();
    invsubroutine = 0;
    return finish(true, no_turn_step);
}



InventoryEnterResult enter_take_from_ally(Character& ally, const ItemRef& item)
{
    // Required for every kind of item, even for gold and rings that do not end up in the slot.
    const auto slot = inv_get_free_slot(g_inv.pc());
    if (!slot)
    {
        say(i18n::s.get("core.ui.inv.common.inventory_is_full"));
        return kind(K::update);
    }
    if (category_of(item) == 77000)
    {
        play("core.fail1");
        say(i18n::s.get("core.ui.inv.take_ally.refuse_dialog", ally), 4);
        return kind(K::update);
    }
    if (item->body_part != 0)
    {
        // A curse holds only what is worn: a cursed item that the ally merely carries can be
        // taken.
        if (static_cast<int>(item->curse_state) < 0)
        {
            say(i18n::s.get("core.ui.inv.take_ally.cursed", item));
            return kind(K::reinit);
        }
        p(0) = item->body_part;
        ally.equipment_slots.at(static_cast<std::size_t>(item->body_part - 100)).equipment = {};
        item->body_part = 0;
    }
    const int id = legacy_id(item);
    // The ring is lost instead of changing hands, and the impression drops by 20. This comes after
    // the unequipping above, so no equipment slot is left naming a ring that is gone.
    if (id == 473 || id == 477)
    {
        say(i18n::s.get("core.ui.inv.take_ally.swallows_ring", ally, item), 8);
        play("core.offer1");
        inv_impression(ally, -20);
        ally.emotion_icon = 318;
        item->modify_number(-1);
        return kind(K::reinit);
    }
    play("core.equip1");
    item->set_flag(ItemFlag::is_quest_target, false);
    in = id == 54 ? item->number : 1;
    say(i18n::s.get("core.ui.inv.take_ally.you_take", itemname(item, in, true)));
    // Gold is added to the player's purse as a whole stack and its item removed. Other kinds move
    // one piece at a time through the slot found above.
    if (id == 54)
    {
        earn_gold(cdata.player(), in);
        item->remove();
    }
    else
    {
        const auto taken = item_separate(item, *slot, in);
        // The later steps use the stack that received the piece, because the separated item may
        // have been merged away.
        const auto stacked = inv_stack(g_inv.pc(), taken, true).second;
        item_convert_artifact(stacked, false);
    }
    // The ally fills the gap from what it has left, and the picture and refresh follow once its
    // equipment is settled.
    wear_most_valuable_equipment_for_all_body_parts(ally);
    inv_pcpic(ally);
    chara_refresh(ally);
    refresh_burden_state();
    return kind(K::reinit);
}



// Shared path for buying, selling, picking up, taking and putting. Refusals and the stamina cost
// come first, then the amount in `in`, the shop deal and the transfer by pick_up_item. Counters
// for claims and rewards change only after the transfer has worked.
InventoryEnterResult enter_exchange(Character* target, const ItemRef& item, bool multi_drop)
{
    const auto op = operation();
    const int sub = invctrl(1);
    if ((op == O::buy || op == O::sell || op == O::put) && refuses_no_drop(item))
        return kind(K::update);
    // Compares occupied slots with the container's limit, so a piece that could join an existing
    // stack is still refused once the container is full.
    if (op == O::put && (sub == 3 || sub == 5) && inv_count(g_inv.tmp()) >= invcontainer(0))
    {
        play("core.fail1");
        say(i18n::s.get("core.ui.inv.put.container.full"));
        return kind(K::update);
    }
    if (op == O::put && sub == 5)
    {
        // The limit applies to one piece, and reaching it already counts as too heavy: with efp at
        // 50, a weight of 5000 is refused and 4999 fits.
        if (item->weight >= efp * 100)
        {
            play("core.fail1");
            say(i18n::s.get("core.ui.inv.put.container.too_heavy", cnvweight(efp * 100)));
            return kind(K::update);
        }
        // Cargo has negative weight and would pass the test above; items of weight 0 are turned
        // away here as well.
        if (item->weight <= 0)
        {
            play("core.fail1");
            say(i18n::s.get("core.ui.inv.put.container.cannot_hold_cargo"));
            return kind(K::update);
        }
        // Paid after the weight tests, so that an item the container cannot hold costs no stamina.
        if (!inv_spends_stamina())
            return inv_exhausted(multi_drop);
    }
    // Stops before any transfer, so the count of claims cannot drop below zero further down.
    if (op == O::take && sub == 1 && game_data.inheritance_claims_left < 1)
    {
        say(i18n::s.get("core.ui.inv.take.no_claim"));
        return kind(K::update);
    }
    if (op == O::take && sub == 5 && !inv_spends_stamina())
        return inv_exhausted(multi_drop);
    // Unlike the refusals above, this one closes the menu and returns to the player without
    // passing a turn.
    if (item->own_state == 1 || item->own_state == 2)
    {
        play("core.fail1");
        say(i18n::s.get(item->own_state == 2 ? "core.action.get.cannot_carry" : "core.action.get.not_owned"),
            0,
            true);
        update_screen();
        return finish(false, TurnResult::pc_turn_no_advance);
    }
    page_save();
    // The player is asked for an amount only in mode 6, for a stack of two or more, and not when
    // taking. In all other cases the whole stack moves.
    if (mode == 6 && item->number >= 2 && op != O::take)
    {
        std::string question;
        if (op == O::buy)
            question = i18n::s.get("core.ui.inv.buy.how_many", item->number, item);
        if (op == O::sell)
            question = i18n::s.get("core.ui.inv.sell.how_many", item->number, item);
        if (!ask_amount(item, question))
        {
            full_redraw();
            return kind(K::update);
        }
    }
    else
    {
        in = item->number;
    }
    if (mode == 6 && op != O::take && op != O::put)
    {
        // Declining the price or lacking the money rebuilds the menu with both the goods and the
        // gold unchanged.
        if ((op == O::buy || op == O::sell) && !inv_shop_agrees(op, target, item))
            return kind(K::reinit);
    }
    // Goods that leave the player go into the temporary inventory, which holds the stock of the
    // shop or container; every other operation brings them to the player.
    auto& destination = op == O::sell || op == O::put ? g_inv.tmp() : g_inv.pc();
    const auto [status, picked] = pick_up_item(destination, item, target, true);
    // -1 closes the menu and ends the turn, while 0 means that nothing was moved and the menu is
    // just rebuilt. Only other results reach the bookkeeping below.
    if (status == -1)
        return finish(false, TurnResult::turn_end);
    if (status == 0)
        return kind(K::reinit);
    if (op == O::take && sub == 1)
    {
        game_data.inheritance_claims_left -= 1;
        say(i18n::s.get("core.ui.inv.take.can_claim_more", game_data.inheritance_claims_left));
    }
    // One reward finishes this kind of taking: the menu closes as succeeded instead of offering
    // the next item.
    if (op == O::take && sub == 4)
    {
        game_data.scientist_rewards_taken += 1;
        invsubroutine = 0;
        return finish(true, no_turn_step);
    }
    full_redraw();
    return kind(K::reinit);
}



InventoryEnterResult enter_put_delivery(const ItemRef& item)
{
    play("core.inv");
    if (game_data.current_map == 36)
    {
        // A stack of 3 with param1 at 4 is worth (4 + 1) * 3 = 15 points. Against a quota of 10
        // the rest is lost, as the quota stops at 0.
        const int points = (item->param1 + 1) * item->number;
        game_data.mages_guild_quota = std::max(game_data.mages_guild_quota - points, 0);
        say(i18n::s.get("core.ui.inv.put.guild.you_deliver", item) + "(" +
                std::to_string(points) + " Guild Point)",
            2);
        if (game_data.mages_guild_quota == 0)
        {
            play("core.complete1");
            say(i18n::s.get("core.ui.inv.put.guild.you_fulfill"), 2);
        }
    }
    else
    {
        const int weight = item->number * item->weight;
        // Held by reference so that the added weight lands in the quest itself. Three pieces of
        // weight 1200 add 3600, and the message then shows the new total beside the target.
        auto& harvest = quest_data.immediate();
        harvest.current_value += weight;
        const int delivered = harvest.current_value;
        const int target = harvest.target_value;
        say(i18n::s.get(
                "core.ui.inv.put.harvest",
                item,
                cnvweight(weight),
                cnvweight(delivered),
                cnvweight(target)),
            2);
    }
    // The whole stack is used up, and only after the messages and sums above have read it.
    item->remove();
    refresh_burden_state();
    return kind(K::reinit);
}



// The bill's subname is the sum to pay. The money is checked before the count of open bills, so a
// player lacking both hears about the money.
InventoryEnterResult enter_put_tax(const ItemRef& item)
{
    auto& player = cdata.player();
    if (player.gold < item->subname)
    {
        play("core.fail1");
        say(i18n::s.get("core.ui.inv.put.tax.not_enough_money"));
        return kind(K::update);
    }
    if (game_data.left_bill < 1)
    {
        play("core.fail1");
        say(i18n::s.get("core.ui.inv.put.tax.do_not_have_to"));
        return kind(K::reinit);
    }
    player.gold -= item->subname;
    play("core.paygold1");
    say(i18n::s.get("core.ui.inv.put.tax.you_pay", item), 2);
    // One bill of the stack is settled for each call, which keeps the bills left in step with the
    // gold paid.
    item->modify_number(-1);
    game_data.left_bill -= 1;
    full_redraw();
    return kind(K::reinit);
}



InventoryEnterResult enter_trade_medals(const ItemRef& item)
{
    newline();
    const auto slot = inv_get_free_slot(g_inv.pc());
    if (!slot)
    {
        say(i18n::s.get("core.ui.inv.trade_medals.inventory_full"));
        play("core.fail1");
        return kind(K::reinit);
    }
    const auto medals = item_find(ItemId{622}, ItemFindLocation::player_inventory);
    // Counts the medals of the one stack that the search finds; having none counts as 0.
    const int held = medals ? medals.unwrap()->number : 0;
    const int price = calcmedalvalue(item);
    if (held < price)
    {
        say(i18n::s.get("core.ui.inv.trade_medals.not_enough_medals"));
        play("core.fail1");
        return kind(K::reinit);
    }
    // Payment follows the checks for space and medals, so a refused trade costs nothing.
    medals.unwrap()->modify_number(-price);
    play("core.paygold1");
    // The player receives a copy, so the offered item stays on the list and can be traded for
    // again.
    const auto copy = item_copy(item, *slot);
    say(i18n::s.get("core.ui.inv.trade_medals.you_receive", copy));
    const auto stacked = inv_stack(g_inv.pc(), copy, true).second;
    // Applied to the stack that inv_stack returned, since the copy may have been merged into one
    // the player already had.
    item_convert_artifact(stacked, true);
    return kind(K::reinit);
}

} // namespace quarn::inventory_menu
