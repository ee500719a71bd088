#pragma once

// The platform in use with its waits taken over: key events at set times of
// a clock of its own, which each wait moves on by the sleep the game's frame
// pacer gives it and `work` ms of drawing after it. The events reach the
// real input layer (the window's event pump), as the window's would. In use
// while it lives; the keys it held are let go at the end.

#include <cstdint>
#include <deque>
#include <optional>
#include <set>

#include <SDL.h>

#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/input.hpp"
#include "media/media_support.hpp"
#include "support/forwarding_platform.hpp"
#include "ui/platform.hpp"

namespace quarn_test
{

class TimedKeys : public ForwardingPlatform
{
public:
    explicit TimedKeys(std::uint32_t work)
        : ForwardingPlatform(quarn::ui::platform())
        , _work(work)
    {
        quarn::snail::Application::instance();
        quarn::snail::Input::instance().forget_pressed_keys();
    }
    ~TimedKeys() override
    {
        _in_use.reset();
        auto& input = quarn::snail::Input::instance();
        for (const auto code : _codes)
            input._handle_event(key_event(code, false));
        input._update();
        input._update();
        input.forget_pressed_keys();
    }
    TimedKeys(const TimedKeys&) = delete;
    TimedKeys& operator=(const TimedKeys&) = delete;

    /// Thrown by the first wait at or after the end set with `end_at`.
    struct Over
    {
    };
    void end_at(std::uint32_t time)
    {
        _end = time;
    }

    /// The key goes down at `from` and up `ms` later.
    void hold(SDL_Keycode code, std::uint32_t from, std::uint32_t ms)
    {
        _codes.insert(code);
        add({from, key_event(code, true)});
        add({from + ms, key_event(code, false)});
    }

    std::uint32_t now() override
    {
        return _now;
    }
    // What arrived since the last pump is in the queue when the next one
    // begins.
    void await(int ms) override
    {
        if (_end && _now >= *_end)
            throw Over{};
        while (!_events.empty() && _events.front().at <= _now)
        {
            quarn::snail::Input::instance()._handle_event(_events.front().event);
            _events.pop_front();
        }
        quarn::snail::hsp::pump_events();
        _now += _pacer.sleep_time(_now, ms) + _work;
    }

private:
    struct Timed
    {
        std::uint32_t at;
        SDL_KeyboardEvent event;
    };

    void add(const Timed& timed)
    {
        auto at = _events.begin();
        while (at != _events.end() && at->at <= timed.at)
            ++at;
        _events.insert(at, timed);
    }

    std::uint32_t _work;
    std::uint32_t _now = 1;
    std::optional<std::uint32_t> _end;
    quarn::snail::FramePacer _pacer;
    std::deque<Timed> _events;
    std::set<SDL_Keycode> _codes;
    std::optional<quarn::ui::ScopedPlatform> _in_use{std::in_place, *this};
};

} // namespace quarn_test
