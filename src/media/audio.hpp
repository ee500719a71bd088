#pragma once

#include <cstdint>

namespace boost::filesystem
{
class path;
}

// Sound effects on the 17 mixer channels, each channel holding one loaded
// sound, and one piece of music on the mixer's music stream. Volumes are
// 0 to 128.
namespace quarn::snail::audio
{
inline constexpr int channel_count = 17;

namespace sound
{
// Allocates the channels; the loaded sounds are freed at program end.
void init();

// Replaces the channel's sound. A file that cannot be decoded raises
// SDLError and leaves the channel empty.
void load(int channel, const boost::filesystem::path& path);

// `times` 0 plays nothing, -1 loops until stopped, n plays n times. Returns
// the mixer's result.
int play(int channel, int times);

void stop(int channel);

// 0 when the channel holds no sound.
int get_volume(int channel);

// Belongs to the loaded sound: set it after `load`.
void set_volume(int channel, int volume);

// Angle in degrees (0 in front, 90 to the right), distance 0 near to 255 far.
void set_position(int channel, std::int16_t angle, std::uint8_t distance);

bool is_playing(int channel);
} // namespace sound

namespace music
{
// The loaded music is freed at program end.
void init();

// Replaces the loaded music. A file that cannot be decoded raises SDLError
// and leaves no music loaded.
void load(const boost::filesystem::path& path);

// -1 loops, n plays n times. Raises SDLError without loaded music.
void play(int times);

// Halts the music stream and frees the loaded music.
void stop();

int get_volume();
void set_volume(int volume);

bool is_loaded();
} // namespace music
} // namespace quarn::snail::audio
