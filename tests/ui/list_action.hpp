#pragma once

#include <algorithm>
#include <string>

#include "game/state/variables.hpp"

namespace quarn::testing
{

/// What a scripted menu action does to a list: up and down move `cs` with
/// wrap-around, "enter" chooses `cs`, "select_N" row N - 1, left and right
/// turn the page. Returns the action the menu then handles.
inline std::string apply_list_action(const std::string& action, int& cursor)
{
    using quarn::cs;
    using quarn::keyrange;
    if (action == "north")
        cs = cs <= 0 ? std::max(keyrange - 1, 0) : cs - 1;
    else if (action == "south")
        cs = cs >= keyrange - 1 ? 0 : cs + 1;
    cursor = -1;
    if (action == "enter")
        cursor = cs;
    else if (action.rfind("select_", 0) == 0)
        cursor = std::stoi(action.substr(7)) - 1;
    if (action == "west")
        return "previous_page";
    if (action == "east")
        return "next_page";
    return action;
}

} // namespace quarn::testing
