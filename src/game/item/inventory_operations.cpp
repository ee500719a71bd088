// What choosing a row of the inventory menu does: the checks before each
// operation, the amount prompt, the player's own uses of an item (looking,
// dropping, eating, wearing, reading, drinking, zapping, using, opening,
// offering, identifying, dipping, throwing, stealing) and the item choices
// of magic effects. Exchanges with other characters and with temporary
// inventories live in inventory_exchange.cpp.

#include <stdexcept>

#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/activity/activity.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/chara/equipment.hpp"
#include "game/combat/targeting.hpp"
#include "game/command/map_commands.hpp"
#include "game/command/read.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/god/god.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu_internal.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_ops.hpp"
#include "game/item/item_functions.hpp"
#include "game/item/item_verbs.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/menu/item_desc_window.hpp"
#include "ui/list_draw.hpp"
#include "ui/prompt.hpp"
#include "ui/window.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn::inventory_menu
{

namespace
{

using O = InventoryOperation;
using K = InventoryEnterKind;

// A bit tested with `&`, not a value compared for equality: a chip effect of 5 or 6 blocks a throw
// just as 4 does.
constexpr int inv_chip_blocks = 4;

// The no-drop mark, the room on the ground and the amount are settled in that order before
// anything is moved, so each refusal can return `update` and leave the list as it stands.
InventoryEnterResult inv_drop(const ItemRef& item, bool multi_drop)
{
    if (refuses_no_drop(item))
        return kind(K::update);
    auto& ground = g_inv.ground();
    // A `max_item_count` of 0 means no limit. With a limit of 100, a ground holding 99 items still
    // takes one and a ground holding 100 refuses. Category 60000 is exempt from this count but
    // still needs a free slot.
    const bool over_limit = map_data.max_item_count != 0 &&
        inv_count(ground) >= map_data.max_item_count && category_of(item) != 60000;
    if (!ground.has_free_slot() || over_limit)
    {
        say(i18n::s.get("core.ui.inv.drop.cannot_anymore"));
        play("core.fail1");
        return kind(K::update);
    }
    // A single piece needs no question, but `in` must still be set here, because it is the amount
    // passed to `item_drop` below.
    if (item->number == 1)
    {
        in = 1;
    }
    else if (!ask_amount(
                 item, i18n::s.get("core.ui.inv.drop.how_many", item->number, item)))
    {
        return kind(K::update);
    }
    savecycle();
    item_drop(item, in, false);
    // Multi-drop keeps the menu open and has the list built again, since the stack just dropped
    // from may be smaller or gone. A single drop closes the menu and ends the turn.
    if (multi_drop)
    {
        menucycle = 1;
        return kind(K::reinit);
    }
    return finish(false, TurnResult::turn_end);
}

InventoryEnterResult inv_eat(const ItemRef& item)
{
    if (refuses_no_drop(item))
        return kind(K::update);
    full_redraw();
    savecycle();
    auto& player = cdata.player();
    // The bound is inclusive: at a nutrition of 10000 the player still eats, at 10001 not. Being
    // too full closes the menu without spending a turn, whereas the no-drop refusal above keeps it
    // open.
    if (player.nutrition <= 10000)
        return finish(false, do_eat_command(player, item));
    say(i18n::s.get("core.ui.inv.eat.too_bloated"));
    update_screen();
    return finish(false, TurnResult::pc_turn_no_advance);
}

InventoryEnterResult inv_equip(const ItemRef& item)
{
    auto& player = cdata.player();
    // With trait 161 the weight of one piece decides: 999 can be worn, 1000 cannot.
    if (trait(161) != 0 && item->weight >= 1000)
    {
        say(i18n::s.get("core.ui.inv.equip.too_heavy"));
        return kind(K::update);
    }
    // `body` counts the equipment slots from 100, so 103 means slot 3. It must be at least 100
    // here, as the result is cast to an unsigned index.
    const auto slot = static_cast<std::size_t>(body - 100);
    equip_item(player, slot, item);
    chara_refresh(player);
    full_redraw();
    play("core.equip1");
    newline();
    say(i18n::s.get("core.ui.inv.equip.you_equip", item));
    game_data.equipment_change_pending = 1;
    switch (item->curse_state)
    {
    case CurseState::doomed: say(i18n::s.get("core.ui.inv.equip.doomed", player)); break;
    case CurseState::cursed: say(i18n::s.get("core.ui.inv.equip.cursed", player)); break;
    case CurseState::blessed: say(i18n::s.get("core.ui.inv.equip.blessed", player)); break;
    default: break;
    }
    if (slot < player.equipment_slots.size() && player.equipment_slots[slot].type == 5)
        equip_melee_weapon(player);
    menucycle = 1;
    return finish(false, TurnResult::menu_equipment);
}

// Tries to identify with the power in `efp` and reports by the state that comes back: 3 is full, 0
// is no progress, anything else is partial. The result is `succeeded` even for 0, so it tells the
// caller that an item was chosen, not that it was identified.
InventoryEnterResult inv_identify(const ItemRef& item)
{
    full_redraw();
    const int state = item_identify(item, efp);
    if (state == 3)
        say(i18n::s.get("core.ui.inv.identify.fully", item));
    else if (state == 0)
        say(i18n::s.get("core.ui.inv.identify.need_more_power"));
    else
        say(i18n::s.get("core.ui.inv.identify.partially", item));
    // The messages come first because they name the item; after that it is handed over for
    // stacking.
    inv_stack(g_inv.pc(), item, true);
    refresh_burden_state();
    invsubroutine = 0;
    return finish(true, no_turn_step);
}

// Every way out closes the menu. A target result of 1 goes on to the check of the cell, 0 says
// that the target cannot be seen, and other values end without a message. Only the throw command
// itself can return something other than `pc_turn_no_advance`.
InventoryEnterResult inv_throw(const ItemRef& item)
{
    savecycle();
    const int seen = target_position(false);
    if (seen == 1)
    {
        if ((chip_data.for_cell(tlocx, tlocy).effect & inv_chip_blocks) != 0)
        {
            say(i18n::s.get("core.ui.inv.throw.location_is_blocked"));
            update_screen();
            return finish(false, TurnResult::pc_turn_no_advance);
        }
        return finish(false, do_throw_command(cdata.player(), item));
    }
    if (seen == 0)
    {
        say(i18n::s.get("core.ui.inv.throw.cannot_see"));
        update_screen();
    }
    return finish(false, TurnResult::pc_turn_no_advance);
}

// The commands that take the chosen item as it is.
InventoryEnterResult inv_command(O op, const ItemRef& item)
{
    auto& player = cdata.player();
    // Of the six operations sent here, offering is the only one checked against the no-drop mark
    // at this point.
    if (op == O::offer && refuses_no_drop(item))
        return kind(K::update);
    if (op != O::use)
        full_redraw();
    savecycle();
    switch (op)
    {
    case O::read: return finish(false, do_read_command(player, item));
    case O::drink: return finish(false, do_drink_command(player, item));
    case O::zap: return finish(false, do_zap_command(item));
    case O::use: return finish(false, do_use_command(item));
    case O::open: return finish(false, do_open_command(item, true));
    case O::offer: return finish(false, do_offer_command(item));
    // `on_enter` passes just the six operations above, so this is reached only if one is added
    // there and not here.
    default: throw std::logic_error{"not an item command"};
    }
}

} // namespace



// Refusing also plays the sound and prints the message, so callers need only return, and should
// ask once per attempt.
bool refuses_no_drop(const ItemRef& item)
{
    if (!item->has_flag(ItemFlag::is_marked_as_no_drop))
        return false;
    play("core.fail1");
    say(i18n::s.get("core.ui.inv.common.set_as_no_drop"));
    return true;
}



// The answer comes back in the global `in`, between 1 and the size of the stack when the result is
// true. An empty question prints nothing and goes straight to the number dialog.
bool ask_amount(const ItemRef& item, const std::string& question)
{
    if (!question.empty())
        say(question);
    rtval(0) = 0;
    inputlog(0).clear();
    input_number_dialog(inf_screenx + (windoww - 200) / 2, winposy(60, 0), item->number, 0);
    int typed = 0;
    // `std::stoi` throws on empty text, on text without a leading number and on a number too large
    // for an int. All of these become 0, which counts as cancelled.
    try
    {
        typed = std::stoi(inputlog(0));
    }
    catch (const std::exception&)
    {
        typed = 0;
    }
    in = std::min(typed, item->number);
    // With a stack of 5, typing 9 gives 5, while 0 or -3 returns false. `in` has been overwritten
    // by then in either case, so a caller must go by the return value.
    return in > 0 && rtval(0) != -1;
}



// `trade_wanted` and `dip_source` are references because some operations take two passes of the
// menu: the first pass stores its item there and the second reads it.
InventoryEnterResult on_enter(
    Character* target,
    int index,
    OptionalItemRef& trade_wanted,
    OptionalItemRef& dip_source,
    bool multi_drop)
{
    const auto item = g_inv[index];
    if (!cargocheck(item))
        return kind(K::none);

    auto& player = cdata.player();
    switch (operation())
    {
    case O::examine:
        item_show_description(item);
        return kind(K::reinit);
    case O::drop: return inv_drop(item, multi_drop);
    case O::eat: return inv_eat(item);
    case O::equip: return inv_equip(item);
    case O::read:
    case O::drink:
    case O::zap:
    case O::use:
    case O::open:
    case O::offer: return inv_command(operation(), item);
    case O::identify: return inv_identify(item);
    case O::select_food:
        full_redraw();
        invsubroutine = 0;
        return finish(true, no_turn_step, item);
    case O::select_for_effect: {
        // The mark is checked only in sub-mode 4, and before the stack is separated, so a refused
        // stack stays whole.
        if (invctrl(1) == 4 && refuses_no_drop(item))
            return kind(K::update);
        // The chosen item keeps one piece; the effect works on that one,
        // not on the rest of the stack.
        item_separate(item);
        invsubroutine = 0;
        return finish(true, no_turn_step, item);
    }
    // First half of dipping: the item is remembered, `invctrl(0)` is switched to `dip_into`, and
    // `reinit` builds the list for that operation. `savecycle` runs while `invctrl(0)` still says
    // `dip`.
    case O::dip:
        dip_source = item;
        savecycle();
        invctrl(0) = static_cast<int>(O::dip_into);
        newline();
        play("core.pop2");
        return kind(K::reinit);
    case O::dip_into:
        full_redraw();
        // `dip_source` must have been filled by the `dip` pass, so this operation works only as
        // the second half.
        return finish(false, do_dip_command(dip_source.unwrap(), item));
    case O::throw_: return inv_throw(item);
    case O::steal:
        start_stealing(player, item);
        invsubroutine = 0;
        return finish(true, no_turn_step);
    case O::give:
        if (!target)
            throw std::logic_error{"giving needs a receiver"};
        return enter_give(*target, item);
    case O::trade: return enter_trade(item, trade_wanted);
    case O::trade_offer:
        if (!target)
            throw std::logic_error{"trading needs a partner"};
        return enter_trade_offer(*target, item, trade_wanted);
    case O::take_from_ally:
        if (!target)
            throw std::logic_error{"taking from an ally needs the ally"};
        return enter_take_from_ally(*target, item);
    case O::pick_up:
    case O::buy:
    case O::sell:
    case O::take: return enter_exchange(target, item, multi_drop);
    case O::put:
        // The sub-mode picks the kind of container: 3 and 5 share the general exchange, while 0
        // and 2 have routines of their own. Any other value, such as 1 or 4, throws.
        switch (invctrl(1))
        {
        case 0: return enter_put_delivery(item);
        case 2: return enter_put_tax(item);
        case 3:
        case 5: return enter_exchange(target, item, multi_drop);
        default: throw std::logic_error{"no container of this kind takes items"};
        }
    case O::trade_medals: return enter_trade_medals(item);
    default: throw std::logic_error{"not an inventory operation: " + std::to_string(invctrl(0))};
    }
}

} // namespace quarn::inventory_menu
