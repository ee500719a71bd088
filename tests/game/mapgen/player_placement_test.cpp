/*
 * Checks which cell map_entrance_cell picks for an arriving character and whether
 * place_party_on_map moves the player there. The tests write the shared globals directly and then
 * call the functions, so an expectation depends on the assignments above it.
 */
#include "app/random.hpp"
#include "game/map/map_fixture.hpp"
#include "game/mapgen/player_placement.hpp"

namespace quarn::testing
{

using PlayerPlacementTest = MapTest;

TEST_F(PlayerPlacementTest, EntranceKindsAimAtTheirCells)
{
    randomize(3);
    open(50, 40);
    auto& pc = cdata.player();
    game_data.feat_sense_x = -1;
    // A stair position packs its cell as y * 1000 + x: 12005 is (5, 12), and 3 * 1000 + 7 is (7,
    // 3).
    map_data.stair_up_pos = 12005;
    map_data.stair_down_pos = 3 * 1000 + 7;
    mapstartx = 9;
    mapstarty = 8;
    game_data.world_map_x = 20;
    game_data.world_map_y = 21;
    struct Case
    {
        int kind;
        int direction;
        Position at;
    };
    // Kind 3 takes its side from player_direction: on the 50 x 40 map direction 1 gives x 48, two
    // short of the width. The unknown kind 99 gives (0, 0).
    const Case cases[] = {
        {1, 0, {5, 12}}, {2, 0, {7, 3}},  {3, 1, {48, 20}}, {3, 3, {25, 38}},
        {3, 0, {25, 1}}, {3, 2, {1, 20}}, {4, 0, {25, 20}}, {6, 0, {20, 21}},
        {7, 0, {9, 8}},  {8, 0, {25, 38}}, {99, 0, {0, 0}},
    };
    for (const auto& c : cases)
    {
        game_data.player_direction = c.direction;
        EXPECT_EQ(map_entrance_cell(pc, c.kind), c.at) << "kind " << c.kind;
    }

    game_data.current_map = 36;
    game_data.player_direction = 0;
    EXPECT_EQ(map_entrance_cell(pc, 3), (Position{25, 1}));
    game_data.player_direction = 1;
    EXPECT_EQ(map_entrance_cell(pc, 3), (Position{58, 21}));
    game_data.current_map = 25;
    EXPECT_EQ(map_entrance_cell(pc, 3), (Position{1, 14}));
    game_data.feat_sense_x = 7;
    game_data.feat_sense_y = 9;
    EXPECT_EQ(map_entrance_cell(pc, 3), (Position{7, 9})) << "the requested cell wins";
    EXPECT_EQ(map_entrance_cell(pc, 4), (Position{25, 20})) << "but only for the side kind";

    map_data.width = 6;
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(map_entrance_cell(pc, 5).x, 2);
}

TEST_F(PlayerPlacementTest, TheNewPlayerStandsAtTheCentreAndAllyTwelveScatters)
{
    randomize(8);
    open(30, 20);
    auto& pc = cdata.player();
    pc.set_state(Character::State::alive);
    pc.position = {0, 0};
    game_data.entrance_type = 4;
    game_data.current_map = 7;
    place_party_on_map();
    EXPECT_EQ(pc.position, (Position{15, 10}));

    game_data.world_map_x = 10;
    game_data.world_map_y = 10;
    for (int n = 0; n < 30; ++n)
    {
        // Slot 12 lands up to two cells right of and below (10, 10), while slot 4 gets the exact
        // cell.
        const auto at = map_entrance_cell(cdata[12], 6);
        EXPECT_GE(at.x, 10);
        EXPECT_LE(at.x, 12);
        EXPECT_GE(at.y, 10);
        EXPECT_LE(at.y, 12);
        EXPECT_EQ(map_entrance_cell(cdata[4], 6), (Position{10, 10}));
    }

    mode = 11;
    pc.position = {1, 1};
    place_party_on_map();
    EXPECT_EQ(pc.position, (Position{1, 1})) << "nobody moves while the economy is set up";
    // mode is a global, so it is set back for the tests that follow.
    mode = 0;
}

} // namespace quarn::testing
