#pragma once

#include "media/application.hpp"
#include "media/audio.hpp"

namespace quarn_test
{
// Starts the mixer channels and the music stream once per process: starting
// them again would drop the sounds already loaded.
inline void start_audio_once()
{
    quarn::snail::Application::instance();
    static const bool started = [] {
        quarn::snail::audio::sound::init();
        quarn::snail::audio::music::init();
        return true;
    }();
    (void)started;
}
} // namespace quarn_test
