#pragma once

// The chip records: map tiles ("core.map_chip"), item pictures
// ("core.item_chip") and character pictures ("core.chara_chip"). Their
// databases live only during data initialisation, which hands them to the
// drawing layer's chip tables.

#include <optional>
#include <string>

#include <boost/filesystem/path.hpp>

#include "database/base_database.hpp"
#include "database/map_chip.hpp"
#include "database/chip.hpp"

namespace quarn
{

struct ItemChipData
{
    data::InstanceId id;
    /// -1 when the definition gives none.
    int legacy_id = -1;
    /// One tile wide (or `animation` tiles), one or (tall) two tiles high.
    Extent rect;
    ItemChip chip;
    std::optional<boost::filesystem::path> filepath;
};

struct CharaChipData
{
    data::InstanceId id;
    int legacy_id = -1;
    /// One tile wide, one or (tall) two tiles high.
    Extent rect;
    CharaChip chip;
    std::optional<boost::filesystem::path> filepath;
};

class MapChipDB;
class ItemChipDB;
class CharaChipDB;

template <>
struct data::DatabaseTraits<MapChipDB>
{
    using DataType = MapChip;
    static constexpr const char* type_id = "core.map_chip";
};

template <>
struct data::DatabaseTraits<ItemChipDB>
{
    using DataType = ItemChipData;
    static constexpr const char* type_id = "core.item_chip";
};

template <>
struct data::DatabaseTraits<CharaChipDB>
{
    using DataType = CharaChipData;
    static constexpr const char* type_id = "core.chara_chip";
};

class MapChipDB : public data::BaseDatabaseWithLegacyIdTable<MapChipDB>
{
public:
    static MapChip convert(const lua::ConfigTable& data, const std::string& id);
};

class ItemChipDB : public data::BaseDatabaseWithLegacyIdTable<ItemChipDB>
{
public:
    static ItemChipData convert(const lua::ConfigTable& data, const std::string& id);
};

class CharaChipDB : public data::BaseDatabaseWithLegacyIdTable<CharaChipDB>
{
public:
    static CharaChipData convert(const lua::ConfigTable& data, const std::string& id);
};

} // namespace quarn
