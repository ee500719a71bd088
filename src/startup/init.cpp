#include "startup/init.hpp"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "startup/init_stages.hpp"
#include "startup/initialize_quarn.hpp"
#include "app/log.hpp"
#include "app/profile.hpp"
#include "app/tinyargparser.hpp"
#include "app/version.hpp"
#include "config/config.hpp"
#include "config/preinit_config_options.hpp"
#include "startup/data_initialize.hpp"
#include "game/autopick/autopick.hpp"
#include "game/blending/blending.hpp"
#include "game/map/area_data.hpp"
#include "game/map/fov.hpp"
#include "game/quest/adventurers.hpp"
#include "game/state/variables.hpp"
#include "game/title/title_menu.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/turn/turn_sequence.hpp"
#include "http/http.hpp"
#include "i18n/i18n.hpp"
#include "input/keybind_file.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/console.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/event_manager.hpp"
#include "game/lua/events.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "media/application.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"
#include "saves/save_game.hpp"
#include "saves/save_header.hpp"
#include "text/message.hpp"
#include "lua_api/game_host.hpp"
#include "game/lua/lua_events.hpp"

namespace fs = boost::filesystem;

namespace quarn
{

using startup::stage;

namespace
{

void fire(const char* event_id)
{
    lua::events().trigger(lua::BaseEvent{event_id});
}

// Fires "core.game_initialized", then runs turns until the game ends.
void main_loop(PcTurn pc)
{
    stage("main_loop");
    stage("trigger_event");
    fire("core.game_initialized");
    do
    {
        stage("turn_wrapper");
    } while (!turn_wrapper(pc));
}

void enter_game(PcTurn pc)
{
    initialize_game();
    main_loop(pc);
}

void create_folder_if_missing(const lib::filesystem::path& dir)
{
    if (!fs::exists(dir))
    {
        fs::create_directory(dir);
    }
}

bool save_header_exists(const std::string& name)
{
    stage("save_header_exists");
    return SaveHeader::exists(filesystem::dirs::save(name));
}

} // namespace



int start_program(int argc, const char* const* argv, PcTurn pc)
{
    try
    {
        stage("start_logger");
        log::Logger::instance().init();
        stage("log_version");
        log::info("system") << latest_version.long_string();
        // The HTTP client: its I/O context and its worker thread (its TLS
        // context waits for the first request).
        stage("http_init");
        spider::http::init();
        // The media layer: the first use of Application initialises SDL,
        // SDL_ttf, SDL_image and SDL_mixer and opens the audio device.
        stage("media_init");
        snail::Application::instance();
        // The HTTP worker is stopped and joined when the application goes.
        stage("register_http_finalizer");
        snail::Application::instance().register_finalizer([] { spider::http::finalize(); });
        return run(argc, argv, pc);
    }
    catch (const std::exception& e)
    {
        log::fatal("system") << e.what();
        std::cerr << "Error: " << e.what() << std::endl;
        // A start that fails before the media layer holds the HTTP
        // client's finalizer must still stop its worker: a thread left
        // running at exit ends the process by std::terminate, not with the
        // error status.
        spider::http::finalize();
        return 1;
    }
}



int run(int argc, const char* const* argv, PcTurn pc)
{
    stage("parse_command_line");
    tinyargparser::ArgParser parser{"Quarn vantor"};
    parser.add('v', "version", "Show version.")
        .add('p', "profile", "Specify profile.");
    const auto args = parser.parse(argc, argv);

    if (args.count("help"))
    {
        stage("print_help");
        std::cout << parser.help() << std::endl;
        return 0;
    }
    if (args.count("version"))
    {
        stage("print_version");
        std::cout << "Quarn vantor v" << latest_version.short_string()
                  << std::endl;
        return 0;
    }

    const auto profile = args.find("profile");
    const auto profile_id =
        profile != args.end() ? profile->second : std::string{"default"};
    stage("profile_init");
    profile::ProfileManager::instance().init(profile_id);

    init();

    // A start-up script outside a save.
    if (!g_config.startup_script.empty() &&
        !config_get<bool>("core.vantor.run_script_in_save"))
    {
        mode = 6;
        enter_game(pc);
        return 0;
    }

    // The default save, by its own name or with the prefix "sav_".
    if (!defload.empty())
    {
        if (!save_header_exists(defload))
        {
            const auto prefixed = "sav_" + defload;
            if (save_header_exists(prefixed))
            {
                defload = prefixed;
            }
            else
            {
                defload.clear();
            }
        }
        if (!defload.empty())
        {
            playerid = defload;
            mode = 3;
            enter_game(pc);
            return 0;
        }
        stage("dialog");
        startup::dialog("Invalid defLoadFolder. name");
    }

    // The title menu; false when the player quit there (the menu has called
    // finish_quarn), true when a game is to be started (mode and playerid
    // set).
    stage("main_menu_loop");
    if (main_menu_loop())
    {
        enter_game(pc);
    }
    return 0;
}



void init()
{
    stage("init");
    // The full-screen and display modes from the profile's config.json.
    stage("read_preinit_config");
    const auto preinit = PreinitConfigOptions::from_file(filesystem::files::profile_local_config());
    stage("open_window");
    title("Quarn vantor version " + latest_version.short_string(), preinit.display_mode,
          preinit.fullscreen);
    // A new Lua environment; an old one is destroyed after the new one is
    // in place.
    stage("create_lua_env");
    {
        auto env = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
        lua::lua = std::move(env);
    }

    stage("create_game_folders");
    create_folder_if_missing(filesystem::dirs::save());
    create_folder_if_missing(filesystem::dirs::screenshot());
    create_folder_if_missing(filesystem::dirs::tmp());
    // The save folders of an interrupted save are mended before the
    // configuration lists the saves and before the default save is looked
    // for.
    stage("recover_save_folders");
    recover_save_folders();

    // The mod list, index, versions and order.
    stage("load_mods");
    lua::lua->load_mods();
    // The console's terminal, built-ins and shell.
    stage("console_init_environment");
    lua::lua->get_console().init_environment();
    stage("api_clear");
    lua::lua->get_api_manager().clear();
    stage("api_init_from_mods");
    lua::lua->get_api_manager().init_from_mods();
    // A fresh registry for the mods' data scripts, which are run and seal
    // it.
    stage("data_clear");
    lua::lua->get_data_manager().clear();
    stage("data_init_from_mods");
    lua::lua->get_data_manager().init_from_mods();
    stage("register_all_exports");
    lua::lua->get_export_manager().register_all_exports();
    stage("data_initialize");
    data::initialize(lua::lua->get_data_manager().get_data_table());
    stage("remove_unknown_events");
    lua::lua->get_event_manager().remove_unknown_events();
    stage("config_load_all_schema");
    config_load_all_schema();
    // Asks for the language on the first run.
    stage("config_load_options");
    config_load_options();
    // The locale files of the loaded mods.
    stage("i18n_init");
    i18n::s.init();
    stage("api_lock");
    startup::lock_api();
    stage("pick_default_font");
    startup::pick_default_font();
    // The action table and the keybindings file.
    stage("initialize_keybindings");
    initialize_keybindings();
    // The legacy arrays and the start-up tables.
    stage("initialize_quarn");
    initialize_quarn();
    // The options added by the schema are written back.
    stage("config_save");
    config_save();
    stage("set_default_game_date");
    startup::set_default_game_date();
    stage("show_loading_screen");
    startup::show_loading_screen();
}



void initialize_game()
{
    stage("initialize_game");
    stage("autopick_load");
    Autopick::instance().load(playerid);
    stage("reset_turn_state");
    startup::reset_turn_state();
    stage("buffered_message_begin");
    Message::instance().buffered_message_begin(startup::welcome_text());

    bool script_is_to_run = false;

    if (mode == 5)
    {
        stage("set_new_game_data");
        startup::set_new_game_data();
        stage("initialize_adata");
        initialize_adata();
        stage("set_new_game_weather_and_ranks");
        startup::set_new_game_weather_and_ranks();
        stage("create_all_adventurers");
        create_all_adventurers();
        mode = 2;
        stage("event_add");
        event_add(24, 0, 0);
        stage("event_add");
        event_add(2, 0, 0);
        stage("play_opening_scene");
        startup::play_opening_scene();
    }
    if (mode == 6)
    {
        playerid = "sav_testbed";
        stage("initialize_debug_globals");
        startup::initialize_debug_globals();
        stage("set_script_start_area");
        startup::set_script_start_area();
        mode = 2;
        script_is_to_run = true;
    }
    if (mode == 2)
    {
        stage("set_game_start_data");
        startup::set_game_start_data();
        // The known recipes are marked.
        stage("blending_clear_recipememory");
        blending_clear_recipememory();
    }
    if (mode == 3)
    {
        stage("load_save_data");
        load_save_data();
        script_is_to_run = config_get<bool>("core.vantor.run_script_in_save");
    }

    const auto script_name = g_config.startup_script;
    if (script_is_to_run && !script_name.empty())
    {
        stage("run_startup_script");
        startup::run_startup_script(script_name);
        stage("init_fovlist");
        init_fovlist();
        stage("initialize_map");
        startup::initialize_map();
        stage("trigger_event");
        fire("core.script_loaded");
    }
    else
    {
        stage("init_fovlist");
        init_fovlist();
        stage("initialize_map");
        startup::initialize_map();
    }
}

} // namespace quarn
