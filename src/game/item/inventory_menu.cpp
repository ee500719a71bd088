/*
 * Runs the inventory menu from opening to result, for whichever operation invctrl(0) names. The
 * loop in run builds the rows with build_list, draws them, reads one key, and either hands the
 * chosen item to on_enter or handles the key itself. The list, listmax, page, cs and invctrl are
 * globals shared by these steps, so a change of operation has to be followed by a rebuild before
 * the rows are used again. A pending shortcut in invsc is resolved after the list is built but
 * before anything is drawn. The way out is a success flag, a turn result and sometimes an item,
 * from on_enter, on_cancel or a refused list.
 */
#include "game/item/inventory_menu.hpp"

#include <stdexcept>

#include "game/chara/character.hpp"
#include "game/combat/pools.hpp"
#include "game/combat/targeting.hpp"
#include "game/audio/audio.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu_internal.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_ops.hpp"
#include "game/item/item.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "game/town/shop_stock.hpp"
#include "i18n/i18n.hpp"
#include "input/input_context.hpp"
#include "ui/key_hints.hpp"
#include "ui/list_input.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"
#include "game/menu/item_desc_window.hpp"
#include "ui/list_draw.hpp"
#include "ui/prompt.hpp"
#include "ui/ui_input.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

// Steps through 0, 1 and 2 with the switch_mode key. Being global, it keeps its value from one
// opening of the menu to the next.
int g_show_additional_item_info = 0;

namespace inventory_menu
{

// Read from invctrl(0) at each call, so switching to another menu in the cycle takes effect at
// once. The cast does not check the value.
InventoryOperation operation()
{
    return static_cast<InventoryOperation>(invctrl(0));
}



// The order of the tests is the priority: multi-drop beats the ally menu, which beats a container,
// which beats the world map. With invally at 1 on the world map the result is 2, not 1.
int cycle_row(bool multi_drop)
{
    if (multi_drop)
        return 4;
    if (invally == 1)
        return 2;
    if (invcontainer(0) != 0)
        return 3;
    if (map_data.type == map_type_world)
        return 1;
    return 0;
}



void say(const std::string& text, int color, bool no_repeat)
{
    item_message(text, static_cast<ColorIndex>(color), no_repeat);
}



void play(const std::string& id)
{
    snd(id);
}



void newline()
{
    Message::instance().linebreak();
}






void full_redraw()
{
    screenupdate = -1;
    update_screen();
}



// For outcomes that keep the menu open; run looks at nothing but the kind for these.
InventoryEnterResult kind(InventoryEnterKind k)
{
    return InventoryEnterResult{k, {}, {}};
}



// The one outcome that closes the menu, and the only one whose value and item run passes on.
InventoryEnterResult finish(bool succeeded, TurnResult step, OptionalItemRef item)
{
    return InventoryEnterResult{InventoryEnterKind::finish, {succeeded, step}, std::move(item)};
}

} // namespace inventory_menu



