#pragma once

// The weather: fine, the ether wind, snow, rain and hard rain, rolled anew
// by the hourly tick when its countdown runs out, and turned between rain
// and snow when the player crosses the snow border of the world map. It
// owns `game_data.weather`, its countdown and the month of the last ether
// wind; it prints through the turn loop's message step and calls the
// ambient sound and the extra help through the hourly tick's steps.
//
//     weather_changes_by_location(true);   // the player moved on the world map
//     roll_weather();                      // the countdown ran out

namespace quarn
{

enum WeatherKind : int
{
    weather_fine = 0,
    weather_ether_wind = 1,
    weather_snow = 2,
    weather_rain = 3,
    weather_hard_rain = 4,
};

/// Whether the world map cell (x, y) lies in the snowy north and east.
bool in_snowy_region(int x, int y);

/// Turns snow into rain south and west of the snow border and rain into
/// snow beyond it, by `game_data.world_map_x` and `world_map_y`. The
/// message is printed at once when `print_now`, else appended to the
/// message of the map change.
void weather_changes_by_location(bool print_now);

/// Rolls the next weather and its countdown.
void roll_weather();

/// The hour's weather: the countdown falls, the snow border is checked and,
/// once the countdown is below 0, a new weather is rolled.
void advance_weather();

} // namespace quarn
