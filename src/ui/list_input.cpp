/*
 * One call runs one frame of list-menu input: it handles the alert and the typed key name, awaits,
 * then asks the menu context for an action. The action either moves the shared cursor `cs` or is
 * returned, partly renamed, with a chosen row. get_selected_item goes one step further and turns
 * that row into an entry of `list`.
 */
#include "ui/list_input.hpp"

#include <algorithm>

#include "app/config_mirror.hpp"
#include "ui/sound.hpp"
#include "legacy/globals.hpp"
#include "input/input_context.hpp"
#include "input/keybind.hpp"
#include "ui/input_prompts.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

// The frame check of list menus: moves the cursor row `cs` on "north" and
// "south", turns "west"/"east" into "previous_page"/"next_page" and the
// northwest/northeast keys into "previous_menu"/"next_menu", and sets
// `index` to the row chosen by "enter" or a selection key (-1 for none).
std::string check_for_command_with_list(InputContext& context, int& index)
{
    auto action = context.check_for_command(KeyWaitDelay::menu);

    if (action == "north")
    {
        snd("core.cursor1");
        const int before = cs;
        cs = cs - 1;
        // A cursor at 0, or already below it, wraps to the last row: with 5 rows, 0 goes to 4.
        // With no rows the max gives 0 rather than -1.
        if (before <= 0)
            cs = std::max(keyrange - 1, 0);
    }
    else if (action == "south")
    {
        snd("core.cursor1");
        cs = cs + 1 < keyrange ? cs + 1 : 0;
    }
    else if (action == "west")
    {
        action = "previous_page";
    }
    else if (action == "east")
    {
        action = "next_page";
    }
    else if (action == "northwest" && context.menu_switch_key_held())
    {
        action = "previous_menu";
    }
    else if (action == "northeast" && context.menu_switch_key_held())
    {
        action = "next_menu";
    }

    if (cs >= keyrange)
    {
        // The rows ended above the cursor, so the saved row no longer fits; -1 makes cs_listbk
        // skip its restore.
        cs_bk = -1;
        cs = std::max(keyrange - 1, 0);
    }

    // The row is not compared with `keyrange` here: Enter on an empty page gives 0.
    // get_selected_item makes that comparison before it reads `list`.
    if (action == "enter")
        index = cs;
    else if (keybind_action_has_category(action, ActionCategory::selection))
        index = keybind_index_number(action);
    else
        index = -1;
    return action;
}

} // namespace

std::string cursor_check_ex(int& index)
{
    _handle_msgalert();
    _update_pressed_key_name();
    await(g_config.general_wait);
    return check_for_command_with_list(InputContext::for_menu(), index);
}



std::string cursor_check_ex()
{
    int index = -1;
    return cursor_check_ex(index);
}



std::string get_selected_item(int& item)
{
    int row = -1;
    const auto action = cursor_check_ex(row);
    item = -1;
    // Row 3 of page 2 with 16 rows a page is entry 2 * 16 + 3 = 35.
    if (row >= 0 && row < keyrange)
        item = list(0, page * pagesize + row);
    return action;
}



std::optional<int> get_shortcut(const std::string& action)
{
    if (!keybind_action_has_category(action, ActionCategory::shortcut))
        return std::nullopt;
    return keybind_index_number(action);
}

} // namespace quarn
