#pragma once

// Sound effects ("core.sound"): an audio file of a mod and its volume.

#include <string>

#include <boost/filesystem/path.hpp>

#include "database/base_database.hpp"

namespace quarn
{

struct SoundData
{
    data::InstanceId id;
    /// 0 to 6 own the fixed channels; -1 when the definition gives none.
    int legacy_id = -1;
    boost::filesystem::path file;
    /// 0 to 128, scaled by the sound volume option over 8.
    int volume = 128;
};

class SoundDB;

template <>
struct data::DatabaseTraits<SoundDB>
{
    using DataType = SoundData;
    static constexpr const char* type_id = "core.sound";
};

class SoundDB : public data::BaseDatabaseWithLegacyIdTable<SoundDB>
{
public:
    static SoundData convert(const lua::ConfigTable& data, const std::string& id);
};

extern SoundDB the_sound_db;

} // namespace quarn
