#include "ui/ui_input.hpp"

#include "input/input_context.hpp"
#include "input/input_prompts.hpp"
#include "input/key_hints.hpp"
#include "input/key_names.hpp"
#include "input/list_input.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"

namespace quarn::ui::input
{

std::function<std::string(int&)>& cursor_check_ex()
{
    static std::function<std::string(int&)> f = [](int& cursor) { return quarn::cursor_check_ex(cursor); };
    return f;
}

std::function<std::string(int)>& key_check()
{
    static std::function<std::string(int)> f = [](int delay) {
        return quarn::key_check(static_cast<KeyWaitDelay>(delay));
    };
    return f;
}

std::function<void(int)>& input_halt_input()
{
    static std::function<void(int)> f = [](int halt) { quarn::input_halt_input(static_cast<HaltInput>(halt)); };
    return f;
}

std::function<snail::Key(int)>& selection_key_from_index()
{
    static std::function<snail::Key(int)> f = [](int index) { return keybind_selection_key_from_index(index); };
    return f;
}

std::function<std::string(snail::Key)>& key_short_name()
{
    static std::function<std::string(snail::Key)> f = [](snail::Key key) { return keybind_key_short_name(key, false); };
    return f;
}

std::function<void(std::string&)>& open_text_box()
{
    static std::function<void(std::string&)> f = [](std::string& target) { mesbox(target, true); };
    return f;
}

std::function<void()>& close_text_box()
{
    static std::function<void()> f = [] { onkey_0(); };
    return f;
}

std::function<const std::set<snail::Key>&()>& keys_of_last_check()
{
    static std::function<const std::set<snail::Key>&()> f = []() -> const std::set<snail::Key>& {
        return InputContext::for_menu().keys_of_last_check();
    };
    return f;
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
