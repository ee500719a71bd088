#pragma once

// The live map entry over fresh cell objects, no hooks and no queued events,
// the log in `log_folder`, and the player alive at the first of the five
// levels of a dungeon (area 460) on the world map 4.

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"

namespace quarn::testing
{

inline void set_up_dungeon_floor(const lib::filesystem::path& log_folder)
{
    randomize(11);
    initialize_cell_object_data();
    connect_map_entry();
    map_entry::hooks() = {};
    event_clear();
    log::Logger::instance().init(log_folder);
    auto& dungeon = area_data[460];
    dungeon.id = 8;
    dungeon.type = 20;
    dungeon.danger_level = 1;
    dungeon.deepest_level = 5;
    dungeon.entrance = 1;
    dungeon.position = {20, 20};
    game_data.destination_outer_map = 4;
    game_data.current_map = 460;
    game_data.current_dungeon_level = 1;
    cdata.player().set_state(Character::State::alive);
    mode = 0;
}

} // namespace quarn::testing
