#pragma once

// The game's platform on a clock that runs only when the game waits: each
// await takes the window's events and moves the clock on by the wait asked
// for, at once. Start-up's loading screen draws its frames on it without
// the test sleeping through them. In use while it lives.

#include <cstdint>

#include "media/hsp.hpp"
#include "ui/platform.hpp"
#include "ui/sdl_platform.hpp"

namespace quarn::testing
{

struct FrameClock : ui::SdlPlatform
{
    std::uint32_t ms = 0;

    void await(int wait) override
    {
        snail::hsp::pump_events();
        ms += static_cast<std::uint32_t>(wait);
    }

    std::uint32_t now() override
    {
        return ms;
    }

private:
    ui::ScopedPlatform _in_use{*this};
};

} // namespace quarn::testing
