// A dungeon's danger agrees with the creatures its floors make: floor by
// floor, the creatures the game makes there (the map's own creature
// filter, or the level of the floor) are mostly of about the floor's level.
// And a new character finds a dungeon of danger 3 or less a few steps from
// its home on the world map.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content_support.hpp"
#include "database/character_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/map/area_data.hpp"
#include "game/map/chara_filter.hpp"
#include "game/map/map_data.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "text/place_titles.hpp"

using namespace quarn;
using namespace quarn_test::content;

namespace
{

constexpr int draws = 80;
// The slot the game makes characters in that it only looks at.
constexpr int scratch_slot = 56;
constexpr int home = 7;
constexpr int steps_from_home = 6;

bool is_dungeon(int type)
{
    return type >= 20 && type <= 23;
}

// The levels of the creatures the floor `level` of the area makes, as the
// game makes a floor's creatures: the map's creature filter, then a
// creature of its kind or of a random one.
std::vector<int> creature_levels(int area, int level)
{
    game_data.current_map = area;
    game_data.current_dungeon_level = level;
    map_data.type = area_data[area].type;
    std::vector<int> levels;
    for (int n = 0; n < draws; ++n)
    {
        map_set_chara_generation_filter();
        chara_create(scratch_slot, dbid, -3, 0);
        levels.push_back(cdata[scratch_slot].level);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The floor's creatures agree with its level: half of them at least half
// its level, and half of them at most twice it (three on the first
// floors).
void expect_agrees(const std::string& what, int level, const std::vector<int>& levels)
{
    const int median = levels[levels.size() / 2];
    const std::string made = ": the middle of its creatures' levels is " + std::to_string(median) + " (they run from " +
        std::to_string(levels.front()) + " to " + std::to_string(levels.back()) + ")";
    EXPECT_GE(median, std::max(1, level / 2)) << what << ", floor " << level << made;
    EXPECT_LE(median, std::max(3, level * 2)) << what << ", floor " << level << made;
}

struct ContentDanger : ::testing::Test
{
    static void SetUpTestSuite()
    {
        start_game();
    }
};

TEST_F(ContentDanger, EveryFixedDungeonsFloorsMakeCreaturesOfTheirLevel)
{
    int dungeons = 0;
    for (int area = 0; area < 450; ++area)
    {
        const auto& a = area_data[area];
        if (a.id == 0 || a.id == 8 || !is_dungeon(a.type))
            continue;
        ++dungeons;
        const std::string what = "area " + std::to_string(area) + " (" + mapname(area, false) + ", danger " +
            std::to_string(a.danger_level) + ")";
        // Every floor of a short dungeon; of a deep one, ten spread over
        // its depth and the last.
        const int floors = a.deepest_level - a.danger_level + 1;
        const int step = std::max(1, floors / 10);
        for (int level = a.danger_level; level <= a.deepest_level; level += step)
            expect_agrees(what, level, creature_levels(area, level));
        expect_agrees(what, a.deepest_level, creature_levels(area, a.deepest_level));
    }
    EXPECT_GT(dungeons, 5);
}

// A random dungeon's danger is rolled from the player's level (1 to
// level + 5) and now and then anywhere up to 50; its floors run four or so
// below it.
TEST_F(ContentDanger, RandomDungeonsOfEveryDangerMakeCreaturesOfTheirLevel)
{
    int area = -1;
    for (int slot = 450; slot < 500; ++slot)
    {
        if (area_data[slot].id == 8)
        {
            area = slot;
            break;
        }
    }
    ASSERT_NE(area, -1) << "the world has no random dungeon";
    for (const int danger : {1, 2, 3, 4, 5, 6, 8, 10, 13, 16, 20, 25, 30, 35, 40, 45, 50})
    {
        const std::string what = "a random dungeon of danger " + std::to_string(danger);
        expect_agrees(what, danger, creature_levels(area, danger));
        expect_agrees(what, danger + 5, creature_levels(area, danger + 5));
    }
}

TEST_F(ContentDanger, ANewCharacterHasAGentleDungeonNearItsHome)
{
    const auto& house = area_data[home];
    std::vector<std::string> near;
    for (int area = 0; area < 450; ++area)
    {
        const auto& a = area_data[area];
        if (a.id == 0 || !is_dungeon(a.type) || a.outer_map != house.outer_map)
            continue;
        const int steps = std::max(std::abs(a.position.x - house.position.x), std::abs(a.position.y - house.position.y));
        if (a.danger_level <= 3 && steps <= steps_from_home)
            near.push_back(mapname(area, false));
    }
    EXPECT_FALSE(near.empty()) << "no dungeon of danger 3 or less lies within " << steps_from_home
                               << " steps of the home at " << house.position.x << ", " << house.position.y;
}

} // namespace
