/*
 * Moves the weather from hour to hour as a state machine over `game_data.weather`. advance_weather
 * lowers a countdown, lets the player's place on the world map swap rain and snow, and starts a
 * roll once the countdown is below 0. A roll tries the ether wind first and otherwise picks a step
 * by the weather it started from, which may leave it unchanged. The helpers write the shared state
 * directly, so roll_weather compares old and new afterwards to decide whether the ambient sound
 * restarts.
 */
#include "game/weather/weather.hpp"

#include <string>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "app/enums.hpp"
#include "game/menu/game_help.hpp"
#include "game/state/game_data.hpp"
#include "game/turn/hourly_tick.hpp"
#include "game/map/map_entry.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

constexpr int weather_trait_rain_maker = 209;

void weather_say(const char* key, ColorIndex color = ColorIndex::none)
{
    if (color == ColorIndex::none)
        seams::print_message(i18n::s.get(key));
    else
        seams::print_message(i18n::s.get(key), color);
}

void weather_restart_ambience()
{
    sound_play_environmental();
}

// The first roll of fine weather: rain for a rain maker, snow in the north,
// else a rare rain, hard rain or snow.
void weather_from_fine()
{
    auto& weather = game_data.weather;
    weatherbk = 0;
    // This test comes first and returns either way, so a rain maker gets neither snow nor hard
    // rain from fine weather, even in the north.
    if (trait(weather_trait_rain_maker) != 0)
    {
        if (rnd(4) == 0)
        {
            weather = weather_rain;
            weather_say("core.action.weather.rain.draw_cloud");
        }
        return;
    }
    if (in_snowy_region(game_data.world_map_x, game_data.world_map_y))
    {
        if (rnd(2) == 0)
        {
            weather = weather_snow;
            weather_say("core.action.weather.snow.starts");
        }
        return;
    }
    // Each roll is made only when the one before it failed: hard rain comes at 9/10 of 1/40, a
    // little over 2 percent.
    if (rnd(10) == 0)
    {
        weather = weather_rain;
        weather_say("core.action.weather.rain.starts");
    }
    else if (rnd(40) == 0)
    {
        weather = weather_hard_rain;
        weather_say("core.action.weather.rain.starts_heavy");
    }
    else if (rnd(60) == 0)
    {
        weather = weather_snow;
        weather_say("core.action.weather.snow.starts");
    }
}

// Tests `w`, the weather before the roll, and not the reference it writes, so a roll makes one
// step at most: rain that has just turned hard is not eased again below.
void weather_from_other(int w)
{
    auto& weather = game_data.weather;
    if (w == weather_ether_wind && rnd(2) == 0)
    {
        weather = weather_fine;
        weather_say("core.action.weather.ether_wind.stops");
    }
    if (w == weather_rain)
    {
        if (rnd(4) == 0)
        {
            weather = weather_fine;
            weather_say("core.action.weather.rain.stops");
        }
        else if (rnd(15) == 0)
        {
            weather = weather_hard_rain;
            weather_say("core.action.weather.rain.becomes_heavier");
        }
    }
    if (w == weather_hard_rain && rnd(3) == 0)
    {
        weather = weather_rain;
        weather_say("core.action.weather.rain.becomes_lighter");
    }
    if (w == weather_snow && rnd(3) == 0)
    {
        weather = weather_fine;
        weather_say("core.action.weather.snow.stops");
    }
}

// The ether wind may begin in the first ten days of every third month, once
// in that month, the more likely the later.
bool weather_ether_wind_begins()
{
    const auto& date = game_data.date;
    if (date.month % 3 != 0 || date.day < 1 || date.day > 10 ||
        game_data.last_etherwind_month == date.month)
        return false;
    // With draws of 0 to 14, day 1 passes on 0 to 5 (6 in 15) and day 10 on every draw.
    if (rnd(15) >= date.day + 5)
        return false;
    game_data.weather = weather_ether_wind;
    weather_say("core.action.weather.ether_wind.starts", ColorIndex::red);
    game_data.last_etherwind_month = date.month;
    // Replaces the countdown roll_weather has just set with a longer one of 24 to 47 hours.
    game_data.hours_until_weather_changes = rnd(24) + 24;
    return true;
}

} // namespace



bool in_snowy_region(int x, int y)
{
    return x > 65 || y < 10;
}



void weather_changes_by_location(bool print_now)
{
    auto& weather = game_data.weather;
    const int x = game_data.world_map_x;
    const int y = game_data.world_map_y;
    const auto changed = [print_now] {
        weather_restart_ambience();
        game_data.hours_until_weather_changes += 3;
        const auto text = i18n::s.get("core.action.weather.changes");
        if (print_now)
            seams::print_message(text);
        else
            Message::instance().buffered_message_append(text);
    };
    // The two tests leave a strip between them: at x 65, y 20 snow stays snow and rain stays rain,
    // so stepping to and fro over one cell does not flip the weather.
    if (weather == weather_snow && x <= 64 && y >= 11)
    {
        weather = weather_rain;
        changed();
    }
    if ((weather == weather_rain || weather == weather_hard_rain) && in_snowy_region(x, y))
    {
        weather = weather_snow;
        changed();
    }
}



void roll_weather()
{
    const int w = game_data.weather;
    game_data.hours_until_weather_changes = rnd(22) + 2;
    if (!weather_ether_wind_begins())
    {
        if (w == weather_fine)
            weather_from_fine();
        else
            weather_from_other(w);
    }
    switch (game_data.weather)
    {
    case weather_hard_rain: maybe_show_ex_help(11, false); break;
    case weather_snow: maybe_show_ex_help(12, false); break;
    case weather_ether_wind: maybe_show_ex_help(13, false); break;
    default: break;
    }
    if (game_data.weather != w)
        weather_restart_ambience();
}



void advance_weather()
{
    --game_data.hours_until_weather_changes;
    // Must run before the check below, as a border change adds 3 hours: a countdown fallen to -1
    // rises to 2 and the roll waits.
    weather_changes_by_location(true);
    if (game_data.hours_until_weather_changes < 0)
        roll_weather();
}

} // namespace quarn
