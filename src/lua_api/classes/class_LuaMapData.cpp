/*
 * Exposes the map header to scripts as `LuaMapData`. Plain numbers bind directly; flags kept as
 * ints, packed stair cells, the map type and the music go through conversions, so that scripts
 * deal in bools, positions and names while the header keeps its ints.
 */
#include <string>

#include "database/music_db.hpp"
#include "game/map/map_data.hpp"
#include "app/position.hpp"
#include "lua_api/classes/classes.hpp"
#include "lua_env/enums.hpp"

namespace quarn::lua::api::classes::class_LuaMapData
{

namespace
{

// Header ints that stand for a flag, each read and written through its own
// rule.
template <int MapData::*Field, int True, int False, bool ReadNonZero = false>
void map_flag(Usertype<MapData>& ut, const char* name)
{
    // With `ReadNonZero` any value but 0 reads as true; otherwise only `True` does. A field bound
    // with 1 and 2 therefore reads 0 as false, yet writing false stores 2.
    ut.property(
        name,
        [](const MapData& m) { return ReadNonZero ? m.*Field != 0 : m.*Field == True; },
        [](MapData& m, bool v) { m.*Field = v ? True : False; });
}

// A cell is packed as y * 1000 + x: 12034 gives x 34 and y 12.
Position unpack_cell(int packed)
{
    return Position{packed % 1000, packed / 1000};
}

std::string music_id(int legacy_id)
{
    auto& db = the_music_db;
    // The table of known legacy ids is tried first and the Lua side only on a miss; an id that
    // neither knows gives an empty string.
    if (const auto it = db.legacy_id_table.find(legacy_id); it != db.legacy_id_table.end())
        return it->second.get();
    if (const auto id = db.retrieve_legacy_id_from_lua(legacy_id))
        return id->get();
    return "";
}

} // namespace

void bind(State& state)
{
    auto ut = state.new_usertype<MapData>("LuaMapData");
    ut.member("atlas_number", &MapData::atlas_number)
        .member("next_regenerate_date", &MapData::next_regenerate_date)
        .member("turn_cost", &MapData::turn_cost)
        .member("max_crowd_density", &MapData::max_crowd_density)
        .readonly_member("current_dungeon_level", &MapData::current_dungeon_level)
        .member("tileset", &MapData::tileset)
        .member("next_restock_date", &MapData::next_restock_date)
        .member("max_item_count", &MapData::max_item_count)
        .readonly_member("regenerate_count", &MapData::regenerate_count);
    map_flag<&MapData::default_ai_calm, 1, 0, true>(ut, "is_generated_every_time");
    map_flag<&MapData::indoors_flag, 1, 2>(ut, "is_indoors");
    map_flag<&MapData::is_user_map, 1, 0>(ut, "is_user_map");
    map_flag<&MapData::play_campfire_sound, 1, 0>(ut, "play_campfire_sound");
    // These fields hold the opposite of the script's name, hence True as 0: writing
    // `should_regenerate = true` stores 0 in `regeneration_disabled`.
    map_flag<&MapData::regeneration_disabled, 0, 1>(ut, "should_regenerate");
    map_flag<&MapData::is_persistent, 0, 1>(ut, "is_temporary");
    ut.property(
        "type",
        [](const MapData& m) {
            return LuaEnums::MapTypeTable.convert_to_string(static_cast<MapType>(m.type));
        },
        [](MapData& m, std::string name) {
            m.type = static_cast<int>(LuaEnums::MapTypeTable.ensure_from_string(name));
        });
    // The stair cells have no setter here; scripts set them through the map generator's functions.
    ut.property("stair_up_pos", [](const MapData& m) { return unpack_cell(m.stair_up_pos); });
    ut.property("stair_down_pos", [](const MapData& m) { return unpack_cell(m.stair_down_pos); });
    ut.property(
        "bgm",
        [](const MapData& m) { return music_id(m.bgm); },
        [](MapData& m, std::string id) {
            // An id missing from the music database leaves the current music as it was.
            if (const auto* music = the_music_db[data::InstanceId{id}])
                m.bgm = music->legacy_id;
        });
}

} // namespace quarn::lua::api::classes::class_LuaMapData
