#pragma once

// The screen tests' platforms: the headless platform (a record of every
// drawing call with its arguments, the scripted keys and their clock) with,
// unless a test keeps the real input path, a scripted queue of input
// actions in place of what the menus read; and a list input of a test's
// own over the platform in use. Each is in use for the lifetime of its
// object.

#include "app/position.hpp"
#include "ui/list_action.hpp"
#include <deque>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/state/variables.hpp"
#include "media/input.hpp"
#include "support/forwarding_platform.hpp"
#include "ui/headless_platform.hpp"
#include "ui/platform.hpp"

namespace quarn_test
{

using quarn::ui::colour_text;

/// One pass of input: the action, and the keys held while it is read.
struct Step
{
    std::string action;
    std::set<quarn::snail::Key> held{};
};

/// Thrown when a screen asks for more input than the script holds.
struct ScriptExhausted : std::runtime_error
{
    ScriptExhausted()
        : std::runtime_error("the input script is exhausted")
    {
    }
};

/// The platform in use but for its list input, which `pass` answers; in
/// use while it lives.
class ListPass : public ForwardingPlatform
{
public:
    explicit ListPass(std::function<std::string(int&)> pass)
        : ForwardingPlatform(quarn::ui::platform())
        , _pass(std::move(pass))
    {
    }

    ListPass(const ListPass&) = delete;
    ListPass& operator=(const ListPass&) = delete;

    /// The platform that was in use before.
    quarn::ui::Platform& previous()
    {
        return inner();
    }

    std::string cursor_check_ex(int& cursor) override
    {
        return _pass(cursor);
    }

private:
    std::function<std::string(int&)> _pass;
    quarn::ui::ScopedPlatform _in_use{*this};
};

/// The headless platform with, unless told to keep the real input path, a
/// scripted queue of actions as what the menus and prompts read; in use
/// while it lives.
class ScreenFixture : public quarn::ui::HeadlessPlatform
{
public:
    enum class Input
    {
        scripted_queue,
        real,
    };

    std::deque<Step> script;
    std::vector<int> halts;
    std::string* text_box = nullptr;
    int text_box_closed = 0;
    /// Text typed into the open text box, one piece per wait; a wait with
    /// nothing left to type ends the test.
    std::deque<std::string> typing;
    /// Runs as each step is read: a test looks at the game at the points
    /// where its script stops.
    std::function<void()> on_read;
    /// Runs at every wait, before the wait's frame of keys.
    std::function<void()> on_await;

    explicit ScreenFixture(Input input = Input::scripted_queue, int idle_limit = 2000)
        : HeadlessPlatform(idle_limit)
        , _queue(input == Input::scripted_queue)
    {
    }

    ~ScreenFixture() override
    {
        quarn::snail::Input::instance().pressed_keys().clear();
    }

    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    void push(std::initializer_list<std::string> actions)
    {
        for (const auto& a : actions)
            script.push_back(Step{a});
    }

    void await(int ms) override
    {
        if (_queue && text_box)
        {
            if (typing.empty())
                throw ScriptExhausted{};
            *text_box += typing.front();
            typing.pop_front();
        }
        if (on_await)
            on_await();
        HeadlessPlatform::await(ms);
    }

    // The list handling of one pass of menu input: up and down move `cs`
    // with wrap-around, "enter" chooses `cs`, "select_N" row N - 1.
    std::string cursor_check_ex(int& cursor) override
    {
        if (!_queue)
            return HeadlessPlatform::cursor_check_ex(cursor);
        return quarn::testing::apply_list_action(next().action, cursor);
    }
    std::string key_check(int delay) override
    {
        if (!_queue)
            return HeadlessPlatform::key_check(delay);
        return next().action;
    }
    void input_halt_input(int h) override
    {
        if (!_queue)
            return HeadlessPlatform::input_halt_input(h);
        halts.push_back(h);
    }
    const std::set<quarn::snail::Key>& keys_of_last_check() override
    {
        if (!_queue)
            return HeadlessPlatform::keys_of_last_check();
        return last_keys;
    }
    // Selection keys a, b, c ... named by their letter.
    quarn::snail::Key selection_key_from_index(int index) override
    {
        if (!_queue)
            return HeadlessPlatform::selection_key_from_index(index);
        return index < 19 ? static_cast<quarn::snail::Key>(static_cast<int>(quarn::snail::Key::key_a) + index)
                          : quarn::snail::Key::none;
    }
    std::string key_short_name(quarn::snail::Key key) override
    {
        if (!_queue)
            return HeadlessPlatform::key_short_name(key);
        const int n = static_cast<int>(key) - static_cast<int>(quarn::snail::Key::key_a);
        return n >= 0 && n < 26 ? std::string(1, static_cast<char>('a' + n)) : std::string{};
    }
    void open_text_box(std::string& target) override
    {
        if (!_queue)
            return HeadlessPlatform::open_text_box(target);
        text_box = &target;
    }
    void close_text_box() override
    {
        if (!_queue)
            return HeadlessPlatform::close_text_box();
        ++text_box_closed;
        text_box = nullptr;
    }

private:
    Step next()
    {
        if (script.empty())
            throw ScriptExhausted{};
        if (on_read)
            on_read();
        Step step = script.front();
        script.pop_front();
        quarn::snail::Input::instance().pressed_keys() = step.held;
        last_keys = step.held;
        return step;
    }

    bool _queue;
    std::set<quarn::snail::Key> last_keys;
};

} // namespace quarn_test
