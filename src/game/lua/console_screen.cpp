// The console on screen: its size from the font and the window, its input
// loop over the text-input box, and its drawing over the HUD.

#include <exception>

#include "app/log.hpp"
#include "config/config.hpp"
#include "game/state/variables.hpp"
#include "ui/input_prompts.hpp"
#include "game/lua/console_screen.hpp"
#include "lua_env/console.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"
#include "lua_env/lua_env.hpp"
#include "ui/platform.hpp"
#include "game/screen/hud.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/ui_input.hpp"

namespace quarn::lua
{

namespace
{

ConsoleKey console_read_key()
{
    using snail::Key;
    auto& input = snail::Input::instance();
    input.note_look();
    const int step = g_config.input_key_wait;
    const bool ctrl = input.is_modifier_pressed(snail::ModKey::ctrl);
    const auto pressed = [&](Key key) { return input.is_pressed(key, step); };

    if (input.is_pressed(Key::escape) || (ctrl && pressed(Key::key_d)))
        return ConsoleKey::close;
    if (pressed(Key::up) || (ctrl && pressed(Key::key_p)))
        return ConsoleKey::history_prev;
    if (pressed(Key::down) || (ctrl && pressed(Key::key_n)))
        return ConsoleKey::history_next;
    if (pressed(Key::pageup))
        return ConsoleKey::page_up;
    if (pressed(Key::pagedown))
        return ConsoleKey::page_down;
    if (ctrl && pressed(Key::key_c))
        return ConsoleKey::interrupt;
    // Enter acts once per press and then at the key-repeat step, like the
    // other keys: a press of a tenth of a second ends one line, not three.
    if (pressed(Key::enter) || pressed(Key::keypad_enter))
        return ConsoleKey::enter;
    return ConsoleKey::none;
}

std::string console_without_line_breaks(const std::string& text)
{
    std::string line;
    for (const char byte : text)
    {
        if (byte != '\n' && byte != '\r')
            line.push_back(byte);
    }
    return line;
}

} // namespace



void console_init_constants(Console& console)
{
    const auto [measured_width, measured_height] = ui::platform().text_size("a");
    const bool measured = measured_width != 0;
    console.set_constants(
        measured ? measured_width : 10,
        measured ? measured_height : 14,
        windoww,
        static_cast<int>(windowh * 0.8));
    console.call_shell_guarded("welcome");
}



bool console_input_frame(Console& console, ConsoleKey key)
{
    console.call_shell_guarded("prompt");
    switch (key)
    {
    case ConsoleKey::close: return false;
    case ConsoleKey::history_prev: console.call_shell_guarded("history_prev"); break;
    case ConsoleKey::history_next: console.call_shell_guarded("history_next"); break;
    case ConsoleKey::page_up: console.term.scroll_back(); break;
    case ConsoleKey::page_down: console.term.scroll_forward(); break;
    case ConsoleKey::interrupt: console.call_shell_guarded("interrupt"); break;
    case ConsoleKey::enter:
        // What was typed in the frame of the Enter key reaches the shell
        // first, so no letter of the line is lost.
        console.call_shell_guarded("send_input", console_without_line_breaks(console.input));
        console.call_shell_guarded("enter");
        // The player's view is recomputed, and held keys are ignored by the
        // game until they are let go.
        update_slight();
        ui::input::input_halt_input(0);
        break;
    case ConsoleKey::none:
        console.call_shell_guarded("send_input", console_without_line_breaks(console.input));
        break;
    }
    return true;
}



void console_grab_input(Console& console)
{
    console.is_open = true;
    console.input.clear();
    mesbox(console.input, true);

    for (int frame = 0;; ++frame)
    {
        if (!console_input_frame(console, console_read_key()))
            break;
        if (g_config.screen_refresh > 0 && frame % g_config.screen_refresh == 0)
        {
            ++scrturn;
            ui_render_from_screensync();
        }
        if (frame % 30 == 0)
            console.cursor_visible = !console.cursor_visible;
        await(g_config.general_wait);
    }

    onkey_0();
    console.is_open = false;
    // The key that closed the console was the console's: the map reads its
    // keys next and must not see it (a tapped Escape would ask to quit).
    ui::input::input_halt_input(0);
}



void console_draw(Console& console)
{
    if (!console.is_open)
        return;
    auto& canvas = ui::platform();
    canvas.gmode(2, 255);
    canvas.boxf(0, 0, console.width, console.height, {17, 17, 65, 192});
    canvas.font(en ? 12 : 14, 0);

    const auto shown = console.term.lines_display();
    for (std::size_t i = 0; i < shown.size(); ++i)
        canvas.mes(4, static_cast<int>(i) * console.char_height, shown[i], {255, 255, 255, 255});

    const auto& term = console.term;
    if (console.cursor_visible && term.cursor_row >= term.view_start && term.cursor_row < term.view_start + term.rows)
    {
        const int x = 4 + console.char_width * static_cast<int>(term.cursor_col);
        const int y = static_cast<int>(term.cursor_row - term.view_start) * console.char_height;
        canvas.boxf(x + 1, y + 1, console.char_width - 2, console.char_height - 2, {191, 191, 191, 255});
    }
}

} // namespace quarn::lua
