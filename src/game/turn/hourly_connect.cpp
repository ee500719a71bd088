// Where the weather meets the map entry: the snow border is checked when
// the player arrives on a map.

#include "game/map/map_entry.hpp"
#include "game/turn/hourly_tick.hpp"
#include "game/weather/weather.hpp"

namespace quarn
{

void connect_hourly_tick()
{
    map_entry::hooks().weather_changes_by_location = [] { weather_changes_by_location(false); };
}

} // namespace quarn
