// The world's first set-up beyond its maps: the building tables, the
// economy of the quest towns, and the change of a player's ranking.

#include <algorithm>
#include <stdexcept>

#include "app/random.hpp"
#include "game/building/building.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"
#include "text/message.hpp"
#include "text/place_titles.hpp"

namespace quarn
{

namespace
{

// Seeds the building tables and the starting economy of the quest towns, and moves a player along
// a ranking. The economy set-up walks the areas that have a quest town, makes their first level
// the current map where needed, writes the town's figures into podata and saves the map data, then
// goes back to the place it started from. initeco is the shared switch: while it is non-zero the
// starting populations and buildings are written, and the walk clears it at its end. The ranking
// change stands apart and works on the ranks and deadlines in game_data.
constexpr int building_tables_towns = 20;
constexpr int building_records = 10;

// A building type of 0 marks an unused slot, so a town can start with fewer than two buildings.
struct TownStart
{
    int population_base;
    int population_roll;
    struct
    {
        int type, x, y;
    } buildings[2];
};

// Per quest town 1 to 7: the population and the buildings it starts with.
const TownStart town_starts[8] = {
    {0, 0, {{0, 0, 0}, {0, 0, 0}}},
    {1500, 200, {{1, 27, 22}, {1, 28, 23}}},
    {80, 20, {{2, 42, 31}, {2, 43, 33}}},
    {6500, 500, {{0, 0, 0}, {0, 0, 0}}},
    {1100, 150, {{5, 12, 34}, {0, 0, 0}}},
    {3500, 300, {{6, 4, 16}, {0, 0, 0}}},
    {800, 200, {{0, 0, 0}, {0, 0, 0}}},
    {2600, 300, {{3, 60, 33}, {0, 0, 0}}},
};

void set_up_town_economy(int town)
{
    const auto t = static_cast<std::size_t>(town);
    // The range check keeps the index inside town_starts, whose row 0 is a filler so that town
    // numbers index it directly.
    if (initeco != 0 && town >= 1 && town <= 7)
    {
        const auto& start = town_starts[town];
        podata(100, t) = start.population_base + rnd(start.population_roll);
        for (const auto& b : start.buildings)
            if (b.type != 0)
                addbuilding(town, b.type, b.x, b.y);
        podata(101, t) = 0;
    }
    // Stands outside the test of initeco, so it is rolled anew from whatever population is stored.
    // A population of 90 gives 450 + rnd(1000).
    podata(200, t) = 5 * podata(100, t) + rnd(1000);
}

} // namespace



void initialize_building_data()
{
    bddata.allocate_and_clear(40, building_tables_towns, building_records);
    bdref.allocate_and_clear(10, 7);
    // Column 0 stays cleared so that type numbers index the table directly. Type 1 gets 0 and
    // 1500, type 6 gets 5 and 2500.
    for (std::size_t type = 1; type <= 6; ++type)
    {
        bdref(0, type) = static_cast<int>(type) - 1;
        bdref(1, type) = type == 1 ? 1500 : 2500;
    }
}



void initialize_economy()
{
    if (initeco != 0)
        game_data.politics_map_id = 15;
    // The loop overwrites map, level and position, so they are kept here and put back before the
    // last initialize_map.
    const int kept_area = game_data.current_map;
    const int kept_level = game_data.current_dungeon_level;
    const auto kept_position = cdata.player().position;
    save_game(true, false);
    mode = 11;
    cdata.player().position = {0, 0};
    scx = 0;
    scy = 0;
    for (int k = 0; k < static_cast<int>(AreaData::size); ++k)
    {
        const auto& a = area_data[k];
        if (a.id == 0 || a.quest_town_id == 0)
            continue;
        const int town_area = a.id;
        const int town = a.quest_town_id;
        if (!(town_area == kept_area && kept_level == 1))
        {
            game_data.current_map = town_area;
            game_data.current_dungeon_level = 1;
            initialize_map();
        }
        set_up_town_economy(town);
        save_map_local_data();
    }
    game_data.current_map = kept_area;
    game_data.current_dungeon_level = kept_level;
    cdata.player().position = kept_position;
    game_data.diastrophism_flag = 1;
    mode = 3;
    mapsubroutine = 1;
    initialize_map();
    // Cleared after the loop because set_up_town_economy reads it for each town; cleared sooner,
    // the remaining towns would get no starting population or buildings.
    initeco = 0;
}



// Ranks run from 100, the best, to 10000, and the tier is rank / 100, so a positive amount lowers
// the number. Gains are scaled by (tier + 20) squared and shrink towards the top; losses apply
// unscaled. From rank 5000 an amount of 100 gives 100 * 70 * 70 / 2500 = 196, so rank 4804 and a
// move from tier 50 to 48.
void modrank(int id, std::int64_t amount, int cap)
{
    if (id < 0 || id > 19)
        throw std::out_of_range{"modrank: no ranking " + std::to_string(id)};
    auto& rank = game_data.ranks.at(static_cast<std::size_t>(id));
    const int old = rank;
    const int old_tier = old / 100;
    std::int64_t change = amount;
    if (amount > 0)
    {
        if (id > 8)
            throw std::out_of_range{"modrank: ranking " + std::to_string(id) + " has no deadline"};
        // Renewed before the test for rank 100, so a player already at the top still gets a fresh
        // deadline from a gain.
        game_data.rank_deadlines.at(static_cast<std::size_t>(id)) =
            ranknorma(static_cast<std::size_t>(id));
        if (old == 100)
            return;
        const std::int64_t scale = old_tier + 20;
        const std::int64_t s = amount * scale * scale;
        // The cap counts whole tiers and 0 means no cap. With a cap of 1 and s = 750000 the gain
        // would be 3 tiers, so the change becomes 100 instead of 300.
        change = (cap != 0 && s / 250000 > cap) ? std::int64_t{cap} * 100 : s / 2500;
    }
    const std::int64_t next = std::clamp<std::int64_t>(old - change, 100, 10000);
    rank = static_cast<int>(next);
    const int new_tier = rank / 100;
    if (new_tier == old_tier)
    {
        // Within the same tier only a gain of at least one point is announced; a small loss passes
        // silently.
        if (change >= 1)
        {
            world_message(i18n::s.get("core.misc.ranking.closer_to_next_rank"),
                          ColorIndex::green);
        }
        return;
    }
    world_message(i18n::s.get("core.misc.ranking.changed", rankn(10, static_cast<std::size_t>(id)),
                              old_tier, new_tier, ranktitle(id)),
                  new_tier < old_tier ? ColorIndex::green : ColorIndex::purple);
}

} // namespace quarn
