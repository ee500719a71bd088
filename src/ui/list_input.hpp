#pragma once

// List and cursor input of menus. Once per frame a list menu calls one of
// these; they move the shared cursor row `cs` within `keyrange` rows, turn
// horizontal and diagonal keys into paging and tab switching
// ("previous_page", "next_page", "previous_menu", "next_menu"), and report
// the row chosen by Enter or by a selection key:
//
//     int chosen = -1;
//     const auto action = cursor_check_ex(chosen);
//     if (chosen != -1) ... // row `chosen` of the page
//     else if (action == "next_page") ...
//     else if (action == "cancel") ...

#include <optional>
#include <string>

namespace quarn
{

/// One frame of list input: the alert wait, the typed key name, one await
/// of "anime.general_wait", then the menu context's list check; `index`
/// receives the chosen row or -1.
std::string cursor_check_ex(int& index);
std::string cursor_check_ex();

/// The same frame step; `item` receives list(0, page * pagesize + row) for
/// a chosen row below keyrange, else -1.
std::string get_selected_item(int& item);

/// For a shortcut action its 0-based number ("shortcut_1" gives 0); none
/// for any other action.
std::optional<int> get_shortcut(const std::string& action);

} // namespace quarn
