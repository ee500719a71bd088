/*
 * Checks how a save's header is written, read back and worded for the save list. The
 * SaveHeaderTest cases either put header.json and header.txt into a fixture folder and load them,
 * or set the running game's globals and build the header from those. The SaveHeaderTextTest case
 * fills a SaveHeader by hand and compares its first display line with the core mod's English and
 * Japanese texts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "app/json5.hpp"
#include "app/version.hpp"
#include "game/state/game_data.hpp"
#include "i18n/i18n.hpp"
#include "i18n/store_fixture.hpp"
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
    // The whole text is compared, so key order and quoting both count. The member class_name is
    // written under the key class, and kind and folder_name are not written at all.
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
    // The two files disagree on purpose: getting Mira back, not Other, shows that header.json wins
    // when both exist.
    spit(save_dir() / "header.txt", "Other Lv:1 x\n");
    const auto back = SaveHeader::load(save_dir());
    EXPECT_EQ(back.kind, 1);
    EXPECT_EQ(back.name, "Mira");
    // The JSON has no key for the folder, so load has to derive this from the directory it is
    // given.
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
    // The classic line carries no version, so load fills in a fixed one.
    EXPECT_EQ(h.version, "classic v1.22");
    EXPECT_EQ(h.to_string(), std::vector<std::string>{"Old Hero  Lv: 34   Vodeze town"});

    // The valid header.txt is still there, so both throws show that a damaged header.json is
    // reported and not replaced by the classic file. This text parses but has a number as name;
    // the next one does not parse.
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
    // save and load_vantor take the directory above the save folder, while load takes the folder
    // itself.
    SaveHeader::save(save_dir().parent_path());
    const auto h = SaveHeader::load_vantor(save_dir().parent_path());
    EXPECT_EQ(h.version, "v" + latest_version.short_string());
    EXPECT_EQ(h.location, "Harlow");
    EXPECT_EQ(h.play_seconds, 59);
    // A running game's header has no folder, so its title begins with the bare three-space
    // separator.
    EXPECT_TRUE(SaveHeader::current_state().folder_name.empty());
    EXPECT_TRUE(SaveHeader::current_state().title().starts_with("   "));
}

// The save list shows where the game was saved: in English the floor
// stands apart from the map's name, in Japanese they are joined.
TEST_F(SaveHeaderTest, TheLocationNamesTheMapAndItsFloor)
{
    // These globals outlive the test. EXPECT_EQ carries on after a mismatch, so the restore at the
    // end is still reached; an ASSERT in the loop could skip it.
    const int saved_en = en;
    const int saved_jp = jp;
    mdatan(0) = "Your Home";
    game_data.current_map = 7;
    struct Case
    {
        int en;
        int level;
        std::string location;
    };
    // The floor shown is the level minus one: level 3 gives B.2, and level 1 shows no floor.
    const Case cases[] = {{1, 3, "Your Home B.2"}, {0, 3, "Your HomeB.2"}, {1, 1, "Your Home"}};
    for (const auto& c : cases)
    {
        en = c.en;
        jp = 1 - c.en;
        game_data.current_dungeon_level = c.level;
        EXPECT_EQ(SaveHeader::current_state().location, c.location);
    }
    en = saved_en;
    jp = saved_jp;
}

namespace
{

// The save list's lines in the core mod's own texts.
class SaveHeaderTextTest : public quarn::testing::StoreTest
{
protected:
    void use(const std::string& language)
    {
        use_language(language);
        add_mod_folder(core_mod_folder());
        i18n::s.init();
    }

    // The header of a save made at that local time, played 62 minutes.
    static SaveHeader played_at(int hour, int minute)
    {
        // tm_year counts from 1900 and tm_mon from 0, so month 11 is December.
        std::tm local{};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 11;
        local.tm_mday = 6;
        local.tm_hour = hour;
        local.tm_min = minute;
        // A negative value lets mktime work out whether daylight saving applies at that local
        // time.
        local.tm_isdst = -1;
        SaveHeader h;
        h.kind = 1;
        h.last_played_at = static_cast<std::int64_t>(std::mktime(&local));
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the display drops the 5 seconds.
        h.play_seconds = 3725;
        return h;
    }
};

} // namespace

TEST_F(SaveHeaderTextTest, TheTimeOfPlayHasTwoDigitMinutesInBothLanguages)
{
    struct Case
    {
        int hour, minute;
        const char* en;
        const char* jp;
    };
    // Clock minutes are padded (6 gives 06, 0 gives 00), but the hour 9 and the played 2 minutes
    // are not.
    const Case cases[] = {
        {17, 6, "Last played 2026/12/6 17:06   Played 1 h 2 min", "最終プレイ 2026/12/6 17:06   プレイ時間 1時間2分"},
        {9, 0, "Last played 2026/12/6 9:00   Played 1 h 2 min", "最終プレイ 2026/12/6 9:00   プレイ時間 1時間2分"},
        {23, 59, "Last played 2026/12/6 23:59   Played 1 h 2 min", "最終プレイ 2026/12/6 23:59   プレイ時間 1時間2分"},
    };
    for (const bool english : {true, false})
    {
        use(english ? "en" : "jp");
        for (const auto& c : cases)
            EXPECT_EQ(played_at(c.hour, c.minute).to_string().at(0), english ? c.en : c.jp);
    }
}
