/*
 * Checks sight, routes and breath shapes on small drawn maps whose cells are addressed as (x, y).
 * The steps hand their results on through globals: get_route fills route and maxroute, route_info
 * walks those steps one call at a time, and breath_list widens them into breathlist and maxbreath.
 * A route therefore has to be computed before it is walked or breathed along. The breath's range
 * is read from the ability entry whose legacy id is in efid.
 */
#include <cmath>

#include "database/ability_db.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_fixture.hpp"

namespace quarn::testing
{

TEST(FovListTest, IsTheDiscOfRadiusEight)
{
    init_fovlist();
    for (int r = 0; r < 17; ++r)
    {
        for (int c = 0; c < 17; ++c)
        {
            // Row 1 is 7 away from the centre: 49 + d * d < 64 holds up to d = 3, so columns 5 to
            // 11 are listed, stored as the half-open pair 5 and 12.
            const bool inside = (r - 8) * (r - 8) + (c - 8) * (c - 8) < 64;
            const bool listed = c >= fovlist(0, r) && c < fovlist(1, r);
            EXPECT_EQ(listed, inside) << r << " " << c;
        }
    }
    EXPECT_EQ(fovlist(0, 1), 5);
    EXPECT_EQ(fovlist(1, 1), 12);
    // Rows 0 and 16 are 8 away, and 64 is not below 64, so they list no column.
    EXPECT_EQ(fovlist(0, 0), 0);
    EXPECT_EQ(fovlist(1, 16), 0);
}

TEST_F(MapTest, LineOfSight)
{
    draw({
        ".#.....",
        "##.....",
        ".......",
        "...#...",
        ".......",
    });
    EXPECT_TRUE(fov_los({0, 0}, {1, 1})) << "neighbours see through walls";
    EXPECT_TRUE(fov_los({2, 2}, {2, 2}));
    // An end outside the map is not seen: the drawing is 7 wide, so x = 7 is already past its
    // edge.
    EXPECT_FALSE(fov_los({-1, 0}, {2, 2}));
    EXPECT_FALSE(fov_los({2, 2}, {7, 2}));
    EXPECT_FALSE(fov_los({0, 0}, {0, 2})) << "wall at (0, 1)";
    EXPECT_TRUE(fov_los({2, 0}, {2, 4}));
    EXPECT_FALSE(fov_los({1, 3}, {5, 3}));
    EXPECT_TRUE(fov_los({1, 4}, {6, 4}));
    EXPECT_FALSE(fov_los({2, 2}, {4, 4})) << "diagonal through (3, 3)";
    EXPECT_TRUE(fov_los({4, 2}, {6, 4}));

    // A knight's move past a pillar: the straight neighbour decides.
    draw({
        "...",
        ".#.",
        "...",
    });
    EXPECT_TRUE(fov_los({0, 0}, {1, 2}));
    cell_data.at(0, 1).chip = wall_chip;
    EXPECT_FALSE(fov_los({0, 0}, {1, 2}));

    // Through the corner (dx 3, dy 1): the cell beside the corner is not
    // looked at.
    draw({
        "....",
        "#...",
    });
    cell_data.at(1, 1).chip = wall_chip;
    EXPECT_TRUE(fov_los({0, 0}, {3, 1}));
    // With (1, 1) and (2, 1) both walls the view is lost, although (1, 0) and (2, 0) are open.
    cell_data.at(2, 1).chip = wall_chip;
    EXPECT_FALSE(fov_los({0, 0}, {3, 1}));
}

TEST_F(MapTest, InViewByStampOrAsTheMount)
{
    open(3, 3);
    msync = 7;
    mapsync.allocate_and_clear(3, 3);
    // A cell is in view while its mapsync value equals msync; (2, 1) still holds 0 and so is not.
    mapsync(1, 2) = 7;
    EXPECT_TRUE(is_in_fov(Position{1, 2}));
    EXPECT_FALSE(is_in_fov(Position{2, 1}));
    EXPECT_TRUE(is_in_fov(cdata[0])) << "nothing ridden";
    cdata[60].fov_stamp = 7;
    EXPECT_TRUE(is_in_fov(cdata[60]));
    cdata[61].fov_stamp = 6;
    EXPECT_FALSE(is_in_fov(cdata[61]));
}

// One entry of the route: axis 1 moves x and axis 2 moves y by direction, which is 0 for a step
// that stays in place.
struct Step
{
    int axis, direction;
    friend bool operator==(const Step&, const Step&) = default;
};

std::vector<Step> route_steps()
{
    std::vector<Step> steps;
    for (int k = 0; k < maxroute; ++k)
        steps.push_back({route(0, k), route(1, k)});
    return steps;
}

TEST_F(MapTest, RoutesAndStepping)
{
    draw({
        "........",
        "........",
        "........",
        "......#.",
    });
    EXPECT_EQ(get_route(1, 1, 1, 1), 1);
    EXPECT_EQ(route_steps(), (std::vector<Step>{{2, 0}}));
    int x = 1, y = 1;
    EXPECT_EQ(route_info(x, y, 0), -1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);

    // A diagonal cell takes two steps, one for each axis. route_info returns -1 after the first
    // half and 1 once the cell is reached, so the walk stands on (1, 1) after step 1 and on (2, 2)
    // after step 3.
    EXPECT_EQ(get_route(0, 0, 2, 2), 1);
    EXPECT_EQ(route_steps(), (std::vector<Step>{{1, 1}, {2, 1}, {2, 1}, {1, 1}}));
    x = 0, y = 0;
    std::vector<int> results;
    for (int step = 0; step < 4; ++step)
    {
        results.push_back(route_info(x, y, step));
        if (step == 1)
        {
            EXPECT_EQ((Position{x, y}), (Position{1, 1}));
        }
    }
    EXPECT_EQ(results, (std::vector<int>{-1, 1, -1, 1}));
    EXPECT_EQ((Position{x, y}), (Position{2, 2}));

    EXPECT_EQ(get_route(0, 0, 1, 2), 1);
    EXPECT_EQ(route_steps(), (std::vector<Step>{{2, 1}, {2, 0}, {1, 1}}));
    EXPECT_EQ(get_route(0, 0, 7, 3), 0) << "the wall at (6, 3)";

    // Five cells east, then on past the target until the wall.
    draw({"......#."});
    EXPECT_EQ(get_route(0, 0, 5, 0), 1);
    EXPECT_EQ(route_steps(), std::vector<Step>(5, Step{1, 1}));
    x = 0, y = 0;
    for (int step = 0; step < 5; ++step)
    {
        EXPECT_EQ(route_info(x, y, step), 1);
        EXPECT_EQ(x, step + 1);
    }
    // Step 5 lies beyond the five stored ones; the walk goes on east to x = 6, the wall, and
    // reports 0.
    EXPECT_EQ(route_info(x, y, 5), 0) << "the wall past the target";

    // A blocked route keeps the last route's length.
    const int before = maxroute;
    // maxroute stays at 5 here, so only the return value tells that the route was refused.
    EXPECT_EQ(get_route(0, 0, 7, 0), 0);
    EXPECT_EQ(maxroute, before);
}

TEST_F(MapTest, BreathFollowsTheRouteAndWidens)
{
    open(30, 30);
    AbilityData breath;
    breath.id = data::InstanceId{"test.breath"};
    breath.legacy_id = 602;
    the_ability_db.storage.insert_or_assign(breath.id, breath);
    the_ability_db.legacy_id_table.insert_or_assign(602, breath.id);
    efid = 602;

    maxroute = 0;
    EXPECT_EQ(breath_list({5, 5}), 1);
    EXPECT_EQ(maxbreath, 0) << "no route yet";

    // The entry has no range set yet, which leaves a single cell, the first one after the start.
    get_route(5, 15, 25, 15);
    breath_list({5, 15});
    ASSERT_EQ(maxbreath, 1);
    EXPECT_EQ(breathlist(0, 0), 6);
    EXPECT_EQ(breathlist(1, 0), 15);

    the_ability_db.storage[breath.id].range = 8;
    // Each width is the side of a square centred on its route cell, and a cell covered twice is
    // listed once. The 5s at x = 10 and 11 reach from 8 to 13, which adds the two outer rows.
    breath_list({5, 15});
    // Widths 1, 3, 3, 3, 5, 5, 3, 3, 3 along x = 6 .. 14: rows 14 to 16
    // from x = 6 to 15, rows 13 and 17 from x = 8 to 13.
    EXPECT_EQ(maxbreath, 3 * 10 + 2 * 6);
    open(100, 30);
    get_route(5, 15, 25, 15);
    the_ability_db.storage[breath.id].range = 1000 + 60;
    breath_list({5, 15});
    EXPECT_EQ(maxbreath, 100) << "range counts mod 1000; at most 100 cells";

    open(8, 8);
    get_route(0, 0, 7, 7);
    the_ability_db.storage[breath.id].range = 40;
    inf_screenw = 3;
    breath_list({0, 0});
    for (int k = 0; k < maxbreath; ++k)
        EXPECT_LT(breathlist(0, k), 3) << "only the visible screen";

    the_ability_db.storage.clear();
    the_ability_db.legacy_id_table.clear();
}

} // namespace quarn::testing
