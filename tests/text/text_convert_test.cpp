/*
 * Checks the functions that turn numbers, characters, areas and ranks into display text, mostly
 * through tables of inputs and expected strings. These functions read global game state, so a test
 * writes the state first, calls the function and leaves the clearing to its fixture's TearDown.
 * The first fixture also loads the core mod's texts, which the expected English wording depends
 * on; the second tests only whether a character counts as seen.
 */
#include <gtest/gtest.h>

#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "database/mapdef_db.hpp"
#include "game/chara/character.hpp"
#include "game/map/area_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/store_fixture.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"
#include "text/text_facts.hpp"

using namespace quarn;

namespace
{

// The core mod's texts in English (or Japanese when a test switches).
class TextHelpersTest : public quarn::testing::StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        load("en");
    }

    void TearDown() override
    {
        area_data.clear();
        the_mapdef_db.storage.clear();
        the_mapdef_db.legacy_id_table.clear();
        map_data.clear();
        mapsync.allocate_and_clear(0, 0);
        msync = 0;
        cdata[5].load_state(Character::State::empty);
        cdata[5].clear_flags();
        cdata[5].basename.clear();
        cdata[5].wet = 0;
        cdata[5].fov_stamp = 0;
        cdata.player().blinded = 0;
        cdata.player().set_flag(CharaFlag::can_see_invisible, false);
        game_data = GameData{};
        jp = 0;
        en = 1;
        StoreTest::TearDown();
    }

    // May run again within a test to change the language. Tables built from the store, such as
    // rankn, have to be initialized again afterwards.
    void load(const std::string& language)
    {
        use_language(language);
        add_mod_folder(core_mod_folder());
        i18n::s.init();
        jp = language == "jp";
        en = !jp;
    }

    // Area `index` with the record's facts; a hidden one gets a map
    // definition that hides it.
    static void area_is(int index, const text_facts::AreaFacts& facts)
    {
        auto& area = area_data[index];
        area.id = facts.id;
        area.type = facts.type;
        area.dungeon_prefix = facts.dungeon_prefix;
        area.danger_level = facts.danger_level;
        the_mapdef_db.storage.clear();
        the_mapdef_db.legacy_id_table.clear();
        if (facts.is_hidden_in_world_map)
        {
            // Two entries are needed: the legacy id leads to the instance id, and that to the
            // definition. The legacy id is the area's own id, which ties the two together.
            MapDefData def;
            def.id = data::InstanceId{"test.hidden"};
            def.legacy_id = facts.id;
            def.is_hidden_in_world_map = true;
            the_mapdef_db.storage.insert_or_assign(def.id, def);
            the_mapdef_db.legacy_id_table.insert_or_assign(def.legacy_id, def.id);
        }
    }
};

} // namespace

