#pragma once

// The parts of the inventory menu that its source files share: building
// the list, drawing the window and carrying an operation out.

#include <optional>
#include <string>

#include "game/item/inventory_menu.hpp"

namespace quarn::inventory_menu
{

/// What one call of the menu keeps between its passes.
struct MenuState
{
    Character* target = nullptr;
    bool multi_drop = false;
    OptionalItemRef trade_wanted;
    OptionalItemRef dip_source;
    OptionalItemRef main_hand;
};

InventoryOperation operation();

/// The cycle row the menu uses now (0 map, 1 world map, 2 ally, 3
/// container, 4 multi-drop).
int cycle_row(bool multi_drop);

/// Builds `list`/`listmax` for the operation; false when the menu must not
/// open (its message has been printed).
bool build_list(MenuState& state);

void draw_window(const MenuState& state);
void draw_rows(const MenuState& state);
void draw_cycle_bar(bool multi_drop);

/// Carries the operation out on the item of legacy index `index`.
InventoryEnterResult on_enter(
    Character* target,
    int index,
    OptionalItemRef& trade_wanted,
    OptionalItemRef& dip_source,
    bool multi_drop);

/// The menu's own cancel: empty when the player chose to stay.
std::optional<InventoryMenuValue> on_cancel(bool multi_drop);

// The operations of other characters and of exchanges with a temporary
// inventory, called by on_enter.
InventoryEnterResult enter_give(Character& receiver, const ItemRef& item);
InventoryEnterResult enter_trade(const ItemRef& item, OptionalItemRef& trade_wanted);
InventoryEnterResult enter_trade_offer(Character& target, const ItemRef& item, OptionalItemRef& trade_wanted);
InventoryEnterResult enter_take_from_ally(Character& ally, const ItemRef& item);
InventoryEnterResult enter_exchange(Character* target, const ItemRef& item, bool multi_drop);
InventoryEnterResult enter_put_delivery(const ItemRef& item);
InventoryEnterResult enter_put_tax(const ItemRef& item);
InventoryEnterResult enter_trade_medals(const ItemRef& item);

// Shared small steps.
void say(const std::string& text, int color = 0, bool no_repeat = false);
void play(const std::string& id);
void newline();
void full_redraw();
InventoryEnterResult kind(InventoryEnterKind k);
InventoryEnterResult finish(bool succeeded, TurnResult step, OptionalItemRef item = {});
/// The no-drop refusal; true when it refused.
bool refuses_no_drop(const ItemRef& item);
/// The amount prompt; false when cancelled. Sets `in`.
bool ask_amount(const ItemRef& item, const std::string& question);
int category_of(const ItemRef& item);
int legacy_id(const ItemRef& item);

} // namespace quarn::inventory_menu
