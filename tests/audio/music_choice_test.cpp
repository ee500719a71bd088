/*
 * Checks which track id get_default_music returns for a given place, date and quest, without
 * starting any audio. The function reads globals only, so each test fills in the area record of
 * the current map and the game state, then compares the returned id. Set-up and tear-down both
 * reset those globals, which other suites share.
 */
#include <gtest/gtest.h>

#include "game/audio/audio.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/game_data.hpp"

using quarn::game_data;

namespace
{
class MusicChoice : public testing::Test
{
protected:
    void SetUp() override
    {
        game_data = quarn::GameData{};
        quarn::area_data.clear();
        quarn::map_data.clear();
        // Matches none of the track ids expected below, so getting it back proves that the current
        // track was kept.
        quarn::audio_detail::musicprev = "core.playing";
    }
    void TearDown() override
    {
        quarn::area_data.clear();
        quarn::map_data.clear();
        quarn::audio_detail::musicprev.clear();
        game_data = quarn::GameData{};
    }

    // The record of the area the player is in.
    static quarn::Area& area()
    {
        // Looked up on each call, so the record follows a change of current_map.
        return quarn::area_data[game_data.current_map];
    }
    static void set_area(int type, int id, int deepest_level, int has_been_conquered)
    {
        auto& a = area();
        a.type = type;
        a.id = id;
        a.deepest_level = deepest_level;
        a.has_been_conquered = has_been_conquered;
    }
};
} // namespace

TEST_F(MusicChoice, ByTheKindOfPlace)
{
    area().type = 4;
    EXPECT_EQ(quarn::get_default_music(), "core.playing") << "a field keeps the track";

    area().type = 3;
    EXPECT_EQ(quarn::get_default_music(), "core.mcTown1");
    area().type = 5;
    EXPECT_EQ(quarn::get_default_music(), "core.mcHome");

    area().type = 21;
    game_data.date.hour = 13;
    EXPECT_EQ(quarn::get_default_music(), "core.mcDungeon2");

    area().type = 1;
    game_data.date.day = 4;
    EXPECT_EQ(quarn::get_default_music(), "core.mcField2") << "the world map";
    area().type = 0;
    EXPECT_EQ(quarn::get_default_music(), "core.mcField2") << "nothing chosen";
}

TEST_F(MusicChoice, LaterRulesOverrideEarlierOnes)
{
    // The player stands on level 5 of 5 in an unconquered area, which calls for the boss track.
    // Marking the area conquered with -1 ends that.
    set_area(20, 42, 5, 0);
    game_data.current_dungeon_level = 5;
    EXPECT_EQ(quarn::get_default_music(), "core.mcBoss");
    area().has_been_conquered = -1;
    EXPECT_NE(quarn::get_default_music(), "core.mcBoss");

    for (const int town : {13, 33, 36})
        quarn::area_data[town].type = 3;
    game_data.current_map = 13;
    game_data.executing_immediate_quest_type = 1009;
    EXPECT_EQ(quarn::get_default_music(), "core.mcCasino");
    game_data.executing_immediate_quest_type = 1010;
    EXPECT_EQ(quarn::get_default_music(), "core.mcArena");

    // Quest type 1010 is still set here, so the town's own track must win over the arena's.
    game_data.current_map = 33;
    EXPECT_EQ(quarn::get_default_music(), "core.mcTown6");
    game_data.current_map = 36;
    EXPECT_EQ(quarn::get_default_music(), "core.mcTown2");
}

TEST_F(MusicChoice, AnUnknownAreaRaises)
{
    // Valid slots run from 0 to size - 1, so this is the first one past the end.
    game_data.current_map = static_cast<int>(quarn::AreaData::size);
    EXPECT_THROW(quarn::get_default_music(), std::out_of_range);
}
