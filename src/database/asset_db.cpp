#include "database/asset_db.hpp"

#include <unordered_map>

#include "database/base_database_impl.hpp"
#include "lua_env/config_table.hpp"
#include "lua_env/enums.hpp"
#include "lua_env/mod_manager.hpp"

namespace quarn
{

template class data::BaseDatabase<AssetDB>;

namespace
{
// The buffers an asset's "source" may name.
const std::unordered_map<std::string, int> window_id_table{
    {"item", 1},
    {"map", 2},
    {"interface", 3},
    {"atx_background", 4},
    {"character", 5},
    // The open book of the scene menu, drawn together with "g1" of the
    // background buffer, so it has a buffer of its own.
    {"book", 6},
    {"background", 7},
};
} // namespace

} // namespace quarn

namespace quarn::lua::LuaEnums
{
const EnumMap<AssetLoadType> AssetLoadTypeTable{
    "AssetLoadType",
    {
        {"none", AssetLoadType::none},
        {"buffer", AssetLoadType::buffer},
        {"buffer_deferred", AssetLoadType::buffer_deferred},
        {"startup", AssetLoadType::startup},
    }};
} // namespace quarn::lua::LuaEnums

namespace quarn
{

AssetDB the_asset_db;

AssetData AssetDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    const auto source = data.required<std::string>("source");
    const int x = data.required<int>("x");
    const int y = data.required<int>("y");
    const int width = data.required<int>("width");
    const int height = data.required<int>("height");
    const int count_x = data.optional_or<int>("count_x", 1);
    const int count_y = data.optional_or<int>("count_y", 1);
    const auto file = data.optional<std::string>("file");
    const auto load_type = data.enum_or("load_type", lua::LuaEnums::AssetLoadTypeTable, AssetLoadType::none);

    const auto window = window_id_table.find(source);
    const int window_id = window == window_id_table.end() ? 3 : window->second;

    std::optional<boost::filesystem::path> path;
    if (file)
        path = lua::resolve_path_for_mod(*file);

    return AssetData{data::InstanceId{id}, window_id, x, y, width, height, count_x, count_y, path, load_type};
}

} // namespace quarn
