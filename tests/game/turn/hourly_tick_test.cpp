#include <climits>

#include <optional>
#include <string>

#include "game/audio/audio.hpp"
#include "game/item/inventory.hpp"
#include "game/turn/hourly_tick.hpp"
#include "game/weather/weather.hpp"
#include "text/place_titles.hpp"
#include "i18n/i18n.hpp"
#include "turn_fixture.hpp"

namespace quarn::testing
{

namespace
{

class HourlyTickTest : public TurnTest
{
protected:
    void SetUp() override
    {
        TurnTest::SetUp();
        allocate_and_clear_vector(trait, 500);
        // As in a new game no rank is held, so the income of the 1st and the
        // 15th pays no goods (which would need the item kinds).
        for (auto& rank : game_data.ranks)
            rank = 10000;
        // The random events are the events' tests' own; here they would
        // draw their windows.
        dbg_skipevent = 1;
        // The hour's light tints the map chips on a real screen, and a
        // "more" halt draws its label there.
        prepare_more_label();
        the_asset_db.storage.insert_or_assign(
            data::InstanceId{"core.map"}, AssetData{data::InstanceId{"core.map"}, 2});
    }

    void TearDown() override
    {
        mode = 0;
        dbg_skipevent = 0;
        for (auto& inv : g_inv.all())
            inv.clear();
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

    // A food on the ground that rots `hours` hours from now.
    static ItemRef put_food(int hours)
    {
        auto food = Inventory::create(*g_inv.ground().get_free_slot());
        food->id = ItemId{260};
        food->set_number(1);
        food->material = 35;
        food->param3 = game_data.date.hours() + hours;
        return food;
    }

    int count_messages_with(const std::string& key) const
    {
        int n = 0;
        for (const auto& m : messages)
            n += m.find(key) != std::string::npos;
        return n;
    }
};

// The ambient sound that plays for a weather.
std::optional<std::string> ambience_of(int weather)
{
    switch (weather)
    {
    case 3: return "core.bg_rain";
    case 4: return "core.bg_thunder";
    case 1: return "core.bg_wind";
    default: return std::nullopt;
    }
}

struct PietyCase
{
    const char* where;
    int map_type;
    int play_mode;
    int prayer_per_hour;
    // The hours passed from the 2nd of the month.
    int hours;
    // The piety lost over 400 hours lies in [min_wear, max_wear].
    int min_wear;
    int max_wear;
};

} // namespace

TEST_F(HourlyTickTest, PietyWearsAndPrayerChargesByTheHour)
{
    const PietyCase cases[] = {
        {"a town", 3, 0, 32, 400, 50, 110},   // 1 in 5 an hour
        {"the world map", 1, 0, 4, 400, 2, 25}, // 1 in 40 an hour
        // Outside normal play: no change. The sleep ends before the 15th,
        // whose income puts the play mode back to normal.
        {"sleep", 3, 9, 0, 300, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        reset_all();
        SetUp();
        map_data.type = c.map_type;
        mode = c.play_mode;
        auto& pc = cdata.player();
        pc.piety = 1000;
        pc.prayer_point = 7;
        game_data.date = DateTime{517, 5, 2, 0, 0, 0};
        pass_hours(c.hours);
        EXPECT_EQ(pc.prayer_point, 7 + c.hours * c.prayer_per_hour);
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
    map_data.type = 1;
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

TEST_F(HourlyTickTest, TheEtherWindBeginsByTheTenthDayOfEveryThirdMonth)
{
    for (int seed = 0; seed < 40; ++seed)
    {
        SCOPED_TRACE(seed);
        randomize(seed);
        game_data.date = DateTime{517, 3, 10, 5, 0, 0};
        game_data.last_etherwind_month = 0;
        game_data.weather = weather_fine;
        messages.clear();
        colors.clear();
        roll_weather();
        ASSERT_EQ(game_data.weather, weather_ether_wind);
        EXPECT_EQ(game_data.last_etherwind_month, 3);
        EXPECT_GE(game_data.hours_until_weather_changes, 24);
        EXPECT_LE(game_data.hours_until_weather_changes, 47);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], i18n::s.get("core.action.weather.ether_wind.starts"));
        EXPECT_EQ(colors[0], static_cast<int>(ColorIndex::red));
    }

    // Once a month at most, only in its first ten days, only every third month.
    struct Case
    {
        int month;
        int day;
        int last_month;
    };
    for (const auto& c : {Case{3, 10, 3}, Case{6, 11, 0}, Case{4, 10, 0}})
    {
        SCOPED_TRACE(c.month * 100 + c.day);
        for (int seed = 0; seed < 200; ++seed)
        {
            randomize(seed);
            game_data.date = DateTime{517, c.month, c.day, 5, 0, 0};
            game_data.last_etherwind_month = c.last_month;
            game_data.weather = weather_fine;
            roll_weather();
            ASSERT_NE(game_data.weather, weather_ether_wind);
        }
    }
}

TEST_F(HourlyTickTest, TheSnowBorderTurnsRainAndSnow)
{
    struct Case
    {
        int x;
        int y;
        int before;
        int after;
    };
    const Case cases[] = {
        {66, 20, weather_rain, weather_snow},
        {66, 20, weather_hard_rain, weather_snow},
        {30, 9, weather_rain, weather_snow},
        {64, 11, weather_snow, weather_rain},
        {65, 10, weather_rain, weather_rain},
        {65, 10, weather_snow, weather_snow},
        {64, 11, weather_fine, weather_fine},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " from " + std::to_string(c.before));
        messages.clear();
        game_data.world_map_x = c.x;
        game_data.world_map_y = c.y;
        game_data.weather = c.before;
        game_data.hours_until_weather_changes = 5;
        weather_changes_by_location(true);
        EXPECT_EQ(game_data.weather, c.after);
        const bool changed = c.before != c.after;
        EXPECT_EQ(game_data.hours_until_weather_changes, changed ? 8 : 5);
        EXPECT_EQ(count_messages("core.action.weather.changes"), changed ? 1 : 0);
    }
}

TEST_F(HourlyTickTest, TheWeatherHoldsUntilItsCountdownRunsOut)
{
    // The ambience left over from before: a weather change restarts it.
    audio_detail::envwprev = "core.bg_wind";
    game_data.date = DateTime{517, 5, 12, 1, 0, 0};
    game_data.world_map_x = 30;
    game_data.world_map_y = 30;
    game_data.weather = weather_rain;
    game_data.hours_until_weather_changes = 3;
    pass_hours(3);
    EXPECT_EQ(game_data.weather, weather_rain);
    EXPECT_EQ(game_data.hours_until_weather_changes, 0);
    EXPECT_EQ(audio_detail::envwprev, "core.bg_wind") << "the ambience stays while the weather holds";

    // Over many hours rain comes and goes, each change with its sound.
    int changes = 0;
    int last = game_data.weather;
    for (int h = 0; h < 2000; ++h)
    {
        pass_hours(1);
        changes += game_data.weather != last;
        last = game_data.weather;
        ASSERT_GE(game_data.hours_until_weather_changes, 0);
        ASSERT_LE(game_data.hours_until_weather_changes, 47);
        ASSERT_EQ(audio_detail::envwprev, ambience_of(game_data.weather)) << "hour " << h;
    }
    EXPECT_GT(changes, 10);
}

TEST_F(HourlyTickTest, RanksFallBehindWhenTheirDeadlinesRunOut)
{
    allocate_and_clear_vector(ranknorma, 9);
    for (std::size_t i = 0; i < 9; ++i)
        ranknorma(i) = 20 + static_cast<int>(i);
    for (std::size_t i = 0; i < 9; ++i)
    {
        game_data.ranks.at(i) = 5000;
        game_data.rank_deadlines.at(i) = 1;
    }
    game_data.ranks.at(2) = 12000;
    game_data.rank_deadlines.at(6) = 7;
    game_data.date = DateTime{517, 5, 12, 23, 0, 0};
    pass_hours(1);

    // Each rank whose deadline ran out falls by 100 and a twelfth of itself.
    for (const int id : {0, 1, 7})
        EXPECT_EQ(game_data.ranks.at(static_cast<std::size_t>(id)), 5000 + 100 + 5000 / 12) << id;
    for (const int id : {3, 4, 5, 6, 8})
        EXPECT_EQ(game_data.ranks.at(static_cast<std::size_t>(id)), 5000) << id;
    EXPECT_EQ(game_data.rank_deadlines.at(0), 20);
    EXPECT_EQ(game_data.rank_deadlines.at(7), 27);
    EXPECT_EQ(game_data.rank_deadlines.at(6), 6);
    EXPECT_EQ(game_data.rank_deadlines.at(3), 1) << "the museum's rank has no deadline";
    EXPECT_EQ(game_data.ranks.at(2), 10000);
}

TEST_F(HourlyTickTest, FoodsRotAndTheIncomeComesOnItsDays)
{
    // No rank pays; the fame pays on the 1st and the 15th.
    cdata.player().fame = 5000;
    game_data.date = DateTime{517, 5, 1, 0, 0, 0};
    auto food = put_food(2);
    auto kept = put_food(24 * 20);
    pass_hours(3);
    EXPECT_EQ(food->param3, -1) << "the food's time is up";
    EXPECT_GT(kept->param3, 0);
    pass_hours(24 * 30);
    EXPECT_EQ(kept->param3, -1);
    EXPECT_EQ(count_messages_with("core.misc.income.sent_to_your_house"), 2);
}

} // namespace quarn::testing
