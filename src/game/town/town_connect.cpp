/*
 * Connects map generation to the content scripts by filling two hooks of the generation filter.
 * The first runs a map definition's Lua filter and turns the returned table into typed optional
 * fields; the second turns a character's string id into its legacy number. The small readers above
 * the hooks check the Lua type before converting, so a missing or mistyped key gives an empty
 * field instead of a wrong value.
 */
#include <optional>
#include <string>

#include "database/character_db.hpp"
#include "database/mapdef_db.hpp"
#include "game/item/item.hpp"
#include "game/map/chara_filter.hpp"
#include "game/town/town_maps.hpp"
#include "lua_env/wrapped_function.hpp"

namespace quarn
{

namespace
{

std::optional<int> town_filter_number(const lua::Table& table, const char* key)
{
    const auto value = table.get<lua::Object>(key);
    // Lua numbers may arrive as either of two types, so both are accepted; a string such as "5" is
    // not.
    const auto kind = value.get_type();
    if (kind != lua::Type::integer && kind != lua::Type::number)
        return std::nullopt;
    return value.as<int>();
}

std::optional<std::string> town_filter_text(const lua::Table& table, const char* key)
{
    const auto value = table.get<lua::Object>(key);
    if (value.get_type() != lua::Type::string)
        return std::nullopt;
    return value.as<std::string>();
}

// A quality given by name ("bad" .. "special") or by number; 0 for a name
// the enumeration lacks.
std::optional<int> town_filter_quality(const lua::Table& table, const char* key)
{
    // A number wins and is returned unchanged; only other values are tried as a name.
    if (const auto number = town_filter_number(table, key))
        return number;
    const auto name = town_filter_text(table, key);
    if (!name)
        return std::nullopt;
    static const char* const names[] = {"none", "bad", "good", "great", "miracle", "godly", "special"};
    // The position in the table is the quality's value, so "great" gives 3. The table must follow
    // the enumeration's order and hold an entry for each value up to `special`, or the loop would
    // return wrong values or read past its end.
    for (int i = 0; i <= static_cast<int>(Quality::special); ++i)
    {
        if (*name == names[i])
            return i;
    }
    return 0;
}

} // namespace

void connect_town_seams()
{
    auto& filter = map_seams::generation_filter();
    filter.call = [](const MapDefData& def) -> std::optional<CharaFilterResult> {
        // An empty result means that the map has no filter of its own; a script that returns no
        // table ends the same way below.
        if (!def.chara_filter)
            return std::nullopt;
        const auto table =
            def.chara_filter->call_with_result<std::optional<lua::Table>>(std::nullopt);
        if (!table)
            return std::nullopt;
        CharaFilterResult result;
        // Each key is read by itself, so a table with only "level" fills that field and leaves the
        // others empty.
        result.objlv = town_filter_number(*table, "objlv");
        result.level = town_filter_number(*table, "level");
        result.fixlv = town_filter_quality(*table, "fixlv");
        result.quality = town_filter_quality(*table, "quality");
        result.id = town_filter_text(*table, "id");
        result.fltn = town_filter_text(*table, "fltn");
        result.fltselect = town_filter_number(*table, "fltselect");
        result.flttypemajor = town_filter_number(*table, "flttypemajor");
        return result;
    };
    filter.chara_legacy_id = [](const std::string& id) -> std::optional<int> {
        if (const auto* kind = the_character_db[data::InstanceId{id}])
            return kind->legacy_id;
        return std::nullopt;
    };
}

} // namespace quarn
