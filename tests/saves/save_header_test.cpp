#include <gtest/gtest.h>

#include "app/json5.hpp"
#include "app/version.hpp"
#include "game/game_data.hpp"
#include "saves/save_header.hpp"
#include "save_fixture.hpp"

using namespace quarn;

namespace
{

class SaveHeaderTest : public quarn::testing::SaveTest
{
};

} // namespace

TEST_F(SaveHeaderTest, JsonHasSortedBareKeysAndTrailingCommas)
{
    SaveHeader h;
    h.version = "v0.7.5";
    h.name = "Mira";
    h.alias = "the Bold";
    h.level = 12;
    h.race = "Elf";
    h.class_name = "Warrior";
    h.location = "North Gate 3F";
    h.ingame_time = "517/08/12 16:10:00";
    h.last_played_at = 1700000000;
    h.play_seconds = 3725;
    EXPECT_EQ(
        h.to_json_text(),
        "{\n"
        "  alias: \"the Bold\",\n"
        "  class: \"Warrior\",\n"
        "  ingame_time: \"517/08/12 16:10:00\",\n"
        "  last_played_at: 1700000000,\n"
        "  level: 12,\n"
        "  location: \"North Gate 3F\",\n"
        "  name: \"Mira\",\n"
        "  play_seconds: 3725,\n"
        "  race: \"Elf\",\n"
        "  version: \"v0.7.5\",\n"
        "}\n");
    EXPECT_EQ(h.to_classic_text(), "Mira Lv:12 North Gate 3F\n");

    spit(save_dir() / "header.json", h.to_json_text());
    spit(save_dir() / "header.txt", "Other Lv:1 x\n");
    const auto back = SaveHeader::load(save_dir());
    EXPECT_EQ(back.kind, 1);
    EXPECT_EQ(back.name, "Mira");
    EXPECT_EQ(back.folder_name, "sav_test");
    EXPECT_EQ(back.play_seconds, 3725);
    EXPECT_EQ(back.title(), "sav_test   v0.7.5");
}

TEST_F(SaveHeaderTest, ClassicHeaderAndDamagedJson)
{
    spit(save_dir() / "header.txt", "Old Hero Lv:34 Vodeze town\n");
    EXPECT_TRUE(SaveHeader::exists(save_dir()));
    auto h = SaveHeader::load(save_dir());
    EXPECT_EQ(h.kind, 0);
    EXPECT_EQ(h.name, "Old Hero");
    EXPECT_EQ(h.level, 34);
    EXPECT_EQ(h.location, "Vodeze town");
    EXPECT_EQ(h.version, "classic v1.22");
    EXPECT_EQ(h.to_string(), std::vector<std::string>{"Old Hero  Lv: 34   Vodeze town"});

    spit(save_dir() / "header.json", "{ version: \"v1\", name: 3 }");
    EXPECT_THROW(SaveHeader::load(save_dir()), json5::invalid_type_error);
    spit(save_dir() / "header.json", "{ broken");
    EXPECT_THROW(SaveHeader::load(save_dir()), std::runtime_error);
    EXPECT_FALSE(SaveHeader::exists(folder.path()));
}

TEST_F(SaveHeaderTest, SaveWritesBothFilesOfTheRunningGame)
{
    mdatan(0) = "Harlow";
    game_data.play_time = 59;
    SaveHeader::save(save_dir().parent_path());
    const auto h = SaveHeader::load_vantor(save_dir().parent_path());
    EXPECT_EQ(h.version, "v" + latest_version.short_string());
    EXPECT_EQ(h.location, "Harlow");
    EXPECT_EQ(h.play_seconds, 59);
    EXPECT_TRUE(SaveHeader::current_state().folder_name.empty());
    EXPECT_TRUE(SaveHeader::current_state().title().starts_with("   "));
}
