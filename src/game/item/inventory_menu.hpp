#pragma once

// The inventory menu: the one item chooser of the game. A caller writes the
// operation into `invctrl(0)` (and a sub-mode into `invctrl(1)` where it
// has one), sets the context globals it needs (`menucycle`, `invally`,
// `invcontainer`, `shoptrade`, `invsubroutine`, `invsc`, `tlocx`/`tlocy`,
// `body`) and calls `ctrl_inventory`; the menu lists the items that the
// operation accepts, lets the player pick one, carries the operation out
// on it and hands back the next turn step (and, for the item choices of
// magic effects, the item):
//
//     invctrl(0) = static_cast<int>(InventoryOperation::drink);
//     const auto result = ctrl_inventory(nullptr);
//     return result.turn_result;
//
// The operations call the player commands, shops, activities and effects
// directly.

#include <string>
#include <utility>

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// The operation of the menu, the value of `invctrl(0)`. Value 4 and values
/// above 28 name no operation.
enum class InventoryOperation : int
{
    examine = 1,
    drop = 2,
    pick_up = 3,
    eat = 5,
    equip = 6,
    read = 7,
    drink = 8,
    zap = 9,
    give = 10,
    buy = 11,
    sell = 12,
    identify = 13,
    use = 14,
    open = 15,
    select_food = 16,
    dip = 17,
    dip_into = 18,
    offer = 19,
    trade = 20,
    trade_offer = 21,
    take = 22,
    select_for_effect = 23,
    put = 24,
    take_from_ally = 25,
    throw_ = 26,
    steal = 27,
    trade_medals = 28,
};

/// The step handed to a routine that opened the menu for an item choice:
/// it reads `succeeded` and the item, not a turn step.
inline constexpr TurnResult no_turn_step = static_cast<TurnResult>(0);

struct InventoryMenuValue
{
    bool succeeded = false;
    TurnResult turn_result = TurnResult::pc_turn_no_advance;
};

struct CtrlInventoryResult
{
    bool succeeded = false;
    TurnResult turn_result = TurnResult::pc_turn_no_advance;
    OptionalItemRef selected_item;
};

enum class InventoryEnterKind : int
{
    finish = 0, // the menu returns the value at once
    reinit = 1, // the list is built again and redrawn
    update = 2, // the list stays and is redrawn
    none = 3, // nothing changes; the next key is read
};

struct InventoryEnterResult
{
    InventoryEnterKind kind = InventoryEnterKind::none;
    InventoryMenuValue value;
    OptionalItemRef item;
};

/// Runs the menu for the operation in `invctrl(0)`. `target` is the
/// character the operation concerns (the receiver of a gift, the
/// shopkeeper, the ally, the trading partner), or null.
CtrlInventoryResult ctrl_inventory(Character* target);

/// The player's "get" on the own cell: a single item is picked up, several
/// open the menu, a plant is harvested, a building of the world map taken
/// down, snow made into a snowball.
TurnResult do_get_command();

/// Draws the column labels of the additional item information (mode in
/// `g_show_additional_item_info`) at (x, y).
void draw_additional_item_info_label(int x, int y);

/// Draws one fully identified item's additional information at (x, y).
void draw_additional_item_info(const ItemRef& item, int x, int y);

/// The name cut so that it leaves room for the additional information
/// columns, `reserve` columns fewer.
std::string cut_item_name_for_additional_info(const std::string& name, std::size_t reserve);

/// 0 none, 1 resistances, 2 maintenance and ailment marks.
extern int g_show_additional_item_info;

} // namespace quarn
