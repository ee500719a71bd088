#pragma once

// Sounds and music by data id, as the interface plays them: `snd` plays a
// sound centred through the platform in use, `stop_music` stops the music.
// The SDL platform's sounds and music end in the mixer below: the fixed
// sound channels, the choice of a channel for every other sound and the
// volumes from the options. Failing sound files are logged and the game
// goes on. The game's own sounds (placed around the player, the ambience,
// the music of the current place) are game/audio/audio.hpp.

#include <optional>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>

namespace quarn
{

/// Starts the sound channels and loads the sounds of the fixed channels
/// (legacy ids 0 to 6). False when the channels cannot be started.
bool audio_init_sound();
/// Starts the music stream.
void audio_init_music();

/// Plays a sound centred. An unknown id is logged.
void snd(const std::string& id, bool loop = false, bool allow_duplicate = true);

/// Stops the music and resets the synthesiser with gm_on.mid.
void stop_music();

namespace audio_detail
{

/// What playing needs of a sound record.
struct Playable
{
    std::string id;
    int legacy_id = -1;
    boost::filesystem::path file;
    int volume = 128;
};

/// Degrees clockwise from straight up the map (0) for a sound dx, dy cells
/// from the player.
int sound_angle(int dx, int dy);

/// Mixer distance (0 near to 255 far) of a sound `cells` away: 255 times
/// the regularised lower incomplete gamma function P(7, cells).
int sound_distance(int cells);

/// The channel a sound plays on; a sound that needs one of the chosen
/// channels is loaded there. Nothing when the file cannot be loaded.
std::optional<int> choose_channel(const Playable& sound, bool loop, bool allow_duplicate);

void play_sound(const Playable& sound, int angle, int distance, bool loop, bool allow_duplicate);

// Where the SDL platform's sounds and music end (ui/sdl_platform.cpp): an
// unknown id or a file that cannot be played is logged and stays silent.

/// The sound by its id, at an angle and distance from the player.
void play_by_id(const std::string& id, int angle, int distance, bool loop, bool allow_duplicate);
/// The track by its id in place of the one playing, at the options' volume.
void start_music(const std::string& id, bool loop);
/// Stops the music and resets the synthesiser with gm_on.mid.
void reset_music();

/// The sound id last recorded for each one-shot channel 7 to 12.
extern std::vector<std::string> soundlist;
/// The weather ambience running.
extern std::optional<std::string> envwprev;
/// The music last started.
extern std::string musicprev;

/// The music lookups: by id, and a map's legacy music number to an id.
std::optional<Playable> find_music(const std::string& id);
std::optional<std::string> music_id_of_legacy_id(int legacy_id);
std::optional<Playable> find_sound(const std::string& id);

/// Sounds that own a fixed channel (legacy ids 0 to 6): the channel
/// number is the legacy id.
bool has_fixed_channel(int legacy_id);
/// Loads every sound whose legacy id is 0 to 6 into that channel.
void load_fixed_channel_sounds();

} // namespace audio_detail

} // namespace quarn
