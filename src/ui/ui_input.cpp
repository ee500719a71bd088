/*
 * Passes the input requests of menus and prompts on to the platform in use, while the two calls
 * about held keys at the end go straight to the single `snail::Input` instance and bypass it.
 */
#include "ui/ui_input.hpp"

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

// Passes the platform's set on by reference, without a copy of its own.
const std::set<snail::Key>& keys_of_last_check()
{
    return platform().keys_of_last_check();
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
