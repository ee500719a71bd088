#include "ui/list_input.hpp"

#include "config/config.hpp"
#include "game/state/variables.hpp"
#include "input/input_context.hpp"
#include "ui/input_prompts.hpp"
#include "media/hsp_routines.hpp"

namespace quarn
{

std::string cursor_check_ex(int& index)
{
    _handle_msgalert();
    _update_pressed_key_name();
    await(g_config.general_wait);
    return InputContext::for_menu().check_for_command_with_list(index);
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
