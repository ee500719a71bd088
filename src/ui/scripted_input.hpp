#pragma once

// Scripted input for headless tests: a platform (ui/platform.hpp) that
// draws and plays sounds as the SDL one does, on SDL's dummy drivers, but
// plays the next frame of a script at every `await`, so menus, prompts,
// waits and the player's turn run through the real input path (key events
// into snail::Input, its held key set and modifier bits, typed text into
// the open text-input box, the input contexts) without a window, without
// sleeping, and on a clock that only the script advances. It is in use
// from its making to its end; `HeadlessPlatform` (ui/headless_platform.hpp)
// adds the record of drawing and sound.
//
//     ScriptedInput input;                  // in use until destroyed
//     input.hold({Key::down}, 4)            // Down held for 4 awaits
//          .idle()                          // 1 await with nothing held
//          .press(Key::key_a, {Key::shift}) // Shift+a for 1 await, then released for 1
//          .type("Quarn")                   // typed text, nothing held
//          .press(Key::enter)               // Enter: ends a text prompt
//          .call([&] { EXPECT_EQ(cs, 3); }) // runs at the next await
//          .press(Key::escape);
//     run_the_menu();
//     EXPECT_TRUE(input.finished());
//
// A frame holds exactly the keys given (others are released); the generic
// modifier keys (Key::shift, Key::ctrl, Key::alt, Key::gui) stand for their
// left keys. The clock starts at 1 ms and each await adds its `ms`;
// `timeGetTime` reads it. Once the script has run out, up to `idle_limit`
// more awaits pass with nothing held; the next one throws
// ScriptedInput::Exhausted, so a loop that never ends fails its test
// instead of hanging. `restart` begins a new script on the same platform.
// The action-level macro queue (keybind::macro_action_queue) stays
// available beside this.
//
// The media layer must be up (snail::Application::instance(); tests run on
// SDL's dummy drivers).

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>

#include "media/input.hpp"
#include "ui/sdl_platform.hpp"

namespace quarn
{

class ScriptedInput : public ui::SdlPlatform
{
public:
    class Exhausted : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit ScriptedInput(int idle_limit = 2000);
    ~ScriptedInput() override;

    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    /// Exactly `keys` held for `frames` awaits.
    ScriptedInput& hold(std::set<snail::Key> keys, int frames = 1);
    /// Nothing held for `frames` awaits.
    ScriptedInput& idle(int frames = 1);
    /// `key` with the modifier keys held for one await, then one await with
    /// nothing held.
    ScriptedInput& press(snail::Key key, std::initializer_list<snail::Key> modifiers = {});
    /// The text typed with nothing held, at most 31 bytes per await.
    ScriptedInput& type(const std::string& text);
    /// Runs `step` at the next await of the script, before that await's
    /// input; it takes no frame of its own.
    ScriptedInput& call(std::function<void()> step);
    /// A new script in place of what is left of this one: the keys held
    /// are let go, the frames played and the idle awaits are counted
    /// anew, and the clock runs on.
    ScriptedInput& restart(int idle_limit = 2000);

    /// Awaits played so far, the idle ones after the end included.
    int frames_played() const
    {
        return _frames_played;
    }
    /// Whether every frame of the script has been played.
    bool finished() const
    {
        return _frames.empty();
    }

    /// Plays the script's next frame into the input layer, takes the
    /// window's events and moves the clock on by `ms`.
    void await(int ms) override;
    std::uint32_t now() override
    {
        return _now;
    }

private:
    struct Frame
    {
        std::set<snail::Key> held;
        std::string text;
        std::vector<std::function<void()>> steps;
    };

    Frame& _new_frame();
    void _apply_held(const std::set<snail::Key>& keys);
    void _play_frame();
    // Lets go of the keys the script holds, as a script's end does.
    void _release_all();
    // Lets go of every key the input layer holds and forgets them and the
    // pending text.
    void _let_go();

    std::deque<Frame> _frames;
    std::vector<std::function<void()>> _pending_steps;
    std::set<snail::Key> _held;
    std::uint32_t _now = 1;
    int _frames_played = 0;
    int _idle_after_end = 0;
    int _idle_limit;
    ui::ScopedPlatform _in_use{*this};
};

} // namespace quarn
