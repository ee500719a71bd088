#pragma once

// The machine the game runs on, as the game sees it: one seam with an SDL
// implementation and headless ones for tests.
//
// - Drawing, the interface sounds, presenting a frame and the waits go
//   through the screen canvas (`ui::canvas()`, ui/canvas.hpp): the
//   `ScreenCanvas` draws with SDL; tests record every call
//   (`ui::set_canvas`).
// - The clock and the waits of the media layer (`await`, `timeGetTime`)
//   follow the await driver (media/hsp.hpp): real time with SDL, the
//   virtual clock of `ScriptedInput` in tests, which also plays key events
//   into the real input path.
// - What the menus and prompts read of the keyboard (`ui::input::*`,
//   ui/ui_input.hpp) goes through `Platform` below: the SDL input layer in
//   the game, a scripted queue of actions in tests that draw without it.
//
// Game code does not see which one runs: it calls `snd()`, `redraw()`,
// `await()`, `yes_no()`, `ui::input::key_check()` and the like.

#include <set>
#include <string>

namespace quarn::snail
{
enum class Key : int;
}

namespace quarn::ui
{

/// The input half of the platform; every member's default reads the SDL
/// input layer (the menu input context, the key bindings, the text box).
class Platform
{
public:
    virtual ~Platform() = default;

    virtual std::string cursor_check_ex(int& cursor);
    virtual std::string key_check(int delay);
    virtual void input_halt_input(int halt);
    virtual snail::Key selection_key_from_index(int index);
    virtual std::string key_short_name(snail::Key key);
    virtual void open_text_box(std::string& target);
    virtual void close_text_box();
    virtual const std::set<snail::Key>& keys_of_last_check();
    virtual void wait_key_pressed();
};

/// The platform in use: the SDL one unless a test set another.
Platform& platform();

/// Puts `replacement` in place of the platform (null restores SDL's); the
/// caller keeps it alive while it is set.
void set_platform(Platform* replacement);

} // namespace quarn::ui