TEST_F(TextHelpersTest, Ordinals)
{
    const std::pair<int, const char*> cases[] = {
        {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"},
        {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"},
        {101, "101st"}, {111, "111st"}, {0, "0th"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(cnvrank(n), text) << n;
    jp = 1;
    EXPECT_EQ(cnvrank(22), "22");
}

TEST_F(TextHelpersTest, DatesCountThirtyDayMonthsAndTwelveMonthYears)
{
    // An hour count is year * 8640 + month * 720 + day * 24 + hour, with months and days counted
    // from 1. So 8640 itself is not the start of year 1 but 11 * 720 + 30 * 24, the 30th of month
    // 11 in year 0; year 1 begins at 8640 + 720 + 24 = 9384.
    const std::pair<int, const char*> cases[] = {
        {517 * 8640 + 8 * 720 + 12 * 24 + 16, "517 8/12 16h"},
        {744, "0 1/1 0h"},
        {8640, "0 11/30 0h"},
        {9360, "0 12/30 0h"},
        {9384, "1 1/1 0h"},
    };
    for (const auto& [hours, text] : cases)
        EXPECT_EQ(cnvdate(hours, true), text) << hours;
    EXPECT_EQ(cnvdate(744, false), "0 1/1");
}

TEST_F(TextHelpersTest, NumbersAndCapitals)
{
    EXPECT_EQ(cnvfix(0), "+0");
    EXPECT_EQ(cnvfix(-3), "-3");
    EXPECT_EQ(cnvweight(1234), "1.2s");
    EXPECT_EQ(cnvweight(-1234), "1.2s");
    EXPECT_EQ(cnvweight(50), "0.0s");
    EXPECT_EQ(cnvplaytime(3725), "1:02:05");
    EXPECT_EQ(cnven("*word"), "*Word");
    // A leading asterisk is skipped to find the letter to raise, so a lone asterisk and the empty
    // string have no letter and come back as they are. A first letter of more than one byte is
    // left alone too.
    EXPECT_EQ(cnven("*"), "*");
    EXPECT_EQ(cnven(""), "");
    EXPECT_EQ(cnven("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(fltname(12345), "Unknown");
}

TEST_F(TextHelpersTest, FittingAndSplitting)
{
    std::string wide = "abcdef";
    // Text already longer than the width is not cut; it gets one space, which keeps it apart from
    // what follows.
    lenfix(wide, 3);
    EXPECT_EQ(wide, "abcdef ");

    std::string ten;
    for (int i = 0; i < 10; ++i)
        ten += "\xE3\x81\x82";
    // Each of these characters takes three bytes and two columns. A width of 5 holds two of them,
    // four columns, and the odd column is not padded.
    const std::pair<int, std::string> fits[] = {
        {5, "\xE3\x81\x82\xE3\x81\x82"}, {4, "\xE3\x81\x82\xE3\x81\x82"}, {0, ""}};
    for (const auto& [width, text] : fits)
        EXPECT_EQ(fixtxt(ten, width), text) << width;
    EXPECT_EQ(fixtxt("ab", 4), "ab  ");
    EXPECT_EQ(cut_to_columns("ab", 4), "ab");
    // The wide character would end at column 4, so it is dropped whole rather than split into
    // stray bytes.
    EXPECT_EQ(cut_to_columns("ab\xE3\x81\x82", 3), "ab");

    struct Split
    {
        std::string text;
        std::vector<std::string> fields;
    };
    const Split splits[] = {
        {"a,b", {"a", "b", "", "old"}},
        {"a,b,", {"a", "b", "", "", "old"}},
        {"x\ny", {"x", "y", "", "old"}},
    };
    for (const auto& split : splits)
    {
        quarn_vector1<std::string> out;
        // The old values show how far csvsort writes: one empty field after the last piece, and
        // nothing beyond it. A line break separates fields as well as the given character.
        for (std::size_t i = 0; i < 5; ++i)
            out(i) = "old";
        csvsort(out, split.text, ',');
        for (std::size_t i = 0; i < split.fields.size(); ++i)
            EXPECT_EQ(out(i), split.fields[i]) << split.text << " field " << i;
    }
}

TEST_F(TextHelpersTest, CharacterNamesDependOnSight)
{
    struct Case
    {
        text_facts::NameFacts facts;
        text_facts::ViewerFacts viewer;
        const char* shown;
        // Whatever the sight: the name in a report on someone elsewhere.
        const char* known;
    };
    // The facts are name, in view, own name, invisible and wetness; the viewer has blindness, then
    // sight of the invisible. Names in angle brackets go without an article even when the own-name
    // flag is off. Being wet gives an invisible character away.
    const Case cases[] = {
        {{"putit", true}, {}, "the putit", "the putit"},
        {{"Lomias", true, true}, {}, "Lomias", "Lomias"},
        {{"<Ash>", true}, {}, "<Ash>", "<Ash>"},
        {{"putit", false}, {}, "something", "the putit"},
        {{"<Ash>", false}, {}, "something", "<Ash>"},
        {{"putit", true}, {3, false}, "something", "the putit"},
        {{"ghost", true, false, true, 0}, {}, "something", "the ghost"},
        {{"ghost", true, false, true, 0}, {0, true}, "the ghost", "the ghost"},
        {{"ghost", true, false, true, 5}, {}, "the ghost", "the ghost"},
    };
    // Character 5 stands in view on a cell the player sees this pass, or
    // out of it on one the player does not.
    map_data.width = 10;
    map_data.height = 10;
    mapsync.allocate_and_clear(10, 10);
    // A cell is seen when its mapsync value equals msync. Only (3, 3) gets the 7, so (4, 3) stays
    // unseen.
    msync = 7;
    mapsync(3, 3) = 7;
    for (const auto& c : cases)
    {
        auto& chara = cdata[5];
        chara.load_state(Character::State::alive);
        chara.basename = c.facts.name;
        chara.position = c.facts.in_fov ? Position{3, 3} : Position{4, 3};
        chara.fov_stamp = c.facts.in_fov ? 7 : 0;
        chara.set_flag(CharaFlag::has_own_name, c.facts.has_own_name);
        chara.set_flag(CharaFlag::is_invisible, c.facts.is_invisible);
        chara.wet = c.facts.wetness;
        cdata.player().blinded = c.viewer.blindness;
        cdata.player().set_flag(CharaFlag::can_see_invisible, c.viewer.can_see_invisible);
        EXPECT_EQ(name(5), c.shown) << c.facts.name;
        EXPECT_EQ(known_name(5), c.known) << c.facts.name;
    }
    EXPECT_EQ(name(0), "you");
    EXPECT_EQ(known_name(0), "you");
}

TEST_F(TextHelpersTest, RankBands)
{
    const std::pair<int, int> cases[] = {
        {150, 0}, {50, 1}, {599, 1}, {600, 2}, {1499, 3}, {1500, 4},
        {8099, 8}, {8100, 9}};
    for (const auto& [value, band] : cases)
        EXPECT_EQ(rank_band(value), band) << value;

    initialize_rankn();
    game_data.ranks[0] = 150;
    EXPECT_EQ(ranktitle(0), "Legend of the Arena");
    // Ranking 7 has no titles, so the same rank that gives the top title above gives an empty one
    // here. Index 12 is empty too, while 20 is out of range and throws.
    game_data.ranks[7] = 150;
    EXPECT_EQ(ranktitle(7), "");
    EXPECT_EQ(ranktitle(12), "");
    EXPECT_THROW(ranktitle(20), std::out_of_range);
    EXPECT_EQ(ranknorma(1), 60);
}

TEST_F(TextHelpersTest, TitleTablesHaveEveryTextInBothLanguages)
{
    for (const char* language : {"en", "jp"})
    {
        SCOPED_TRACE(language);
        load(language);
        // Both tables take their texts from the store, so they are built again after each load;
        // otherwise the second pass would test the first language twice.
        initialize_rankn();
        initialize_dezoz_names();
        for (std::size_t ranking = 0; ranking < 9; ++ranking)
            for (std::size_t band = 0; band < 11; ++band)
            {
                const auto& title = rankn(band, ranking);
                EXPECT_EQ(title.empty(), ranking == 7);
                EXPECT_EQ(title.find("Unknown ID"), std::string::npos) << title;
            }
        for (std::size_t row = 0; row < 5; ++row)
            for (std::size_t prefix = 0; prefix < 2; ++prefix)
                EXPECT_EQ(mapnamerd(prefix, row).find("Unknown ID"), std::string::npos);
    }
}

TEST_F(TextHelpersTest, PlaceNames)
{
    initialize_dezoz_names();
    // The braces give id, type, dungeon prefix, danger level and whether the world map hides the
    // area.
    area_is(3, {8, 20, 1, 27});
    EXPECT_EQ(mapname_dungeon(3), "Endless Cave");
    EXPECT_EQ(
        mapname(3, true),
        "You see the entrance to Endless Cave. (Approximate danger level: 27)");
    area_is(3, {8, 30, 0, 3});
    EXPECT_EQ(mapname(3), "Shallow");
    area_is(3, {8, 30, 0, -4});
    EXPECT_EQ(mapname(3), "Shallow");

    area_is(1, {5, 3});
    EXPECT_EQ(mapname(1), "Harlow");
    EXPECT_EQ(mapname(1, true), "You see Harlow, a quiet market town.");
    area_is(1, {4, 3});
    EXPECT_EQ(mapname(1, true), "You see Vantor Highlands.");
    area_is(1, {4, 3, 0, 0, true});
    EXPECT_EQ(mapname(1, true), "");

    area_is(2, {13});
    // For area 13 the name comes from the running quest's type, and a type without a name gives an
    // empty string.
    game_data.executing_immediate_quest_type = 1008;
    EXPECT_EQ(mapname(2), "Urban Area");
    game_data.executing_immediate_quest_type = 1;
    EXPECT_EQ(mapname(2), "");

    EXPECT_THROW(mapname(500), std::out_of_range);
    EXPECT_THROW(mapname(-1), std::out_of_range);
}

TEST_F(TextHelpersTest, FloorLabels)
{
    game_data.current_map = 7;
    // On map 7, level 1 has no label. Above 1 the label is B. with level - 1, so 3 gives B.2;
    // below 1 it is L. with 2 - level, so -1 gives L.3.
    const std::pair<int, const char*> home[] = {
        {1, ""}, {3, "B.2"}, {0, "L.2"}, {-1, "L.3"}};
    for (const auto& [level, label] : home)
    {
        game_data.current_dungeon_level = level;
        EXPECT_EQ(maplevel(), label) << level;
    }
    game_data.current_map = 3;
    game_data.current_dungeon_level = 5;
    // A quest map on a map that is no dungeon: no count; on a dungeon
    // floor, the floor counted from the area's danger level; the random
    // dungeons count theirs on any map.
    area_is(3, {13, 20, 0, 3});
    EXPECT_EQ(maplevel(), "");
    // Level 5 with danger level 3 is floor 5 - 3 + 1 = 3.
    map_data.type = static_cast<int>(MapType::dungeon);
    EXPECT_EQ(maplevel(), "3rd fl");
    map_data.type = 0;
    area_is(3, {8, 30, 0, 3});
    EXPECT_EQ(maplevel(), "3rd fl");
}

TEST_F(TextHelpersTest, GuildAndShopTitles)
{
    EXPECT_EQ(guildname(), "None");
    game_data.belongs_to_thieves_guild = 1;
    game_data.belongs_to_fighters_guild = 1;
    EXPECT_EQ(guildname(), "The Fighters Guild");
    EXPECT_EQ(snbakery("Mia"), "Mia the baker");
}


namespace
{

class NameSightTest : public quarn::testing::GameStateTest
{
protected:
    void TearDown() override
    {
        map_data.width = map_data.height = 0;
        mapsync.allocate_and_clear(0, 0);
        msync = 0;
        GameStateTest::TearDown();
    }
};

} // namespace

// A character placed or made this turn has not been drawn yet: the cell it
// stands on tells whether the player sees it.
TEST_F(NameSightTest, a_character_not_yet_drawn_is_seen_on_a_seen_cell)
{
    map_data.width = 10;
    map_data.height = 10;
    mapsync.allocate_and_clear(10, 10);
    msync = 7;
    mapsync(3, 3) = 7;
    auto& c = cdata[5];
    c.load_state(Character::State::alive);
    // A stamp of 0 differs from msync, so the answer can only come from the cell.
    c.fov_stamp = 0;
    c.position = {3, 3};
    EXPECT_TRUE(text_facts::name_facts(5).in_fov);
    c.position = {4, 3};
    EXPECT_FALSE(text_facts::name_facts(5).in_fov);
    // A position off the map has no cell to look up, so it counts as unseen.
    c.position = {-1, -1};
    EXPECT_FALSE(text_facts::name_facts(5).in_fov);
}
