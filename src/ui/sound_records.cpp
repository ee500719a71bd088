/*
 * Looks up sound and music records and copies out the few fields that playback needs. Unknown ids
 * give an empty result, which the callers handle. The sounds with a fixed channel are loaded in
 * one pass at start-up, so that choosing their channel later needs no load.
 */
#include "app/log.hpp"
#include "database/music_db.hpp"
#include "database/sound_db.hpp"
#include "ui/sound.hpp"
#include "media/audio.hpp"
#include "media/sdl_error.hpp"

// The sound and music records, as the sound choice reads them.

namespace quarn::audio_detail
{

namespace
{
// One template serves both record types, as they share these four fields. The order must match the
// members of Playable.
template <typename Record>
Playable playable(const Record& record)
{
    return Playable{record.id.get(), record.legacy_id, record.file, record.volume};
}
} // namespace

std::optional<Playable> find_sound(const std::string& id)
{
    if (const auto* record = the_sound_db[data::InstanceId{id}])
        return playable(*record);
    return std::nullopt;
}

std::optional<Playable> find_music(const std::string& id)
{
    if (const auto* record = the_music_db[data::InstanceId{id}])
        return playable(*record);
    return std::nullopt;
}

std::optional<std::string> music_id_of_legacy_id(int legacy_id)
{
    // Indexed by the legacy number here, where the lookups above use the data id.
    if (const auto* record = the_music_db[legacy_id])
        return record->id.get();
    return std::nullopt;
}

void load_fixed_channel_sounds()
{
    for (const auto& [id, record] : the_sound_db.storage)
    {
        if (!has_fixed_channel(record.legacy_id))
            continue;
        // The try is inside the loop, so one broken file is logged and the remaining sounds still
        // load.
        try
        {
            snail::audio::sound::load(record.legacy_id, record.file);
        }
        catch (const snail::detail::SDLError& error)
        {
            log::error("audio") << "Cannot load sound file " << record.file.string() << " for sound " << id << ": "
                                << error.what();
        }
    }
}

} // namespace quarn::audio_detail
