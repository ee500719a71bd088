#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "startup/init_stages.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{
namespace
{

// The start-up stages that write the game data leave it at the legacy
// indexes the save files and the rest of the game read.
TEST(StartupGameData, NewGameWritesItsLegacyIndexes)
{
    game_data = GameData{};
    startup::set_new_game_data();
    startup::set_new_game_weather_and_ranks();

    quarn_vector1<int> gdata;
    game_data.pack_to(gdata);
    const std::vector<std::pair<int, int>> expected = {
        {5, 22}, {6, 21}, {850, 4}, {26, 4}, {96, 1220}, {19, -1}, {20, 7},
        {22, 1}, {24, 0}, {10, 517}, {11, 8}, {12, 12}, {13, 16}, {14, 10},
        {17, 3}, {18, 6}, {120, 10000}, {128, 10000}, {129, 0},
    };
    for (const auto& [index, value] : expected)
    {
        EXPECT_EQ(gdata(index), value) << "gdata(" << index << ")";
    }
}

TEST(StartupGameData, DefaultDateAndScriptStart)
{
    game_data = GameData{};
    quickpage = 0;
    startup::set_default_game_date();
    EXPECT_EQ(game_data.date.to_string(), "517/08/12 16:10:00");
    EXPECT_EQ(quickpage, 1);

    startup::set_script_start_area();
    startup::set_game_start_data();
    EXPECT_EQ(game_data.current_map, 499);
    EXPECT_EQ(game_data.current_dungeon_level, 2);
    EXPECT_EQ(game_data.store_counter, 1000);
    EXPECT_EQ(game_data.item_state_27, 100);
}

} // namespace
} // namespace quarn
