#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ui/sound.hpp"

// The game's sounds and music: sounds placed by their map cell around the
// player, the sounds of kills, pick-ups and steps, the weather and place
// ambience and the music of the current place. The mixer and the centred
// sounds are the interface's (ui/sound.hpp).

namespace quarn
{

struct Position;

/// Plays a sound placed by its map cell relative to the player.
void snd_at(const std::string& id, const Position& position, bool loop = false, bool allow_duplicate = true);

/// The attack sound of an element id, if it has one.
std::optional<std::string> sound_id_for_element(int element);

void sound_kill(const Position& position);
void sound_pick_up();
void sound_footstep(int n);
void sound_footstep2(int n);

/// Brings the weather and place ambience in line with the current map.
void sound_play_environmental();

/// Refreshes the ambience, then starts the track unless it already plays.
/// `loop` repeats it forever; false plays it once.
void play_music(const std::string& id, bool loop = true);
/// So that a literal id never picks the form without an id.
void play_music(const char* id, bool loop = true);
/// The music of the current place.
void play_music(bool loop = true);

/// The track of the current place; in a field the track already playing.
std::string get_default_music();

namespace audio_detail
{

/// Angle and distance of a sound at `position` as the player hears it:
/// (0, 0) without stereo sound or without a living player.
std::pair<int, int> sound_placement(const Position& position);

} // namespace audio_detail

} // namespace quarn
