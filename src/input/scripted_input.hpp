#pragma once

// Scripted input for headless tests: every `await` of the game plays the
// next frame of a script, so menus, prompts, waits and the player's turn
// run through the real input path (key events into snail::Input, its held
// key set and modifier bits, typed text into the open text-input box, the
// input contexts) without a window, without sleeping, and on a clock that
// only the script advances.
//
//     ScriptedInput input;                  // installed until destroyed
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
// snail::hsp::timeGetTime reads it. Once the script has run out, up to
// `idle_limit` more awaits pass with nothing held; the next one throws
// ScriptedInput::Exhausted, so a loop that never ends fails its test
// instead of hanging. The action-level macro queue
// (keybind::macro_action_queue) stays available beside this.
//
// The media layer must be up (snail::Application::instance(); tests run on
// SDL's dummy drivers). Only one ScriptedInput may live at a time.

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>

#include "media/hsp.hpp"
#include "media/input.hpp"

namespace quarn
{

class ScriptedInput : public snail::hsp::AwaitDriver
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

    std::uint32_t now() const override
    {
        return _now;
    }

    void before_await(int ms) override;
    void after_await(int ms) override;

private:
    struct Frame
    {
        std::set<snail::Key> held;
        std::string text;
        std::vector<std::function<void()>> steps;
    };

    Frame& _new_frame();
    void _apply_held(const std::set<snail::Key>& keys);

    std::deque<Frame> _frames;
    std::vector<std::function<void()>> _pending_steps;
    std::set<snail::Key> _held;
    std::uint32_t _now = 1;
    int _frames_played = 0;
    int _idle_after_end = 0;
    int _idle_limit;
};

} // namespace quarn
