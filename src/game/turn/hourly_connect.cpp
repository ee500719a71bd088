// Where the weather meets the map entry: the snow border is checked when
// the player arrives on a map.

#include "game/menu/game_help.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara_seams.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/food.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/quest/adventurers.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/map/map_entry.hpp"
#include "game/turn/hourly_tick.hpp"
#include "game/weather/weather.hpp"

namespace quarn
{

void connect_hourly_tick()
{
}

} // namespace quarn
