#include "ui/ui_input.hpp"

#include "input/input_context.hpp"
#include "input/input_prompts.hpp"
#include "input/key_hints.hpp"
#include "input/key_names.hpp"
#include "input/list_input.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"
#include "ui/platform.hpp"

namespace quarn::ui
{

namespace
{

Platform* replacement_platform = nullptr;

} // namespace

std::string Platform::cursor_check_ex(int& cursor)
{
    return quarn::cursor_check_ex(cursor);
}

std::string Platform::key_check(int delay)
{
    return quarn::key_check(static_cast<KeyWaitDelay>(delay));
}

void Platform::input_halt_input(int halt)
{
    quarn::input_halt_input(static_cast<HaltInput>(halt));
}

snail::Key Platform::selection_key_from_index(int index)
{
    return keybind_selection_key_from_index(index);
}

std::string Platform::key_short_name(snail::Key key)
{
    return keybind_key_short_name(key, false);
}

void Platform::open_text_box(std::string& target)
{
    mesbox(target, true);
}

void Platform::close_text_box()
{
    onkey_0();
}

const std::set<snail::Key>& Platform::keys_of_last_check()
{
    return InputContext::for_menu().keys_of_last_check();
}

void Platform::wait_key_pressed()
{
    quarn::wait_key_pressed(true);
}

Platform& platform()
{
    static Platform sdl;
    return replacement_platform ? *replacement_platform : sdl;
}

void set_platform(Platform* replacement)
{
    replacement_platform = replacement;
}

} // namespace quarn::ui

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
