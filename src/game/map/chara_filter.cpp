/*
 * Prepares the shared filter variables that steer which creature is generated next on the current
 * map. The quest map is handled first, then a map definition's Lua function, then a plain level
 * taken from the dungeon or the player. The Lua table is read key by key into optionals, so a
 * missing key or one of the wrong type falls back to a default when the filter is set.
 */
#include "game/map/chara_filter.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "database/character_db.hpp"
#include "database/mapdef_db.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/item/item.hpp"
#include "game/item/randomgen.hpp"
#include "game/quest/quest.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "lua_env/wrapped_function.hpp"

namespace quarn
{

namespace
{

constexpr int quest_map_area = 13;
constexpr int harvest_quest = 1006;

int base_level()
{
    // The range test relies on the dungeon map types being consecutive in MapType; both ends count
    // as dungeons.
    if (map_data.type >= static_cast<int>(MapType::dungeon) &&
        map_data.type <= static_cast<int>(MapType::dungeon_castle))
        return game_data.current_dungeon_level;
    return cdata.player().level;
}

std::optional<int> chara_filter_number(const lua::Table& table, const char* key)
{
    const auto value = table.get<lua::Object>(key);
    const auto kind = value.get_type();
    // A numeric string such as "5" is not converted: it counts as a missing key.
    if (kind != lua::Type::integer && kind != lua::Type::number)
        return std::nullopt;
    return value.as<int>();
}

std::optional<std::string> chara_filter_text(const lua::Table& table, const char* key)
{
    const auto value = table.get<lua::Object>(key);
    if (value.get_type() != lua::Type::string)
        return std::nullopt;
    return value.as<std::string>();
}

// A quality given by name ("bad" .. "special") or by number; 0 for a name
// the enumeration lacks.
std::optional<int> chara_filter_quality(const lua::Table& table, const char* key)
{
    if (const auto number = chara_filter_number(table, key))
        return number;
    const auto name = chara_filter_text(table, key);
    if (!name)
        return std::nullopt;
    // The index is the quality's number, so the order must match Quality: "good" gives 2. The list
    // must also reach as far as Quality::special, where the loop ends.
    static const char* const names[] = {"none", "bad", "good", "great", "miracle", "godly", "special"};
    for (int i = 0; i <= static_cast<int>(Quality::special); ++i)
    {
        if (*name == names[i])
            return i;
    }
    return 0;
}

} // namespace

std::optional<CharaFilterResult> map_call_chara_filter(const MapDefData& def)
{
    if (!def.chara_filter)
        return std::nullopt;
    const auto table = def.chara_filter->call_with_result<std::optional<lua::Table>>(std::nullopt);
    if (!table)
        return std::nullopt;
    CharaFilterResult result;
    result.objlv = chara_filter_number(*table, "objlv");
    result.level = chara_filter_number(*table, "level");
    result.fixlv = chara_filter_quality(*table, "fixlv");
    result.quality = chara_filter_quality(*table, "quality");
    result.id = chara_filter_text(*table, "id");
    result.fltn = chara_filter_text(*table, "fltn");
    result.fltselect = chara_filter_number(*table, "fltselect");
    result.flttypemajor = chara_filter_number(*table, "flttypemajor");
    return result;
}

void map_set_chara_generation_filter()
{
    dbid = 0;
    if (game_data.current_map == quest_map_area)
    {
        // For a quest type below 1000 only dbid has been reset, and the rest of the filter stays
        // as it was.
        if (game_data.executing_immediate_quest_type >= 1000)
        {
            const int target = quest_data.immediate().difficulty;
            flt(calcobjlv(target + 1), calcfixlv(Quality::bad));
            if (game_data.executing_immediate_quest_type == harvest_quest)
            {
                fltn("wild");
                // Integer division comes before the limits: 20 becomes 5, 3 becomes 0 and then 1,
                // and 50 becomes 12 and then 8.
                objlv = std::clamp(objlv / 4, 1, 8);
            }
        }
        return;
    }
    const auto* def = mapdef_of(area_data.current());
    if (!def || !def->chara_filter)
    {
        flt(calcobjlv(base_level()), calcfixlv(Quality::bad));
        return;
    }
    const auto result = map_call_chara_filter(*def);
    if (!result)
    {
        return;
    }
    // The "level" key wins over "objlv" and goes through calcobjlv, while "objlv" is used as
    // given. In the same way "quality" wins over "fixlv" and goes through calcfixlv.
    const int level = result->level ? calcobjlv(*result->level) : result->objlv.value_or(0);
    int quality = result->fixlv.value_or(0);
    if (result->quality)
        quality = calcfixlv(static_cast<Quality>(*result->quality));
    int kind = 0;
    if (result->id && !result->id->empty())
    {
        // An unknown id is reported and leaves kind at 0; the other keys of the table still apply.
        if (const auto* known = the_character_db[data::InstanceId{*result->id}])
            kind = known->legacy_id;
        else
            seams::print_message(
                "No such character for map character filter: " + *result->id,
                ColorIndex::red);
    }
    flt(level, quality);
    // Assigned after flt, so these values stand whatever flt itself writes to them.
    dbid = kind;
    fltselect = result->fltselect.value_or(0);
    flttypemajor = result->flttypemajor.value_or(0);
    if (result->fltn && !result->fltn->empty())
        fltn(*result->fltn);
}

} // namespace quarn
