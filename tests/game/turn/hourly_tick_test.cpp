#include <climits>

#include "game/turn/hourly_tick.hpp"
#include "i18n/i18n.hpp"
#include "turn_fixture.hpp"

namespace quarn::testing
{

namespace
{

class HourlyTickTest : public TurnTest
{
protected:
    void TearDown() override
    {
        mode = 0;
        TurnTest::TearDown();
    }

    // Lets `hours` full hours pass through the turn loop's clock, one
    // start of turn each. The queued deferred events (the new day's check
    // of the quests) are dropped, as the start of turn would run them first.
    void pass_hours(int hours)
    {
        for (int h = 0; h < hours; ++h)
        {
            game_data.date.minute = 59;
            game_data.date.second = 59;
            const int hour_before = game_data.date.hour;
            event_clear();
            turn_begin();
            ASSERT_NE(game_data.date.hour, hour_before) << "no hour passed";
        }
    }

    int count_messages(const char* key) const
    {
        const auto text = i18n::s.get(key);
        int n = 0;
        for (const auto& m : messages)
            n += m == text;
        return n;
    }
};

struct PietyCase
{
    const char* where;
    int map_type;
    int play_mode;
    int prayer_per_hour;
    // The piety lost over 400 hours lies in [min_wear, max_wear].
    int min_wear;
    int max_wear;
};

} // namespace

TEST_F(HourlyTickTest, PietyWearsAndPrayerChargesByTheHour)
{
    const PietyCase cases[] = {
        {"a town", 3, 0, 32, 50, 110},   // 1 in 5 an hour
        {"the world map", 1, 0, 4, 2, 25}, // 1 in 40 an hour
        {"sleep", 3, 9, 0, 0, 0},        // outside normal play: no change
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        reset_all();
        SetUp();
        map.type = c.map_type;
        mode = c.play_mode;
        auto& pc = cdata.player();
        pc.piety = 1000;
        pc.prayer_point = 7;
        pass_hours(400);
        EXPECT_EQ(pc.prayer_point, 7 + 400 * c.prayer_per_hour);
        EXPECT_GE(1000 - pc.piety, c.min_wear);
        EXPECT_LE(1000 - pc.piety, c.max_wear);
    }
}

TEST_F(HourlyTickTest, PietyNeverGoesBelowZero)
{
    for (int play_mode : {0, 9})
    {
        SCOPED_TRACE(play_mode);
        mode = play_mode;
        auto& pc = cdata.player();
        pc.piety = play_mode == 0 ? 2 : -30;
        pass_hours(100);
        EXPECT_EQ(pc.piety, 0);
    }
}

TEST_F(HourlyTickTest, TheNewYearCarriesTheCalendarAndTheYearlyCounters)
{
    game_data.date = DateTime{517, 12, 30, 23, 0, 0};
    game_data.play_days = 40;
    game_data.well_wish_count = 0;
    game_data.lost_items_returned = 5;
    game_data.last_trainer_visit_month = 11;
    game_data.date.minute = 59;
    game_data.date.second = 59;
    turn_begin();
    EXPECT_EQ(game_data.date.year, 518);
    EXPECT_EQ(game_data.date.month, 1);
    EXPECT_EQ(game_data.date.day, 1);
    EXPECT_EQ(game_data.date.hour, 0);
    EXPECT_EQ(game_data.play_days, 41);
    EXPECT_EQ(game_data.well_wish_count, 0);
    EXPECT_EQ(game_data.lost_items_returned, 4);
    EXPECT_EQ(game_data.last_trainer_visit_month, 0);
    EXPECT_EQ(count_messages("core.action.new_day"), 1);
    EXPECT_TRUE(event_find(DeferredEventId::quest_check_deadlines));
}

TEST_F(HourlyTickTest, AnEvenMonthFillsTheHolyWells)
{
    game_data.date = DateTime{517, 1, 30, 23, 0, 0};
    game_data.holy_well_count = 3;
    pass_hours(1);
    EXPECT_EQ(game_data.date.month, 2);
    EXPECT_EQ(game_data.holy_well_count, 4);
    game_data.date = DateTime{517, 2, 30, 23, 0, 0};
    pass_hours(1);
    EXPECT_EQ(game_data.holy_well_count, 4);
}

TEST_F(HourlyTickTest, TheDayBreaksAtSixAndSleepinessGrows)
{
    game_data.date = DateTime{517, 3, 4, 4, 0, 0};
    game_data.continuous_active_hours = 10;
    pass_hours(3);
    EXPECT_EQ(count_messages("core.action.day_breaks"), 1);
    EXPECT_EQ(game_data.continuous_active_hours, 13);

    // One map keeps the player from growing sleepy.
    game_data.current_map = 30;
    pass_hours(5);
    EXPECT_EQ(game_data.continuous_active_hours, 13);
}

TEST_F(HourlyTickTest, OnTheWorldMapSleepinessGrowsSlowlyAndNapsLowerIt)
{
    map.type = 1;
    cdata.player().position = Position{40, 22};
    game_data.continuous_active_hours = 500;
    pass_hours(300);
    EXPECT_EQ(game_data.world_map_x, 40);
    EXPECT_EQ(game_data.world_map_y, 22);
    // About 100 hours of rise, about 20 naps of 3.
    const int rise = game_data.continuous_active_hours - 500;
    EXPECT_GT(rise, 10);
    EXPECT_LT(rise, 80);
    EXPECT_GT(count_messages("core.action.move.global.nap"), 5);
}

} // namespace quarn::testing
