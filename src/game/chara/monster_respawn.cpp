// Refilling the current map with monsters up to its crowd limit.

#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/pregnancy.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/chara_filter.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// A random creature of the map, placed out of the player's immediate view.
void respawn_one()
{
    map_set_chara_generation_filter();
    chara_create(-1, dbid, -2, 0);
}

} // namespace



void monster_respawn()
{
    const int max = map_data.max_crowd_density;
    if (area_data[game_data.current_map].is_museum_or_shop())
    {
        if (game_data.crowd_density < max / 2 && rnd(2) == 0)
            respawn_one();
    }
    if (max == 0)
        return;
    if (game_data.crowd_density < max / 4 && rnd(2) == 0)
        respawn_one();
    if (game_data.crowd_density < max / 2 && rnd(4) == 0)
        respawn_one();
    if (game_data.crowd_density < max && rnd(8) == 0)
        respawn_one();
}

} // namespace quarn
