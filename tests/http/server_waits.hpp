#pragma once

// A platform for tests whose game code waits on the loopback server (a
// fetch of the community feed): every wait sleeps as long as it asks for,
// so that the server's reply arrives while the game waits and the clock
// never runs ahead of real time, and the test moves the clock on at will
// (past a rate limit's five minutes) with `advance`. `Base` is the platform
// it builds on, a headless one; it is in use while it lives.
//
//     ServerWaits<HeadlessPlatform> screen;
//     net_send_chat("hello");
//     screen.advance(5min);

#include <chrono>
#include <cstdint>
#include <thread>

namespace quarn::testing
{

template <typename Base>
class ServerWaits : public Base
{
public:
    using Base::Base;

    void await(int ms) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds{ms > 0 ? ms : 0});
        Base::await(ms);
    }

    std::uint32_t now() override
    {
        return Base::now() + _ahead;
    }

    /// Moves the clock on by `span` at once.
    void advance(std::chrono::milliseconds span)
    {
        _ahead += static_cast<std::uint32_t>(span.count());
    }

private:
    std::uint32_t _ahead = 0;
};

} // namespace quarn::testing