namespace
{

using namespace inventory_menu;

// The index of the operation among the first twelve entries of a cycle
// row; empty when it is not there.
std::optional<int> inv_index_in_cycle(int row, int op)
{
    for (int i = 0; i < 12; ++i)
    {
        // A row shorter than twelve entries ends with -1: with -1 at index 3, only entries 0 to 2
        // are searched.
        if (cycle(i, row) == -1)
            break;
        if (cycle(i, row) == op)
            return i;
    }
    return std::nullopt;
}



bool inv_takes_shortcuts(InventoryOperation op)
{
    using O = InventoryOperation;
    // Only these operations can be stored under a shortcut key; for the others the key does
    // nothing in the menu.
    return op == O::eat || op == O::read || op == O::drink || op == O::zap || op == O::use ||
        op == O::open || op == O::throw_;
}



// The row under the cursor, when the page has one.
OptionalItemRef inv_cursor_item()
{
    if (keyrange == 0 || cs < 0 || cs >= keyrange)
        return {};
    // cs counts from the top of the page: on page 1, with 16 rows to a page, cs 3 is row 19 of the
    // list.
    const int row = page * pagesize + cs;
    if (row >= listmax)
        return {};
    return g_inv[list(0, row)];
}



// Binds the current operation and the item's id to a slot counted from 0. Assigning the same pair
// to the same slot again clears it.
void inv_assign_shortcut(int slot, const ItemRef& item)
{
    play("core.ok1");
    // Operation and id share one number: operation 5 with id 200 gives 50200. An id of 10000 or
    // more would run into the operation's part.
    const int code = invctrl(0) * 10000 + legacy_id(item);
    auto& shortcuts = game_data.skill_shortcuts;
    if (shortcuts.at(static_cast<std::size_t>(slot)) == code)
    {
        shortcuts.at(static_cast<std::size_t>(slot)) = 0;
        return;
    }
    // Clears the pair from any other slot first, so that it sits under one key only.
    for (auto& entry : shortcuts)
    {
        if (entry == code)
            entry = 0;
    }
    shortcuts.at(static_cast<std::size_t>(slot)) = code;
    // Key names count from 1, so slot 0 is shown as shortcut_1.
    say(i18n::s.get(
        "core.ui.assign_shortcut",
        get_bound_shortcut_key_name_by_action_id("shortcut_" + std::to_string(slot + 1))));
}



// The shortcut road: the first row of the item's kind that is not out of
// charges is used without showing the menu.
std::optional<InventoryEnterResult> inv_resolve_shortcut(MenuState& state)
{
    OptionalItemRef found;
    // Searches the rows that build_list has made, so the operation's filters hold for shortcuts
    // too, and the sort order decides between several stacks.
    for (int i = 0; i < listmax; ++i)
    {
        const auto item = g_inv[list(0, i)];
        if (legacy_id(item) != invsc)
            continue;
        if (item->has_flag(ItemFlag::has_charge) && item->count <= 0)
            continue;
        found = item;
        break;
    }
    if (!found)
    {
        newline();
        // A look into the player's inventory tells an item that is carried but cannot be used now
        // from one that is not there. It needs invsc, which is why that is cleared only
        // afterwards.
        const bool carried = static_cast<bool>(itemfind(g_inv.pc(), ItemId{invsc}));
        say(i18n::s.get(
            carried ? "core.action.cannot_do_in_global" : "core.ui.inv.common.does_not_exist"));
        invsc = 0;
        update_screen();
        return finish(false, TurnResult::pc_turn_no_advance);
    }
    // Cleared before on_enter, so that the menu does not resolve the same shortcut again if it
    // stays open.
    invsc = 0;
    const auto op = operation();
    if (map_data.type == map_type_world &&
        (op == InventoryOperation::zap || op == InventoryOperation::open ||
         op == InventoryOperation::throw_))
    {
        newline();
        say(i18n::s.get("core.action.cannot_do_in_global"));
        update_screen();
        return finish(false, TurnResult::pc_turn_no_advance);
    }
    const auto item = found.unwrap();
    if (!cargocheck(item))
        return finish(false, TurnResult::pc_turn_no_advance);
    return on_enter(nullptr, item->global_index(), state.trade_wanted, state.dip_source, state.multi_drop);
}

} // namespace



namespace inventory_menu
{

// Decides what leaving the menu means for each operation. An empty result means the player chose
// to stay, and run goes on with the same list.
std::optional<InventoryMenuValue> on_cancel(bool multi_drop)
{
    using O = InventoryOperation;
    savecycle();
    const auto op = operation();
    // Leaving goods behind in mode 0 has to be confirmed; any answer other than 1 keeps the menu
    // open.
    if (op == O::take && invctrl(1) == 0 && listmax > 0)
    {
        say(i18n::s.get("core.ui.inv.take.really_leave"));
        if (yes_no() != 1)
            return std::nullopt;
    }
    // Set after the question, so a player who stays has not set it.
    efcancel = 1;
    // When the menu was opened as a step of something else, the caller gets no turn result to act
    // on. The flag is cleared here so that it does not carry over to the next menu.
    if (invsubroutine == 1)
    {
        invsubroutine = 0;
        return InventoryMenuValue{false, no_turn_step};
    }
    if (op == O::buy || op == O::sell || op == O::take || op == O::trade_medals)
    {
        shop_load_shoptmp();
        return InventoryMenuValue{false, no_turn_step};
    }
    // The equip list goes back to the equipment menu, not to the map.
    if (op == O::equip)
    {
        full_redraw();
        menucycle = 1;
        return InventoryMenuValue{false, TurnResult::menu_equipment};
    }
    if (invally == 1)
        invally = 0;
    // Leaving a multi-drop ends the turn, while the plain lists below return without advancing it.
    if (multi_drop)
        return InventoryMenuValue{false, TurnResult::turn_end};
    screenupdate = 0;
    update_screen();
    return InventoryMenuValue{false, TurnResult::pc_turn_no_advance};
}

} // namespace inventory_menu



