/*
 * Converts a Lua config table into a SoundData record and defines the sound database object.
 */
#include "database/sound_db.hpp"

#include "database/base_database_impl.hpp"
#include "database/picture_source.hpp"

namespace quarn
{

template class data::BaseDatabase<SoundDB>;
template class data::BaseDatabaseWithLegacyIdTable<SoundDB>;

SoundDB the_sound_db;

SoundData SoundDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    const int legacy_id = data.optional_or<int>("legacy_id", -1);
    // The path has no fallback, unlike the two numbers: without legacy_id the record gets -1,
    // without volume 128.
    const auto file = data.required<std::string>("file");
    const int volume = data.optional_or<int>("volume", 128);
    return SoundData{data::InstanceId{id}, legacy_id, data::resolve_existing_file(file, id, "Sound"), volume};
}

} // namespace quarn
