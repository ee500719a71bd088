#pragma once

// The live map entry over fresh cell objects, no queued events, the log in
// `log_folder`, and the player alive at the first of the five levels of a
// dungeon (area 460) on the world map 4. Arrival tints the map's pictures
// and draws the screen, so the test window is open with the core mod's data
// and pictures, read from the built program folder while the scratch
// `program_folder` stands aside, the fonts are the built program's (linked
// into the scratch folder), and the interface sheet, where the minimap is
// drawn, is a blank buffer. The caller unloads the core mod's data after
// the test (quarn_test::unload_core_mod_item_data).

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "draw/core_mod_support.hpp"
#include "media/media_support.hpp"

namespace quarn::testing
{

inline void set_up_dungeon_floor(
    const lib::filesystem::path& program_folder, const lib::filesystem::path& log_folder)
{
    quarn_test::open_test_window();
    filesystem::testing::override_program_folder(std::nullopt);
    quarn_test::load_core_mod_data();
    filesystem::testing::override_program_folder(program_folder);
    const auto built = lib::filesystem::get_executable_path()->parent_path();
    if (!boost::filesystem::exists(program_folder / "font"))
        boost::filesystem::create_directory_symlink(built / "font", program_folder / "font");
    g_config.font_file = "VL-Gothic-Regular.ttf";
    quarn_test::fresh_buffer(3, 1024, 1296);
    snail::hsp::gsel(0);
    randomize(11);
    initialize_cell_object_data();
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
