#include "ui/ui_input.hpp"

#include <algorithm>

#include "input/input_context.hpp"
#include "media/input.hpp"
#include "ui/platform.hpp"

namespace quarn::ui::input
{

std::string cursor_check_ex(int& cursor)
{
    return platform().cursor_check_ex(cursor);
}

std::string key_check(int delay)
{
    return platform().key_check(delay);
}

void input_halt_input(int halt)
{
    platform().input_halt_input(halt);
}

snail::Key selection_key_from_index(int index)
{
    return platform().selection_key_from_index(index);
}

std::string key_short_name(snail::Key key)
{
    return platform().key_short_name(key);
}

void open_text_box(std::string& target)
{
    platform().open_text_box(target);
}

void close_text_box()
{
    platform().close_text_box();
}

const std::set<snail::Key>& keys_of_last_check()
{
    return platform().keys_of_last_check();
}

bool last_check_read_an_unbound_key()
{
    const auto& context = InputContext::for_menu();
    const int modifiers = context.modifiers_of_last_check();
    const auto& keys = keys_of_last_check();
    return std::any_of(keys.begin(), keys.end(), [&](snail::Key key) {
        return is_typed_key(key) && !context.gives_an_action(key, modifiers);
    });
}

void wait_key_pressed()
{
    platform().wait_key_pressed();
}

void forget_held_keys()
{
    snail::Input::instance().forget_pressed_keys();
}

void hold_back_held_keys()
{
    snail::Input::instance().hold_back_held_keys();
}

} // namespace quarn::ui::input
