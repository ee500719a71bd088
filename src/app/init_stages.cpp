#include "app/init_stages.hpp"
#include "game/blending/blending.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/init.hpp"
#include "app/log.hpp"
#include "app/step_table.hpp"
#include "app/step_tables.hpp"
#include "config/config.hpp"
#include "config/preinit_config_options.hpp"
#include "database/data_initialize.hpp"
#include "app/random.hpp"
#include "game/autopick/autopick.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/seams.hpp"
#include "game/state/game_data.hpp"
#include "app/initialize_quarn.hpp"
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
#include "lua_env/events.hpp"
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

// The default of every stage. A stage whose subsystem is not in place yet is
// an empty function here; the comment says what it does once filled.

namespace quarn::startup
{

namespace
{




// The date on which every new game begins; also the date before any game.
constexpr DateTime opening_date{517, 8, 12, 16, 10, 0};



// Process start.

// HTTP client: creates its I/O context and starts its worker thread (its TLS
// context waits for the first request).
void http_init()
{
    spider::http::init();
}

// Media layer: the first use of Application initialises SDL, SDL_ttf,
// SDL_image and SDL_mixer and opens the audio device.
void media_init()
{
    snail::Application::instance();
}

// Registers the HTTP client's finalize with the Application, so that the
// worker is stopped and joined when the application goes away.
void register_http_finalizer()
{
    snail::Application::instance().register_finalizer([] { spider::http::finalize(); });
}



// The start-up sequence.

// Configuration: reads the full-screen and display modes from the profile's
// config.json (files::profile_local_config()) for open_window.
PreinitConfigOptions preinit_options;

void read_preinit_config()
{
    preinit_options = PreinitConfigOptions::from_file(filesystem::files::profile_local_config());
}

// Media layer: title(text, display_mode, fullscreen_mode) opens the window.
void open_window(const std::string& title)
{
    quarn::title(title, preinit_options.display_mode, preinit_options.fullscreen);
}

// Lua environment: a new LuaEnv becomes the content of lua::lua; the old one
// is destroyed after the new one is in place.
void create_lua_env()
{
    auto env = std::make_unique<lua::LuaEnv>();
    lua::lua = std::move(env);
}

// Saves: recover_save_folders() mends the save folders of an interrupted
// save, before the configuration lists the saves and before the default
// save is looked for.
void recover_save_folders()
{
    quarn::recover_save_folders();
}

// Lua environment: LuaEnv::load_mods() (mod list, index, versions, order).
void load_mods()
{
    lua::lua->load_mods();
}

// Lua console: init_environment() (terminal, built-ins, shell).
void console_init_environment()
{
    lua::lua->get_console().init_environment();
}

// API manager: clear().
void api_clear()
{
    lua::lua->get_api_manager().clear();
}

// API manager: init_from_mods().
void api_init_from_mods()
{
    lua::lua->get_api_manager().init_from_mods();
}

// Data manager: clear() gives a fresh registry for the mods' data scripts.
void data_clear()
{
    lua::lua->get_data_manager().clear();
}

// Data manager: init_from_mods() runs the mods' data scripts and seals the
// registry.
void data_init_from_mods()
{
    lua::lua->get_data_manager().init_from_mods();
}

// Export manager: register_all_exports().
void register_all_exports()
{
    lua::lua->get_export_manager().register_all_exports();
}

// Data definitions: data::initialize on the data manager's data table.
void data_initialize()
{
    data::initialize(lua::lua->get_data_manager().get_data_table());
}

// Event manager: remove_unknown_events().
void remove_unknown_events()
{
    lua::lua->get_event_manager().remove_unknown_events();
}

// Configuration: config_load_all_schema().
void config_load_all_schema()
{
    quarn::config_load_all_schema();
}

// Configuration: config_load_options() (asks for the language on the first
// run).
void config_load_options()
{
    quarn::config_load_options();
}

// Localisation: i18n::s.init() loads the locale files of the loaded mods.
void i18n_init()
{
    i18n::s.init();
}

// API manager: lock() makes the API table read-only.
void api_lock()
{
    lua::lua->get_api_manager().lock();
    // The start-up's scripts have run: what they left unused goes now, so
    // that the pictures read next take the memory it held.
    lua::lua->get_state()->collect_garbage();
    const auto& state = *lua::lua->get_state();
    log::info("lua") << "Lua after start-up: " << (state.memory_used() >> 10) << " KiB of "
                     << (state.memory_limit() >> 20) << " MiB, at most " << state.instructions_peak()
                     << " of " << state.instruction_budget() << " instructions in one call";
}

// When the configured font file is empty it becomes the localised text of
// "core.meta.default_font", and in Japanese vfix becomes -3. A font chosen by
// the player leaves vfix alone.
void pick_default_font()
{
    if (!g_config.font_file.empty())
    {
        return;
    }
    const auto font = i18n::s.get("core.meta.default_font");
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

// Keybindings: the action table and the keybindings file.
void initialize_keybindings()
{
    quarn::initialize_keybindings();
}

// Legacy state: initialize_quarn() builds the legacy arrays and the start-up
// tables and runs every subsystem's wiring (connect_subsystems). Then every
// step and hook table is registered, and each member still empty gets a
// stand-in that logs an ERROR naming it when called.
void initialize_quarn()
{
    quarn::initialize_quarn();
    quarn::register_all_step_tables();
    step_table::guard_all_tables();
}

// Configuration: config_save() writes back the options added by the schema.
void config_save()
{
    quarn::config_save();
}

// Game data: date 517/8/12 16:10 (legacy 10 to 14) and quickpage = 1.
void set_default_game_date()
{
    game_data.date = opening_date;
    quickpage = 1;
}

// Screen: show_loading_screen(). When the program ends at the end of
// start-up (QUARN_EXIT_AT_STARTUP_END), the screen's wall time goes to
// standard error, so that a start-up measurement can tell the timed display
// from the rest of the start-up.
void show_loading_screen()
{
    const auto start = std::chrono::steady_clock::now();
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



// Entering a game.

// Autopick: Autopick::instance().load(playerid).
void autopick_load(const std::string& playerid)
{
    Autopick::instance().load(playerid);
}

// Legacy state: mtilefilecur = -1, firstturn = 1.
void reset_turn_state()
{
    mtilefilecur = -1;
    firstturn = 1;
}

// Messages: Message::instance().buffered_message_begin(text).
void buffered_message_begin(const std::string& text)
{
    Message::instance().buffered_message_begin(text);
}

// Game data of a new game (legacy indexes): date 517/8/12 16:10 (10 to 14),
// world position 22, 21 (5, 6), 850 = 4, entrance type 4 (26), 96 = 1220,
// 19 = -1, area 7 (20), dungeon level 1 (22), home_scale 0 (24).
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

// Areas: initialize_adata().
void initialize_adata()
{
    quarn::initialize_adata();
}

// Game data: weather 3 (17), 6 hours to a weather change (18), each of the
// nine ranks (120 to 128) 10000.
void set_new_game_weather_and_ranks()
{
    game_data.weather = 3;
    game_data.hours_until_weather_changes = 6;
    for (int i = 0; i < 9; ++i)
    {
        game_data.ranks.at(i) = 10000;
    }
}

// Quests and economy: an adventurer in each of the slots 16 to 54.
void create_all_adventurers()
{
    quarn::create_all_adventurers();
}

// Turn sequence: event_add(id, param1, param2) queues a deferred event.
void event_add(int id, int param1, int param2)
{
    quarn::event_add(id, param1, param2);
}

// Scenes: do_play_scene() plays the scene `sceneid`.
void do_play_scene()
{
    quarn::do_play_scene();
}

// Scenes: sceneid = 0, then do_play_scene() plays the opening.
void play_opening_scene()
{
    sceneid = 0;
    do_play_scene();
}

// Debug start state: a well-off player of kind 84 in a set-up world on a
// fixed date, for the start-up script.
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
    game_data.random_seed = 1 + rnd(2000000000);
    game_data.random_seed_offset = 0;
    game_data.current_map = 5;
    game_data.current_dungeon_level = 1;
    game_data.entrance_type = 7;
    mapstartx = 10;
    mapstarty = 23;
    initlv = 50;

    if (const auto& filter = seams::flt())
        filter(100, 0);
    chara_create(0, 84, -3, 0);
    initialize_pc_character();
    auto& pc = cdata.player();

    game_data.date.year = 517;
    game_data.date.month = 12;
    game_data.date.day = 30;
    game_data.date.hour = 1;
    game_data.date.minute = 10;
    game_data.scene_progress = 50;
    game_data.reunion_with_pet_done = 1;
    area_data[7].outer_map = 4;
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
    mode = 0;
    refresh_burden_state();
    for (std::size_t i = 0; i <= 54; ++i)
        mat(i) = 200;
    stages().create_all_adventurers();
    create_pcpic(pc, true);
    pc.alias = random_title(RandomTitleType::character);
    pc.basename = random_name();
}

// Game data: area 499 (20) and dungeon level 2 (22) for the script start.
void set_script_start_area()
{
    game_data.current_map = 499;
    game_data.current_dungeon_level = 2;
}

// Game data of a game that is set up: 16 = 1000, 27 = 100.
void set_game_start_data()
{
    game_data.store_counter = 1000;
    game_data.item_state_27 = 100;
}

// Crafting: blending_clear_recipememory() marks the known recipes.
void blending_clear_recipememory()
{
    quarn::blending_clear_recipememory();
}

// Saves: load_save_data() loads the save of playerid.
void load_save_data()
{
    quarn::load_save_data();
}

// The script whose announcement waits for the map: the map set-up repaints
// the whole screen, so a message printed before it would be lost.
std::string& init_stages_announced_script()
{
    static std::string name;
    return name;
}

// Mods: ModManager::run_startup_script(name) runs the script from the
// profile's script/ folder; its announcement follows the map set-up.
void run_startup_script(const std::string& name)
{
    lua::lua->get_mod_manager().run_startup_script(name);
    init_stages_announced_script() = name;
}

// Maps: init_fovlist().
void init_fovlist()
{
    quarn::init_fovlist();
}

// Maps: initialize_map() enters the loaded or new game's current map; the
// turn loop begins afterwards.
void initialize_map()
{
    quarn::initialize_map();
    auto& script = init_stages_announced_script();
    if (!script.empty())
    {
        Message::instance().txtef(ColorIndex::purple);
        txt(i18n::s.get("core.mod.loaded_script", script));
        Message::instance().linebreak();
        script.clear();
    }
}

// Events: fires a plain event through the event manager of lua::lua; the
// result is dropped.
void trigger_event(const std::string& event_id)
{
    if (lua::lua)
        lua::lua->get_event_manager().trigger(lua::BaseEvent{event_id.c_str()});
}



// The roads into the game.

// Saves: SaveHeader::exists(save_dir).
bool save_header_exists(const lib::filesystem::path& save_dir)
{
    return SaveHeader::exists(save_dir);
}

// Media layer: dialog(text, type) writes the text and a line feed to
// standard output; no window is shown.
void dialog(const std::string& text, int type)
{
    std::cout << text << std::endl;
}

// Title menu: main_menu_loop() runs the title screen; true when a game is
// to be started (mode and playerid set), false when the player quit (the
// menu has called finish_quarn).
bool main_menu_loop()
{
    return quarn::main_menu_loop();
}

// Turn sequence: turn_wrapper() runs turn steps; true when the game ends.
bool turn_wrapper()
{
    return quarn::turn_wrapper();
}

// Input: snail::Input::instance().restore_numlock().
void restore_numlock()
{
    snail::Input::instance().restore_numlock();
}



// Options.

// Configuration: g_config's start-up script name
// ("core.vantor.startup_script").
std::string startup_script_name()
{
    return g_config.startup_script;
}

// Configuration: g_config's NumLock flag ("core.input.autodisable_numlock").
bool autodisable_numlock()
{
    return g_config.autodisable_numlock;
}

// Configuration: config_get<bool>(key).
bool config_get_bool(const std::string& key)
{
    return config_get<bool>(key);
}

// Configuration: config_set<bool>(key, value).
void config_set_bool(const std::string& key, bool value)
{
    config_set<bool>(key, value);
}

} // namespace

// The greeting on the first line of a game: indented, and in English
// followed by a blank, as the next message goes on on the same line.
std::string welcome_text()
{
    const auto greeting = i18n::s.get_optional("core.ui.welcome");
    return "   " + greeting.value_or("Welcome traveler!") + (jp ? "" : " ");
}



Stages::Stages()
    : http_init(startup::http_init)
    , media_init(startup::media_init)
    , register_http_finalizer(startup::register_http_finalizer)
    , read_preinit_config(startup::read_preinit_config)
    , open_window(startup::open_window)
    , create_lua_env(startup::create_lua_env)
    , recover_save_folders(startup::recover_save_folders)
    , load_mods(startup::load_mods)
    , console_init_environment(startup::console_init_environment)
    , api_clear(startup::api_clear)
    , api_init_from_mods(startup::api_init_from_mods)
    , data_clear(startup::data_clear)
    , data_init_from_mods(startup::data_init_from_mods)
    , register_all_exports(startup::register_all_exports)
    , data_initialize(startup::data_initialize)
    , remove_unknown_events(startup::remove_unknown_events)
    , config_load_all_schema(startup::config_load_all_schema)
    , config_load_options(startup::config_load_options)
    , i18n_init(startup::i18n_init)
    , api_lock(startup::api_lock)
    , pick_default_font(startup::pick_default_font)
    , initialize_keybindings(startup::initialize_keybindings)
    , initialize_quarn(startup::initialize_quarn)
    , config_save(startup::config_save)
    , set_default_game_date(startup::set_default_game_date)
    , show_loading_screen(startup::show_loading_screen)
    , autopick_load(startup::autopick_load)
    , reset_turn_state(startup::reset_turn_state)
    , buffered_message_begin(startup::buffered_message_begin)
    , set_new_game_data(startup::set_new_game_data)
    , initialize_adata(startup::initialize_adata)
    , set_new_game_weather_and_ranks(startup::set_new_game_weather_and_ranks)
    , create_all_adventurers(startup::create_all_adventurers)
    , event_add(startup::event_add)
    , play_opening_scene(startup::play_opening_scene)
    , initialize_debug_globals(startup::initialize_debug_globals)
    , set_script_start_area(startup::set_script_start_area)
    , set_game_start_data(startup::set_game_start_data)
    , blending_clear_recipememory(startup::blending_clear_recipememory)
    , load_save_data(startup::load_save_data)
    , run_startup_script(startup::run_startup_script)
    , init_fovlist(startup::init_fovlist)
    , initialize_map(startup::initialize_map)
    , trigger_event(startup::trigger_event)
    , save_header_exists(startup::save_header_exists)
    , dialog(startup::dialog)
    , main_menu_loop(startup::main_menu_loop)
    , turn_wrapper(startup::turn_wrapper)
    , restore_numlock(startup::restore_numlock)
    , startup_script_name(startup::startup_script_name)
    , autodisable_numlock(startup::autodisable_numlock)
    , config_get_bool(startup::config_get_bool)
    , config_set_bool(startup::config_set_bool)
    , mode(&quarn::mode)
    , playerid(&quarn::playerid)
    , defload(&quarn::defload)
{
}

Stages& stages()
{
    static Stages the_stages;
    return the_stages;
}

} // namespace quarn::startup

namespace quarn
{

void end_program(int code)
{
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    if (auto* application = snail::Application::instance_if_made())
        application->shutdown_before_exit();
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace quarn
