#include <gtest/gtest.h>

#include "game/audio/audio.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/state/game_data.hpp"

namespace seams = quarn::seams;
using quarn::game_data;

namespace
{
class MusicChoice : public testing::Test
{
protected:
    void SetUp() override
    {
        game_data = quarn::GameData{};
        seams::area_record() = [this](int) { return area; };
        seams::map_header() = [this] { return header; };
        quarn::audio_detail::musicprev = "core.playing";
    }
    void TearDown() override
    {
        seams::area_record() = [](int) { return seams::AreaRecord{}; };
        seams::map_header() = [] { return seams::MapHeader{}; };
        quarn::audio_detail::musicprev.clear();
        game_data = quarn::GameData{};
    }

    seams::AreaRecord area;
    seams::MapHeader header;
};
} // namespace

TEST_F(MusicChoice, ByTheKindOfPlace)
{
    area.type = 4;
    EXPECT_EQ(quarn::get_default_music(), "core.playing") << "a field keeps the track";

    area.type = 3;
    EXPECT_EQ(quarn::get_default_music(), "core.mcTown1");
    area.type = 5;
    EXPECT_EQ(quarn::get_default_music(), "core.mcHome");

    area.type = 21;
    game_data.date.hour = 13;
    EXPECT_EQ(quarn::get_default_music(), "core.mcDungeon2");

    area.type = 1;
    game_data.date.day = 4;
    EXPECT_EQ(quarn::get_default_music(), "core.mcField2") << "the world map";
    area.type = 0;
    EXPECT_EQ(quarn::get_default_music(), "core.mcField2") << "nothing chosen";
}

TEST_F(MusicChoice, LaterRulesOverrideEarlierOnes)
{
    area = {20, 42, 5, 0};
    game_data.current_dungeon_level = 5;
    EXPECT_EQ(quarn::get_default_music(), "core.mcBoss");
    area.has_been_conquered = -1;
    EXPECT_NE(quarn::get_default_music(), "core.mcBoss");

    area = {3, 0, 0, 0};
    game_data.current_map = 13;
    game_data.executing_immediate_quest_type = 1009;
    EXPECT_EQ(quarn::get_default_music(), "core.mcCasino");
    game_data.executing_immediate_quest_type = 1010;
    EXPECT_EQ(quarn::get_default_music(), "core.mcArena");

    game_data.current_map = 33;
    EXPECT_EQ(quarn::get_default_music(), "core.mcTown6");
    game_data.current_map = 36;
    EXPECT_EQ(quarn::get_default_music(), "core.mcTown2");
}

TEST_F(MusicChoice, AnUnknownAreaRaises)
{
    seams::area_record() = [](int) -> seams::AreaRecord { throw std::out_of_range("area"); };
    EXPECT_THROW(quarn::get_default_music(), std::out_of_range);
}
