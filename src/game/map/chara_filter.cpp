#include "game/map/chara_filter.hpp"

#include <algorithm>

#include "database/mapdef_db.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace map_seams
{

GenerationFilter& generation_filter()
{
    static GenerationFilter f;
    return f;
}

} // namespace map_seams

namespace
{

constexpr int quest_map_area = 13;
constexpr int harvest_quest = 1006;
constexpr int quality_bad = 1;

void fltn(const std::string& tags)
{
    if (const auto& f = map_seams::generation_filter().fltn)
        f(tags);
}

int base_level()
{
    if (map_data.type >= static_cast<int>(MapType::dungeon) &&
        map_data.type <= static_cast<int>(MapType::dungeon_castle))
        return game_data.current_dungeon_level;
    const auto& f = map_seams::generation_filter().player_level;
    return f ? f() : 1;
}

} // namespace

int generation_calcobjlv(int level)
{
    const auto& f = map_seams::generation_filter().calcobjlv;
    return f ? f(level) : level;
}

int generation_calcfixlv(int quality)
{
    const auto& f = map_seams::generation_filter().calcfixlv;
    return f ? f(quality) : quality;
}

void generation_flt(int level, int quality)
{
    const auto& f = map_seams::generation_filter().flt;
    if (f)
    {
        f(level, quality);
        return;
    }
    objlv = level;
    fixlv = quality;
    fltselect = 0;
    flttypemajor = 0;
}

void map_set_chara_generation_filter()
{
    auto& seams = map_seams::generation_filter();
    dbid = 0;
    if (game_data.current_map == quest_map_area)
    {
        if (game_data.executing_immediate_quest_type >= 1000)
        {
            const int target = seams.immediate_quest_level ? seams.immediate_quest_level() : 0;
            generation_flt(generation_calcobjlv(target + 1), generation_calcfixlv(quality_bad));
            if (game_data.executing_immediate_quest_type == harvest_quest)
            {
                fltn("wild");
                objlv = std::clamp(objlv / 4, 1, 8);
            }
        }
        return;
    }
    const auto* def = mapdef_of(area_data.current());
    if (!def || !def->chara_filter || !seams.call)
    {
        generation_flt(generation_calcobjlv(base_level()), generation_calcfixlv(quality_bad));
        return;
    }
    const auto result = seams.call(*def);
    if (!result)
    {
        return;
    }
    const int level = result->level ? generation_calcobjlv(*result->level) : result->objlv.value_or(0);
    int quality = result->fixlv.value_or(0);
    if (result->quality)
        quality = generation_calcfixlv(*result->quality);
    int kind = 0;
    if (result->id && !result->id->empty())
    {
        const auto legacy = seams.chara_legacy_id ? seams.chara_legacy_id(*result->id)
                                                  : std::optional<int>{};
        if (legacy)
            kind = *legacy;
        else
            seams::print_message(
                "No such character for map character filter: " + *result->id,
                ColorIndex::red);
    }
    generation_flt(level, quality);
    dbid = kind;
    fltselect = result->fltselect.value_or(0);
    flttypemajor = result->flttypemajor.value_or(0);
    if (result->fltn && !result->fltn->empty())
        fltn(*result->fltn);
}

} // namespace quarn
