#pragma once

// The sounds the game plays while it lives, as the mixer plays them: each id
// the test names is a sound record over a short file of a temporary folder,
// and `heard()` lists the ids of the one-shot channels still playing, in
// the order they began: the game gives each sound the last free channel,
// and the test's sounds last three seconds. The game's `snd` runs unchanged: the sound options are on,
// the channels started. Ids the test does not name stay unknown to the game
// (logged, silent), as they would be without the core mod.

#include <initializer_list>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "audio/audio_support.hpp"
#include "config/config.hpp"
#include "database/sound_db.hpp"
#include "game/audio/audio.hpp"
#include "media/audio.hpp"
#include "media/media_support.hpp"

namespace quarn_test
{

class HeardSounds
{
public:
    explicit HeardSounds(std::initializer_list<std::string> ids)
        : _ids(ids)
    {
        start_audio_once();
        write_wav(_dir.path() / "heard.wav", 3000);
        for (const auto& id : _ids)
        {
            const quarn::data::InstanceId key{id};
            quarn::the_sound_db.storage.insert_or_assign(key, quarn::SoundData{key, -1, _dir.path() / "heard.wav", 128});
        }
        quarn::audio_detail::soundlist.assign(6, std::string{});
        _saved_sound = quarn::g_config.screen_sound;
        _saved_volume = quarn::g_config.sound_volume;
        quarn::g_config.screen_sound = true;
        quarn::g_config.sound_volume = 8;
    }

    ~HeardSounds()
    {
        Mix_HaltChannel(-1);
        for (const auto& id : _ids)
            quarn::the_sound_db.storage.erase(quarn::data::InstanceId{id});
        quarn::audio_detail::soundlist.assign(6, std::string{});
        quarn::g_config.screen_sound = _saved_sound;
        quarn::g_config.sound_volume = _saved_volume;
    }

    HeardSounds(const HeardSounds&) = delete;
    HeardSounds& operator=(const HeardSounds&) = delete;

    /// The ids on the one-shot channels 12 down to 7 that are playing.
    std::vector<std::string> heard() const
    {
        std::vector<std::string> ids;
        const auto& list = quarn::audio_detail::soundlist;
        for (int channel = 12; channel >= 7; --channel)
        {
            const auto i = static_cast<std::size_t>(channel - 7);
            if (i < list.size() && !list[i].empty() && quarn::snail::audio::sound::is_playing(channel))
                ids.push_back(list[i]);
        }
        return ids;
    }

    /// Stops every channel, so that the next sound is the only one heard.
    void forget()
    {
        Mix_HaltChannel(-1);
    }

private:
    TempDir _dir;
    std::vector<std::string> _ids;
    bool _saved_sound = true;
    int _saved_volume = 8;
};

} // namespace quarn_test
