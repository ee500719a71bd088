#pragma once

// Interface pictures ("core.asset"): named rectangles of the off-screen
// buffers, optionally with a picture file loaded into the buffer.

#include <optional>
#include <string>

#include <boost/filesystem/path.hpp>

#include "database/base_database.hpp"

namespace quarn
{

/// When an asset's picture is loaded into its buffer.
enum class AssetLoadType : int
{
    /// Only when asked for, into the buffer as it is.
    none = 0,
    /// At start-up; the asset's buffer is made at the asset's size first.
    buffer = 1,
    /// When asked for; the buffer takes the picture's size.
    buffer_deferred = 2,
    /// At start-up, into the buffer as it is.
    startup = 3,
};

struct AssetData
{
    data::InstanceId id;
    /// The buffer: "item" 1, "map" 2, "interface" 3, "atx_background" 4,
    /// "character" 5, "background" 7, any other name 3.
    int window_id = 3;
    /// The first frame.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// Frames side by side and one above the other.
    int count_x = 1;
    int count_y = 1;
    std::optional<boost::filesystem::path> file;
    AssetLoadType load_type = AssetLoadType::none;
};

class AssetDB;

template <>
struct data::DatabaseTraits<AssetDB>
{
    using DataType = AssetData;
    static constexpr const char* type_id = "core.asset";
};

class AssetDB : public data::BaseDatabase<AssetDB>
{
public:
    static AssetData convert(const lua::ConfigTable& data, const std::string& id);
};

extern AssetDB the_asset_db;

} // namespace quarn

namespace quarn::lua
{
template <class T>
class EnumMap;

namespace LuaEnums
{
/// "none", "buffer", "buffer_deferred", "startup".
extern const EnumMap<AssetLoadType> AssetLoadTypeTable;
} // namespace LuaEnums
} // namespace quarn::lua
