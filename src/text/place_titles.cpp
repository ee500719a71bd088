/*
 * Builds display names from the localisation store and the game state: shopkeepers' titles, area
 * names and sights, floor labels, guild and ranking titles. Most calls look their text up on the
 * spot, but dungeon names and ranking titles read two tables, so initialize_dezoz_names must run
 * before mapname_dungeon and initialize_rankn before ranktitle. mapname passes areas of id 8 on to
 * mapname_dungeon, and both fetch their facts through the range-checked area_of.
 */
#include "text/place_titles.hpp"

#include <algorithm>
#include <stdexcept>

#include "database/mapdef_db.hpp"
#include "game/map/map_properties.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/text_convert.hpp"
#include "text/text_facts.hpp"

namespace quarn
{

quarn_vector1<int> ranknorma;

namespace
{

constexpr int area_count = 500;
constexpr int home_area = 7;

// Checks the index before the lookup: 0 and 499 pass, while -1 and 500 throw with the index in the
// message.
text_facts::AreaFacts area_of(int area)
{
    if (area < 0 || area >= area_count)
    {
        throw std::out_of_range{"area index " + std::to_string(area)};
    }
    return text_facts::area_facts(area);
}

// Types 20 to 23 get a suffix on a generated name and the entrance sentence in mapname.
bool is_dungeon_type(int type)
{
    return type >= 20 && type <= 23;
}

// The titles of ranking i: the texts "core.rank._i._0" to "._10".
std::string rank_key(int ranking, int band)
{
    return "core.rank._" + std::to_string(ranking) + "._" + std::to_string(band);
}

} // namespace



std::string sngeneral(const std::string& name)
{
    return i18n::s.get("core.chara.job.general_vendor", name);
}

std::string sninn(const std::string& name)
{
    return i18n::s.get("core.chara.job.innkeeper", name);
}

std::string sntrade(const std::string& name)
{
    return i18n::s.get("core.chara.job.trader", name);
}

std::string sngoods(const std::string& name)
{
    return i18n::s.get("core.chara.job.goods_vendor", name);
}

std::string snbakery(const std::string& name)
{
    return i18n::s.get("core.chara.job.baker", name);
}

std::string snmagic(const std::string& name)
{
    return i18n::s.get("core.chara.job.magic_vendor", name);
}

std::string snarmor(const std::string& name)
{
    return i18n::s.get("core.chara.job.blacksmith", name);
}

std::string sntrainer(const std::string& name)
{
    return i18n::s.get("core.chara.job.trainer", name);
}

std::string snfish(const std::string& name)
{
    return i18n::s.get("core.chara.job.fisher", name);
}

std::string snblack(const std::string& name)
{
    return i18n::s.get("core.chara.job.blackmarket", name);
}

std::string snfood(const std::string& name)
{
    return i18n::s.get("core.chara.job.food_vendor", name);
}



void initialize_dezoz_names()
{
    // The prefix kind is the first index and the danger row the second; mapname_dungeon reads in
    // the same order.
    mapnamerd.allocate_and_clear(2, 5);
    for (int i = 0; i < 5; ++i)
    {
        const auto row = static_cast<std::size_t>(i);
        mapnamerd(0, row) = i18n::s.get_enum("core.map.dezoz.prefix.type_a", i);
        mapnamerd(1, row) = i18n::s.get_enum("core.map.dezoz.prefix.type_b", i);
    }
}

void initialize_rankn()
{
    rankn.allocate_and_clear(11, 9);
    for (int ranking = 0; ranking < 9; ++ranking)
    {
        // Ranking 7 has no texts looked up, so its cells stay as the clearing left them.
        if (ranking == 7)
        {
            continue;
        }
        for (int band = 0; band < 11; ++band)
        {
            rankn(static_cast<std::size_t>(band), static_cast<std::size_t>(ranking)) =
                i18n::s.get(rank_key(ranking, band));
        }
    }
    static const int periods[9] = {20, 60, 45, 0, 0, 0, 30, 0, 0};
    allocate_and_clear_vector(ranknorma, 9);
    for (std::size_t i = 0; i < 9; ++i)
    {
        ranknorma(i) = periods[i];
    }
}



std::string mapname_dungeon(int area)
{
    const auto facts = area_of(area);
    // Five danger levels share a row: level 12 gives row 2, and level 20 and above row 4. Clamping
    // keeps both indices inside the 2 by 5 table, even for a negative level.
    const auto row = static_cast<std::size_t>(std::clamp(facts.danger_level / 5, 0, 4));
    const auto prefix = static_cast<std::size_t>(std::clamp(facts.dungeon_prefix, 0, 1));
    auto name = mapnamerd(prefix, row);
    if (is_dungeon_type(facts.type))
    {
        name += i18n::s.get_enum("core.map.dezoz.suffix", facts.type);
    }
    return name;
}

std::string mapname(int area, bool describe)
{
    const auto facts = area_of(area);
    std::string name;
    std::string desc;
    // Only the last branch can fill desc, so areas of id 8 and 13 are described by the general
    // sentences below.
    if (facts.id == 8)
    {
        name = mapname_dungeon(area);
    }
    else if (facts.id == 13)
    {
        // The running quest picks the name here; for other quest types it stays empty.
        switch (game_data.executing_immediate_quest_type)
        {
        case 1001: name = i18n::s.get("core.map.quest.outskirts"); break;
        case 1008:
        case 1010: name = i18n::s.get("core.map.quest.urban_area"); break;
        default: break;
        }
    }
    else
    {
        name = i18n::s.get_enum_property_optional("core.map.unique", "name", facts.id)
                   .value_or("");
        // A place without a text of its own is named by its map's
        // definition, so that no message names an empty place.
        if (name.empty())
            name = the_mapdef_db.get_text_optional(facts.id, "name").value_or("");
        desc = i18n::s.get_enum_property_optional("core.map.unique", "desc", facts.id)
                   .value_or("");
    }

    if (!describe)
    {
        return name;
    }
    // Tested before the description, so a hidden area shows nothing even when it has its own text.
    // Its plain name was already returned above.
    if (facts.is_hidden_in_world_map)
    {
        return "";
    }
    if (!desc.empty())
    {
        return desc;
    }
    if (!is_dungeon_type(facts.type))
    {
        return i18n::s.get("core.map.you_see", name);
    }
    return i18n::s.get("core.map.you_see_an_entrance", name, facts.danger_level);
}

std::string maplevel(int)
{
    const int level = game_data.current_dungeon_level;
    // Level 1 of the home area gets no label from this branch. Deeper levels count from B.1, so
    // level 3 gives "B.2"; levels below 1 count upwards, so level 0 gives "L.2".
    if (game_data.current_map == home_area && level != 1)
    {
        if (level >= 2)
        {
            return "B." + std::to_string(level - 1);
        }
        return "L." + std::to_string(2 - level);
    }
    if (map_shows_floor_count_in_name())
    {
        const auto facts = area_of(game_data.current_map);
        // Floors are counted from the area's danger level: with danger level 5, dungeon level 7 is
        // floor 3.
        return cnvrank(level - facts.danger_level + 1) +
            i18n::s.get("core.map.dezoz.level");
    }
    return "";
}

std::string guildname()
{
    // The first non-zero membership wins, in the order mages, fighters, thieves.
    if (game_data.belongs_to_mages_guild != 0)
    {
        return i18n::s.get("core.guild.mages.name");
    }
    if (game_data.belongs_to_fighters_guild != 0)
    {
        return i18n::s.get("core.guild.fighters.name");
    }
    if (game_data.belongs_to_thieves_guild != 0)
    {
        return i18n::s.get("core.guild.thieves.name");
    }
    return i18n::s.get("core.guild.none.name");
}

// Band 0 covers 100 to 199 only; a value below 100 falls through to band 1, together with 200 to
// 599.
int rank_band(int value)
{
    if (value >= 100 && value < 200)
    {
        return 0;
    }
    if (value < 600)
    {
        return 1;
    }
    if (value < 1100)
    {
        return 2;
    }
    if (value < 8100)
    {
        // Gives bands 3 to 8 by integer division: 1100 gives 3, 1500 gives 4 and 8099 gives 8.
        return value / 1500 + 3;
    }
    return 9;
}

std::string ranktitle(int ranking)
{
    if (ranking < 0 || ranking >= 20)
    {
        throw std::out_of_range{"ranking " + std::to_string(ranking)};
    }
    const int value = game_data.ranks[static_cast<std::size_t>(ranking)];
    // Band first, ranking second, matching how initialize_rankn fills the table.
    return rankn(
        static_cast<std::size_t>(rank_band(value)),
        static_cast<std::size_t>(ranking));
}

} // namespace quarn
