/*
 * Carries out single steps of start-up and of entering a game, mostly by writing global state that
 * later steps read. init() and initialize_game() fix the order, and several steps rely on it: the
 * script area overwrites the debug defaults, and a start-up script leaves its name for the map
 * step to announce. Functions that share a name with one in the outer namespace wrap it and add
 * timing or a message.
 */
#include "startup/init_stages.hpp"
#include "game/blending/blending.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "startup/init.hpp"
#include "app/log.hpp"
#include "config/config.hpp"
#include "config/preinit_config_options.hpp"
#include "startup/data_initialize.hpp"
#include "app/random.hpp"
#include "game/autopick/autopick.hpp"
#include "game/chara/chara.hpp"
#include "game/item/randomgen.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/seams.hpp"
#include "game/state/game_data.hpp"
#include "startup/initialize_quarn.hpp"
#include "game/item/items.hpp"
#include "game/map/area_data.hpp"
#include "game/map/fov.hpp"
#include "game/quest/adventurers.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/state/variables.hpp"
#include "http/http.hpp"
#include "i18n/i18n.hpp"
#include "input/keybind_file.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/console.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/event_manager.hpp"
#include "game/lua/events.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "media/application.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"
#include "text/message.hpp"
#include "text/random_title.hpp"
#include "ui/window.hpp"
#include "saves/save_game.hpp"
#include "saves/save_header.hpp"
#include "game/map/map_entry.hpp"
#include "game/scene/scene.hpp"
#include "game/title/title_menu.hpp"


