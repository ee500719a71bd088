// A new game's adventurers and their hourly life.

#include <string>

#include "chara/chara_fixture.hpp"
#include "game/map/area_data.hpp"
#include "game/quest/adventurers.hpp"

namespace quarn::testing
{

namespace
{

// Lays out a small world of areas for the adventurers to be sent to, and empties their slots and
// the news afterwards because both are globals.
class AdventurersTest : public CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        for (const int id : {41, 75, 160})
            add_kind("core.adventurer" + std::to_string(id), id, 5);
        area_data.clear();
        // Towns 5, 11 and 12, the world map, the home, a temporary map and
        // a few dungeons; every other area is unused.
        for (const int town : {5, 11, 12})
        {
            area_data[town].id = town;
            area_data[town].type = 3;
        }
        area_data[4] = Area{};
        area_data[4].id = 4;
        area_data[4].type = 1;
        area_data[7].id = 7;
        area_data[7].type = 5;
        area_data[13].id = 13;
        area_data[13].type = 7;
        for (int a = 450; a < 460; ++a)
        {
            // These ten entries share id 8. What matters to the tests is that it is not 0, which
            // marks an unused area.
            area_data[a].id = 8;
            area_data[a].type = 20;
        }
        cdata.player().set_state(Character::State::alive);
        cdata.player().level = 10;
        newsbuff(0).clear();
    }

    void TearDown() override
    {
        for (int slot = first_adventurer_slot; slot <= last_adventurer_slot; ++slot)
            cdata[slot].set_state(Character::State::empty);
        area_data.clear();
        newsbuff(0).clear();
        CharaTest::TearDown();
    }
};

} // namespace

TEST_F(AdventurersTest, ANewGameHasThirtyNineOfThemOutInTheWorld)
{
    // Creation is random and here also runs over slots that are already filled, so five rounds
    // test both.
    for (int round = 0; round < 5; ++round)
    {
        create_all_adventurers();
        for (int slot = 0; slot < 60; ++slot)
        {
            const auto& c = cdata[slot];
            const bool adventurer = slot >= first_adventurer_slot && slot <= last_adventurer_slot;
            SCOPED_TRACE(slot);
            if (!adventurer)
            {
                EXPECT_NE(c.role, adventurer_role_id);
                continue;
            }
            EXPECT_EQ(c.role, adventurer_role_id);
            EXPECT_EQ(c.state(), Character::State::adventurer_in_other_map);
            EXPECT_EQ(c.current_dungeon_level, 1);
            // Neither the home, area 7, nor a map of type 7 such as area 13 may be drawn.
            EXPECT_NE(c.current_map, 7);
            EXPECT_NE(area_data[c.current_map].id, 0);
            EXPECT_NE(area_data[c.current_map].type, 7);
            // At level 5 the lower bound is 5 * 5 * 30 = 750 and the upper one 1000 + 100 + 750 +
            // 500 = 2350, itself excluded.
            EXPECT_GE(c.fame, c.level * c.level * 30);
            EXPECT_LT(c.fame, c.level * 200 + 100 + c.level * c.level * 30 + 500);
        }
    }
}

TEST_F(AdventurersTest, HourlyUpdateKeepsTheNewsShortAndEndsContracts)
{
    create_all_adventurers();
    auto& hired = cdata[20];
    game_data.date = DateTime{517, 8, 12, 16, 0, 0};
    const int now = game_data.date.hours();
    // The contract ends in the current hour. An update in that same hour must leave it running,
    // and the one an hour later clears both the flag and the date.
    hired.contract_end_date = now;
    hired.set_flag(CharaFlag::is_contracting);
    // Four hundred lines give the update something to cut down to max_news_lines.
    for (int i = 0; i < 400; ++i)
        newsbuff(0) += "old\n";
    adventurer_update();
    EXPECT_LE(std::count(newsbuff(0).begin(), newsbuff(0).end(), '\n'), max_news_lines);
    EXPECT_TRUE(hired.flag(CharaFlag::is_contracting)) << "the contract ends after its hour";

    game_data.date.hour += 1;
    adventurer_update();
    EXPECT_FALSE(hired.flag(CharaFlag::is_contracting));
    EXPECT_EQ(hired.contract_end_date, 0);
}

} // namespace quarn::testing