namespace inventory_menu
{

namespace
{

CtrlInventoryResult run(Character* target)
{
    using O = InventoryOperation;
    MenuState state;
    state.target = target;

    // In mode 1 of take, items with ids 503 and 504 are removed from the temporary inventory
    // before the first list is built, so they never get a row.
    if (operation() == O::take && invctrl(1) == 1)
    {
        for (const auto& item : g_inv.tmp())
        {
            const int id = legacy_id(item);
            if (id == 503 || id == 504)
                item->remove();
        }
    }

    // init asks for a new list, update only for settling the page again. Whatever changes the
    // operation or the items must set init; turning a page needs update alone.
    bool init = true;
    bool update = true;
    // A bounded loop: each pass reads one key, and the menu is left only by
    // a result; the bound only guards against a broken input source.
    for (long pass = 0; pass < 100'000'000L; ++pass)
    {
        if (init)
        {
            // The world map allows only the operations of cycle row 1. Any other is replaced by
            // the first of that row, and this must happen before the operation is read below.
            if (menucycle == 1 && map_data.type == map_type_world &&
                !inv_index_in_cycle(1, invctrl(0)))
            {
                invctrl(0) = cycle(0, 1);
            }
            const auto op = operation();
            // Buying and selling start at the top each time; the other lists reopen where the
            // cursor was left.
            if (op == O::buy || op == O::sell)
                invmark(invctrl(0)) = 0;
            page = 0;
            pagesize = 16;
            // build_list appends its rows, so a rebuild without this would list the items twice.
            listmax = 0;
            // invmark packs page and cursor into one number: 2003 means page 2, cursor 3.
            cs = invmark(invctrl(0)) % 1000;
            page = invmark(invctrl(0)) / 1000;
            cs_bk = -1;
            page_load();
            if (!build_list(state))
            {
                // A refused list leaves the same way as a cancel, so the subroutine flag is
                // cleared here as well.
                if (invsubroutine == 1)
                {
                    invsubroutine = 0;
                    return {false, no_turn_step, {}};
                }
                update_screen();
                return {false, TurnResult::pc_turn_no_advance, {}};
            }
            // Also reached on a rebuild, when nothing is left on the ground to pick up.
            if (operation() == O::pick_up && listmax == 0)
                return {false, TurnResult::turn_end, {}};
            init = false;
        }

        if (update)
        {
            if (invsc != 0)
            {
                const auto result = inv_resolve_shortcut(state);
                // The result can be read without a test because each path through
                // inv_resolve_shortcut returns one.
                if (result->kind == InventoryEnterKind::finish)
                    return {result->value.succeeded, result->value.turn_result, result->item};
                if (result->kind == InventoryEnterKind::reinit)
                {
                    // update is still true at this point, so the next pass both rebuilds the list
                    // and settles the page.
                    init = true;
                    continue;
                }
            }
            // The paging keys change page without a range check: previous_page on page 0 leaves
            // -1. That is why they set update, which leads here before the rows are drawn.
            ui::wrap_menu_page();
            if (menucycle == 1)
                draw_cycle_bar(state.multi_drop);
            update = false;
        }

        draw_window(state);
        draw_rows(state);
        ui::platform().redraw();

        int row = -1;
        // Examining and dropping hint "*"; the other lists take Shift+8 as
        // a shortcut to assign.
        const AsteriskHint asterisk_hint{operation() == O::examine || (operation() == O::drop && !state.multi_drop)};
        auto action = ui::input::cursor_check_ex(row);
        int chosen = -1;
        // row counts within the page and is turned into the item's global index: row 2 of page 1
        // is list row 18.
        if (row >= 0 && row < keyrange)
            chosen = list(0, page * pagesize + row);
        // Stored before on_enter or a menu switch can change invctrl(0), so the position is kept
        // under the operation it belongs to.
        invmark(invctrl(0)) = page * 1000 + cs;
        // In mode 9 an empty list is closed as if cancel had been pressed, so on_cancel still does
        // its part.
        if (mode == 9 && listmax == 0)
        {
            chosen = -1;
            action = "cancel";
        }

        if (chosen != -1)
        {
            // The menu's question ("Read what?") is answered: what the
            // chosen item does is told on a line of its own.
            Message::instance().linebreak();
            const auto result = on_enter(
                state.target, chosen, state.trade_wanted, state.dip_source, state.multi_drop);
            switch (result.kind)
            {
            case InventoryEnterKind::finish:
                return {result.value.succeeded, result.value.turn_result, result.item};
            case InventoryEnterKind::reinit:
                init = true;
                update = true;
                break;
            case InventoryEnterKind::update: update = true; break;
            case InventoryEnterKind::none: break;
            default: throw std::logic_error{"unknown outcome of an inventory operation"};
            }
            continue;
        }

        if (action == "identify")
        {
            if (const auto item = inv_cursor_item())
            {
                item_show_description(item.unwrap());
                init = true;
                update = true;
            }
        }
        else if (action == "next_page" || action == "previous_page")
        {
            // With a single page pagemax is 0, and the paging keys do nothing.
            if (pagemax != 0)
            {
                play("core.pop1");
                page += action == "next_page" ? 1 : -1;
                update = true;
            }
        }
        else if (action == "next_menu" || action == "previous_menu")
        {
            if (menucycle != 1)
                continue;
            const int row_in_use = cycle_row(state.multi_drop);
            const auto index = inv_index_in_cycle(row_in_use, invctrl(0));
            // An operation outside the row in use has no neighbours, so the key is ignored.
            if (!index)
                continue;
            int next = *index;
            if (action == "next_menu")
            {
                ++next;
                // Stepping onto the -1 that ends the row wraps to the first entry; stepping back
                // from the first goes to cyclemax.
                if (cycle(next, row_in_use) == -1)
                    next = 0;
            }
            else
            {
                --next;
                if (next < 0)
                    next = cyclemax(row_in_use);
            }
            // In a row with a single entry the step comes back to the same operation, and nothing
            // is rebuilt.
            if (cycle(next, row_in_use) != invctrl(0))
            {
                invctrl(0) = cycle(next, row_in_use);
                play("core.inv");
                full_redraw();
                init = true;
                update = true;
            }
        }
        else if (action == "switch_mode_2")
        {
            if (operation() == O::examine)
            {
                if (const auto item = inv_cursor_item())
                {
                    const auto& it = item.unwrap();
                    // Flips the mark on the item itself. The row stays in the list, so no rebuild
                    // is asked for.
                    const bool on = !it->has_flag(ItemFlag::is_marked_as_no_drop);
                    it->set_flag(ItemFlag::is_marked_as_no_drop, on);
                    say(i18n::s.get(
                        on ? "core.ui.inv.examine.no_drop.set" : "core.ui.inv.examine.no_drop.unset", it));
                }
            }
            else if (operation() == O::drop && !state.multi_drop)
            {
                // From here on cycle_row returns 4 and on_cancel ends the turn. A second press is
                // ignored, because the test above needs multi_drop to be false.
                say(i18n::s.get("core.ui.inv.drop.multi"));
                play("core.inv");
                full_redraw();
                state.multi_drop = true;
                init = true;
                update = true;
            }
        }
        else if (action == "switch_mode")
        {
            g_show_additional_item_info = (g_show_additional_item_info + 1) % 3;
            play("core.pop1");
            update = true;
        }
        else if (action == "cancel")
        {
            if (const auto value = on_cancel(state.multi_drop))
                return {value->succeeded, value->turn_result, {}};
            update = true;
        }
        else if (const auto slot = get_shortcut(action))
        {
            const auto item = inv_cursor_item();
            // The key needs both an operation that takes shortcuts and a row under the cursor; on
            // an empty list nothing is assigned.
            if (inv_takes_shortcuts(operation()) && item)
            {
                inv_assign_shortcut(*slot, item.unwrap());
                update = true;
            }
        }
    }
    // Reached only when the bound on the loop runs out; it leaves as a plain cancel would, without
    // advancing the turn.
    return {false, TurnResult::pc_turn_no_advance, {}};
}

} // namespace

} // namespace inventory_menu



// The way in from the rest of the game. A null target is accepted: the lists that need one then
// have no owner's rows.
CtrlInventoryResult ctrl_inventory(Character* target)
{
    const auto result = inventory_menu::run(target);
    // The menu's question ("Examine which item?") is answered or left:
    // what comes next is told on a line of its own, not run on after it.
    Message::instance().linebreak();
    return result;
}

} // namespace quarn
