#pragma once

// A clock for the media layer's waits that runs only when the game waits:
// each await moves it on by the wait asked for, at once. Start-up's loading
// screen draws its frames on it without the test sleeping through them.

#include <cstdint>

#include "media/hsp.hpp"

namespace quarn::testing
{

struct FrameClock : snail::hsp::AwaitDriver
{
    std::uint32_t ms = 0;

    void before_await(int) override
    {
    }

    void after_await(int wait) override
    {
        ms += static_cast<std::uint32_t>(wait);
    }

    std::uint32_t now() const override
    {
        return ms;
    }
};

} // namespace quarn::testing
