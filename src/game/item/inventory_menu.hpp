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
// through `inventory_steps()`; an entry left empty is a step that its owner
// fills when it lands, and says in its comment what happens until then.

#include <functional>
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

/// The neighbours of the menu's operations. Commands give the next turn
/// step; an empty command entry prints nothing and takes no time.
struct InventorySteps
{
    // The player's commands on the chosen item, filled by the commands on
    // items when they land.
    std::function<TurnResult(Character&, const ItemRef&)> do_eat_command;
    std::function<TurnResult(Character&, const ItemRef&)> do_read_command;
    std::function<TurnResult(Character&, const ItemRef&)> do_drink_command;
    std::function<TurnResult(const ItemRef&)> do_zap_command;
    std::function<TurnResult(const ItemRef&)> do_use_command;
    std::function<TurnResult(const ItemRef&, bool play_sound)> do_open_command;
    std::function<TurnResult(const ItemRef&)> do_offer_command;
    std::function<TurnResult(const ItemRef& source, const ItemRef& into)> do_dip_command;
    std::function<TurnResult(Character&, const ItemRef&)> do_throw_command;

    /// Starts the stealing activity on the item. Left out until the
    /// activities are built.
    std::function<void(Character&, const ItemRef&)> start_stealing;
    /// Whether the player's god takes the item as an offering. Until the
    /// gods are built: nothing is offerable.
    std::function<bool(const ItemRef&)> god_is_offerable;
    /// Closes the shop's stock back into its file and leaves the trade
    /// mode. Until the shops are built the temporary inventory is closed
    /// without a file and `mode` becomes 0.
    std::function<void()> shop_load_shoptmp;
    /// Shows the item's description window. Empty: nothing is shown.
    std::function<void(const ItemRef&)> item_show_description;
    /// The player picks a cell: 1 in sight, 0 out of sight, -1 cancelled.
    std::function<int()> target_position;
    /// Asks yes or no (the question is printed first).
    std::function<bool()> yes_no;
    /// The number dialog at (x, y) for a stack of `number`: the count typed
    /// in `inputlog(0)`, `rtval(0)` -1 when cancelled.
    std::function<void(int x, int y, int number)> input_number_dialog;
    /// Redraws the screen.
    std::function<void()> update_screen;
    /// Draws the item's picture in a row at (x, y).
    std::function<void(const ItemRef&, int x, int y)> draw_item;
    /// Spends the player's stamina; false when too exhausted.
    std::function<bool(int amount)> action_sp;


    // Giving and trading.
    /// Rebuilds the composed sprite of the player or an ally.
    std::function<void(Character&)> create_pcpic;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("do_eat_command", do_eat_command);
        v("do_read_command", do_read_command);
        v("do_drink_command", do_drink_command);
        v("do_zap_command", do_zap_command);
        v("do_use_command", do_use_command);
        v("do_open_command", do_open_command);
        v("do_offer_command", do_offer_command);
        v("do_dip_command", do_dip_command);
        v("do_throw_command", do_throw_command);
        v("start_stealing", start_stealing);
        v("god_is_offerable", god_is_offerable);
        v("shop_load_shoptmp", shop_load_shoptmp);
        v("item_show_description", item_show_description);
        v("target_position", target_position);
        v("yes_no", yes_no);
        v("input_number_dialog", input_number_dialog);
        v("update_screen", update_screen);
        v("draw_item", draw_item);
        v("action_sp", action_sp);
        v("create_pcpic", create_pcpic);
    }
};

/// The one table of the menu's neighbours, at its defaults on first use.
InventorySteps& inventory_steps();

/// Puts every entry back to its default.
void reset_inventory_steps();

/// Installs the menu as the player's inventory commands and as the turn
/// step that opens it, and the get command.
void connect_inventory_menu();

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
