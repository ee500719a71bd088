#include "game/audio.hpp"

// The sound and music records, as the sound choice reads them.

namespace quarn::audio_detail
{

std::optional<Playable> find_sound(const std::string&)
{
    return std::nullopt;
}

std::optional<Playable> find_music(const std::string&)
{
    return std::nullopt;
}

std::optional<std::string> music_id_of_legacy_id(int)
{
    return std::nullopt;
}

void load_fixed_channel_sounds()
{
}

} // namespace quarn::audio_detail