namespace quarn::startup
{

namespace
{

// The date on which every new game begins; also the date before any game.
constexpr DateTime opening_date{517, 8, 12, 16, 10, 0};

// The script whose announcement waits for the map: the map set-up repaints
// the whole screen, so a message printed before it would be lost.
std::string& announced_script()
{
    static std::string name;
    return name;
}

} // namespace



void pick_default_font()
{
    // A configured font ends the whole step, so vfix is left as it was too.
    if (!g_config.font_file.empty())
    {
        return;
    }
    const auto font = i18n::s.get("core.meta.default_font");
    // The name comes from locale data, so it is taken over only as a relative path that stays
    // inside its folder. A refused name leaves font_file empty and start-up goes on.
    if (is_contained_relative_path(font))
    {
        g_config.font_file = font;
    }
    else
    {
        log::warn("config") << "Refused the default font of the locale: " << font;
    }
    if (jp)
    {
        vfix = -3;
    }
}

// Runs once the mods' scripts and the locale files are loaded. The figures logged are taken after
// the collection, so they show what start-up really keeps.
void lock_api()
{
    lua::lua->get_api_manager().lock();
    // The start-up's scripts have run: what they left unused goes now, so
    // that the pictures read next take the memory it held.
    lua::lua->get_state()->collect_garbage();
    // The shifts turn bytes into whole units, rounding down: 1536 >> 10 logs 1 KiB.
    const auto& state = *lua::lua->get_state();
    log::info("lua") << "Lua after start-up: " << (state.memory_used() >> 10) << " KiB of "
                     << (state.memory_limit() >> 20) << " MiB, at most " << state.instructions_peak()
                     << " of " << state.instruction_budget() << " instructions in one call";
}

void set_default_game_date()
{
    game_data.date = opening_date;
    quickpage = 1;
}

void show_loading_screen()
{
    const auto start = std::chrono::steady_clock::now();
    // The qualifier is needed: the bare name would find this function and recurse without end.
    quarn::show_loading_screen();
    if (ends_at_startup_end())
    {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        std::fprintf(stderr, "loading screen wall time: %lld us\n", static_cast<long long>(us));
        std::fflush(stderr);
    }
}

void reset_turn_state()
{
    mtilefilecur = -1;
    firstturn = 1;
}

// First step of a new game (mode 5), run before the area data and the adventurers are set up.
// initialize_game() then changes mode to 2, so set_game_start_data() follows.
void set_new_game_data()
{
    game_data.date = opening_date;
    game_data.world_map_x = 22;
    game_data.world_map_y = 21;
    game_data.destination_outer_map = 4;
    game_data.entrance_type = 4;
    game_data.game_state_96 = 1220;
    game_data.map_state_19 = -1;
    game_data.current_map = 7;
    game_data.current_dungeon_level = 1;
    game_data.home_scale = 0;
}

void set_new_game_weather_and_ranks()
{
    game_data.weather = 3;
    game_data.hours_until_weather_changes = 6;
    for (int i = 0; i < 9; ++i)
    {
        game_data.ranks.at(i) = 10000;
    }
}

void play_opening_scene()
{
    // do_play_scene() takes no argument, so the scene number is handed over in this global
    // beforehand.
    sceneid = 0;
    do_play_scene();
}

// Builds a ready-made, well-equipped player and world for the script start (mode 6), with no save
// read. The character must be created before the player reference below is filled in.
void initialize_debug_globals()
{
    for (int i = 0; i < 9; ++i)
        game_data.ranks.at(static_cast<std::size_t>(i)) = 5000;
    game_data.game_state_96 = 1220;
    game_data.store_counter = 1000;
    game_data.item_state_27 = 100;
    game_data.world_map_x = 22;
    game_data.world_map_y = 21;
    game_data.map_state_19 = -1;
    // Adding 1 keeps a roll of 0 from becoming the seed, and even 2000000001 fits a 32-bit signed
    // int.
    game_data.random_seed = 1 + rnd(2000000000);
    game_data.random_seed_offset = 0;
    game_data.current_map = 5;
    game_data.current_dungeon_level = 1;
    game_data.entrance_type = 7;
    mapstartx = 10;
    mapstarty = 23;
    initlv = 50;

    flt(100, 0);
    chara_create(0, 84, -3, 0);
    initialize_pc_character();
    auto& pc = cdata.player();

    // Set field by field, so the rest of the date stays as set_default_game_date() left it.
    game_data.date.year = 517;
    game_data.date.month = 12;
    game_data.date.day = 30;
    game_data.date.hour = 1;
    game_data.date.minute = 10;
    game_data.scene_progress = 50;
    game_data.reunion_with_pet_done = 1;
    area_data[7].outer_map = 4;
    // Reads the entry of area 5, the current_map set above. set_script_start_area() later moves
    // current_map to 499 but leaves this value alone.
    game_data.destination_outer_map = area_data[game_data.current_map].outer_map;
    game_data.acquirable_feat_count = 2;
    game_data.save_count_of_little_sister = 1000;
    game_data.inventory_state_97 = 1000;
    game_data.home_scale = 0;
    game_data.magic_state_25 = 1000;
    game_data.pending_guest_visits = 2;

    pc.god = "core.vozev";
    pc.piety = 1000;
    pc.prayer_point = 1000;
    game_data.pevira_and_her_mom = 1000;
    earn_gold(pc, 1000000);
    pc.platinum = 30;
    pc.fame = 65000;
    game_data.main_quest = 100;
    chara_refresh(pc);
    pc.set_flag(CharaFlag::can_cast_rapid_magic);
    // Holds for the rest of this set-up; initialize_game() sets mode to 2 soon after.
    mode = 0;
    refresh_burden_state();
    // The bound is inclusive: entries 0 to 54, 55 in all.
    for (std::size_t i = 0; i <= 54; ++i)
        mat(i) = 200;
    create_all_adventurers();
    create_pcpic(pc, true);
    pc.alias = random_title(RandomTitleType::character);
    pc.basename = random_name();
}

// Must follow initialize_debug_globals(), which sets map 5, level 1; the other start values from
// there remain.
void set_script_start_area()
{
    game_data.current_map = 499;
    game_data.current_dungeon_level = 2;
}

// Reached by new games and script starts, both in mode 2 by then; a loaded save skips it and keeps
// its own values.
void set_game_start_data()
{
    game_data.store_counter = 1000;
    game_data.item_state_27 = 100;
}

void run_startup_script(const std::string& name)
{
    lua::lua->get_mod_manager().run_startup_script(name);
    // Stored after the script returns, so a script that throws is never announced.
    announced_script() = name;
}

void initialize_map()
{
    quarn::initialize_map();
    // A reference, so the clear() below empties the stored name itself and a second map set-up
    // does not repeat the message.
    auto& script = announced_script();
    if (!script.empty())
    {
        Message::instance().txtef(ColorIndex::purple);
        txt(i18n::s.get("core.mod.loaded_script", script));
        Message::instance().linebreak();
        script.clear();
    }
}

// Prints and returns at once without waiting for an answer, so run() goes straight on to the title
// menu.
void dialog(const std::string& text)
{
    std::cout << text << std::endl;
}

// The greeting on the first line of a game: indented, and in English
// followed by a blank, as the next message goes on on the same line.
std::string welcome_text()
{
    // A locale without this entry gets the English text, even when jp is set; then just the
    // trailing blank is dropped.
    const auto greeting = i18n::s.get_optional("core.ui.welcome");
    return "   " + greeting.value_or("Welcome traveler!") + (jp ? "" : " ");
}

} // namespace quarn::startup
