/*
 * Converts a "core.music" definition into a MusicData record and defines the global music
 * database. The audio file is checked during conversion, so a missing one shows at start-up and
 * not when the track is played.
 */
#include "database/music_db.hpp"

#include "database/base_database_impl.hpp"
#include "database/picture_source.hpp"

namespace quarn
{

template class data::BaseDatabase<MusicDB>;
template class data::BaseDatabaseWithLegacyIdTable<MusicDB>;

MusicDB the_music_db;

MusicData MusicDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    const int legacy_id = data.optional_or<int>("legacy_id", -1);
    const auto file = data.required<std::string>("file");
    // A track without a volume gets 128, the top of the range.
    const int volume = data.optional_or<int>("volume", 128);
    return MusicData{data::InstanceId{id}, legacy_id, data::resolve_existing_file(file, id, "Music"), volume};
}

} // namespace quarn
