#pragma once

// Music tracks ("core.music"): an audio file of a mod and its volume.

#include <string>

#include <boost/filesystem/path.hpp>

#include "database/base_database.hpp"

namespace quarn
{

struct MusicData
{
    data::InstanceId id;
    /// The number by which maps name their track; -1 when the definition
    /// gives none.
    int legacy_id = -1;
    boost::filesystem::path file;
    /// 0 to 128, scaled by the music volume option over 8.
    int volume = 128;
};

class MusicDB;

template <>
struct data::DatabaseTraits<MusicDB>
{
    using DataType = MusicData;
    static constexpr const char* type_id = "core.music";
};

class MusicDB : public data::BaseDatabaseWithLegacyIdTable<MusicDB>
{
public:
    static MusicData convert(const lua::ConfigTable& data, const std::string& id);
};

extern MusicDB the_music_db;

} // namespace quarn
