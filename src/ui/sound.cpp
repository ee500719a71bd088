/*
 * Turns a sound or music id into playback: the record is looked up, a channel is chosen and
 * loaded, then position and volume are set before it plays. Interface calls go out through the
 * platform in use, and the SDL platform leads them back to the functions here. The list of ids per
 * one-shot channel lets a sound that is still playing be found again. The channels must be started
 * before sounds are loaded into them.
 */
#include "ui/sound.hpp"

#include <cmath>
#include <numbers>

#include <boost/math/special_functions/gamma.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "app/config_mirror.hpp"
#include "media/audio.hpp"
#include "media/sdl_error.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace audio_detail
{

std::vector<std::string> soundlist;
std::optional<std::string> envwprev;
std::string musicprev;

namespace
{

constexpr int first_one_shot_channel = 7;
constexpr int last_one_shot_channel = 12;
constexpr int loop_channel = 13;

// Channel 7 is entry 0 and channel 12 is entry 5; other channels have no entry. The list is grown
// first, so this also works before audio_init_sound() has filled it.
std::string& soundlist_entry(int channel)
{
    if (soundlist.size() < 6)
        soundlist.resize(6);
    return soundlist[static_cast<std::size_t>(channel - first_one_shot_channel)];
}

// Legacy ids 78, 79 and 80 have loop channels of their own and can sound together; other loops
// share 13, where a new one takes the place of the last.
int loop_channel_of(int legacy_id)
{
    switch (legacy_id)
    {
    case 78: return 14;
    case 79: return 15;
    case 80: return 16;
    default: return loop_channel;
    }
}

} // namespace

bool has_fixed_channel(int legacy_id)
{
    return legacy_id >= 0 && legacy_id <= 6;
}

int sound_angle(int dx, int dy)
{
    // atan2 gives 0 for right and, as y grows downwards, a quarter turn for down. Adding 90
    // degrees puts 0 at the top: right gives 90, down 180, left 270, and up 270 + 90 = 360, which
    // the remainder makes 0.
    const double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    const double turned = (a < 0 ? a + 2 * std::numbers::pi : a) + std::numbers::pi / 2;
    return static_cast<int>(turned * 180 / std::numbers::pi) % 360;
}

int sound_distance(int cells)
{
    if (cells <= 0)
        return 0;
    // P rises from 0 towards 1, so the result fits the mixer's 0 to 255. One cell gives 0.02, cut
    // to 0 and so played centred; 2 cells give 1 and 7 cells 140.
    return static_cast<int>(255 * boost::math::gamma_p(7.0, static_cast<double>(cells)));
}

std::optional<int> choose_channel(const Playable& sound, bool loop, bool allow_duplicate)
{
    int channel = sound.legacy_id;
    // No load here: load_fixed_channel_sounds() has already put the file on this channel.
    if (has_fixed_channel(channel))
        return channel;

    // Every other sound, the ones without a legacy id and id 7 among them,
    // takes a chosen channel and is loaded there.
    if (loop)
    {
        channel = loop_channel_of(sound.legacy_id);
    }
    else
    {
        bool found = false;
        if (!allow_duplicate)
        {
            for (int k = first_one_shot_channel; k <= last_one_shot_channel; ++k)
            {
                // An entry outlives its sound, so the id counts only while the channel is playing.
                if (snail::audio::sound::is_playing(k) && soundlist_entry(k) == sound.id)
                {
                    channel = k;
                    found = true;
                    break;
                }
            }
        }
        if (!found)
        {
            // Channel 7 is taken when all six are busy. Otherwise the loop runs on to the highest
            // free channel: with 8 and 10 free, the sound goes to 10.
            channel = first_one_shot_channel;
            for (int k = first_one_shot_channel; k <= last_one_shot_channel; ++k)
            {
                if (!snail::audio::sound::is_playing(k))
                {
                    soundlist_entry(k) = sound.id;
                    channel = k;
                }
            }
        }
    }

    try
    {
        snail::audio::sound::load(channel, sound.file);
    }
    catch (const snail::detail::SDLError& error)
    {
        // A broken sound file of a mod is named in the log and stays
        // silent; it does not end the game.
        log::error("audio") << "Cannot load sound file " << sound.file.string() << " for sound " << sound.id << ": "
                            << error.what();
        return std::nullopt;
    }
    return channel;
}

void play_sound(const Playable& sound, int angle, int distance, bool loop, bool allow_duplicate)
{
    const auto options = seams::audio_options();
    if (!options.sound)
        return;
    const auto channel = choose_channel(sound, loop, allow_duplicate);
    if (!channel)
        return;
    namespace mixer = snail::audio::sound;
    // The position belongs to the channel, not the sound, so it is set even for a centred one;
    // otherwise the place of an earlier sound would remain.
    if (distance != 0)
        mixer::set_position(*channel, static_cast<std::int16_t>(angle), static_cast<std::uint8_t>(distance));
    else
        mixer::set_position(*channel, 0, 0);
    // Multiplied before dividing to keep the integer precision: 5 * 128 / 8 is 80, while 5 / 8
    // alone would be 0.
    mixer::set_volume(*channel, options.sound_volume * sound.volume / 8);
    mixer::play(*channel, loop ? -1 : 1);
}

void play_by_id(const std::string& id, int angle, int distance, bool loop, bool allow_duplicate)
{
    const auto sound = find_sound(id);
    if (!sound)
    {
        log::error("audio") << "Cannot load sound " << id;
        return;
    }
    play_sound(*sound, angle, distance, loop, allow_duplicate);
}

void start_music(const std::string& id, bool loop)
{
    const auto music = find_music(id);
    // Returns before the stop, so an unknown id leaves the current track playing.
    if (!music)
        return;
    namespace mixer = snail::audio::music;
    // What stop_music() does, but for its reset tune: loading the track
    // frees that tune before any of it is heard, and the synthesizer that
    // the tune would start takes a few megabytes and a long time to set up.
    mixer::stop();
    // The old track is already stopped, so a file that fails leaves silence and a log entry.
    try
    {
        mixer::load(music->file);
        mixer::set_volume(seams::audio_options().music_volume * music->volume / 8);
        mixer::play(loop ? -1 : 1);
    }
    catch (const snail::detail::SDLError& error)
    {
        log::error("audio") << "Cannot play music " << id << " from " << music->file.string() << ": "
                            << error.what();
    }
}

void reset_music()
{
    namespace music = snail::audio::music;
    music::stop();
    const auto reset_file = filesystem::dirs::sound() / "gm_on.mid";
    try
    {
        music::load(reset_file);
        music::play(1);
    }
    catch (const snail::detail::SDLError& error)
    {
        log::error("audio") << "Cannot play " << reset_file.string() << ": " << error.what();
    }
}

} // namespace audio_detail


bool audio_init_sound()
{
    try
    {
        snail::audio::sound::init();
    }
    catch (const std::exception& error)
    {
        log::error("audio") << "Cannot start the sound channels: " << error.what();
        return false;
    }
    audio_detail::soundlist.assign(6, std::string{});
    // Needs the channels started above, as each file is loaded into one of them.
    audio_detail::load_fixed_channel_sounds();
    return true;
}

void audio_init_music()
{
    // Nothing is caught here, unlike in audio_init_sound(): an exception reaches the caller.
    snail::audio::music::init();
}

void snd(const std::string& id, bool loop, bool allow_duplicate)
{
    ui::platform().sound(id, loop, allow_duplicate);
}

void stop_music()
{
    ui::platform().stop_music();
}

} // namespace quarn
