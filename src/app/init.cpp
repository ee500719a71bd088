/*
 * Takes the program from process start through start-up into the turn loop. start_program sets up
 * the log and the first services, then run picks a profile, calls init and chooses how to enter
 * the game: a start-up script, a default save or the title menu. These routes meet in enter_game,
 * which prepares the game according to mode() and then runs turns. Nearly all the work is called
 * through the table from startup::stages(), and mode(), playerid() and defload() are variables
 * reached through pointers in that table, so the table must be filled before start_program is
 * called.
 */
#include "app/init.hpp"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/init_stages.hpp"
#include "app/log.hpp"
#include "app/profile.hpp"
#include "app/tinyargparser.hpp"
#include "app/version.hpp"

namespace fs = boost::filesystem;

namespace quarn
{

namespace
{

// Called directly for steps that are not entries of the stage table, such as "main_loop". With no
// observer set it does nothing.
void notify(std::string_view name)
{
    const auto& on_stage = startup::stages().on_stage;
    if (on_stage)
    {
        on_stage(name);
    }
}

// Runs the stage of that name from the table, telling the observer first.
#define QUARN_STAGE(name, ...) \
    (notify(#name), startup::stages().name(__VA_ARGS__))

// Returns a reference through the table's pointer, so an assignment such as mode() = 2 changes the
// variable that the stages share.
int& mode()
{
    return *startup::stages().mode;
}

std::string& playerid()
{
    return *startup::stages().playerid;
}

std::string& defload()
{
    return *startup::stages().defload;
}

// Fires "core.game_initialized", then runs turns until the game ends.
void _main_loop()
{
    notify("main_loop");
    QUARN_STAGE(trigger_event, "core.game_initialized");
    // The macro is a comma expression: the observer is told before each turn, and the loop tests
    // the stage's own result, ending on true.
    while (!QUARN_STAGE(turn_wrapper))
    {
    }
}

// The caller settles mode() and playerid() first, because initialize_game reads both.
void enter_game()
{
    initialize_game();
    _main_loop();
}

void create_folder_if_missing(const lib::filesystem::path& dir)
{
    if (!fs::exists(dir))
    {
        // Makes one level only, so the parent folder must exist already; otherwise this throws and
        // start_program reports the error.
        fs::create_directory(dir);
    }
}

} // namespace



int start_program(int argc, const char* const* argv)
{
    try
    {
        notify("start_logger");
        log::Logger::instance().init();
        notify("log_version");
        log::info("system") << latest_version.long_string();
        QUARN_STAGE(http_init);
        QUARN_STAGE(media_init);
        QUARN_STAGE(register_http_finalizer);
        return run(argc, argv);
    }
    catch (const std::exception& e)
    {
        log::fatal("system") << e.what();
        std::cerr << "Error: " << e.what() << std::endl;
        return 1;
    }
}



int run(int argc, const char* const* argv)
{
    notify("parse_command_line");
    tinyargparser::ArgParser parser{"Quarn vantor"};
    parser.add('v', "version", "Show version.")
        .add('p', "profile", "Specify profile.");
    const auto args = parser.parse(argc, argv);

    // Help and version return before the profile is loaded and before init opens the window.
    if (args.count("help"))
    {
        notify("print_help");
        std::cout << parser.help() << std::endl;
        return 0;
    }
    if (args.count("version"))
    {
        notify("print_version");
        std::cout << "Quarn vantor v" << latest_version.short_string()
                  << std::endl;
        return 0;
    }

    const auto profile = args.find("profile");
    const auto profile_id =
        profile != args.end() ? profile->second : std::string{"default"};
    notify("profile_init");
    profile::ProfileManager::instance().init(profile_id);

    // Must follow the profile's loading, since init creates folders whose paths come from the
    // selected profile.
    init();

    auto& stages = startup::stages();

    // A start-up script outside a save.
    if (!stages.startup_script_name().empty() &&
        !stages.config_get_bool("core.vantor.run_script_in_save"))
    {
        // initialize_game turns this 6 into 2 after its own preparations and replaces playerid().
        mode() = 6;
        enter_game();
        return 0;
    }

    // The default save, by its own name or with the prefix "sav_".
    if (!defload().empty())
    {
        // With defload() "foo", save/foo is tried first, then save/sav_foo, and the name that has
        // a header becomes playerid(). If neither has one, defload() is cleared, which leads to
        // the dialog and on to the title menu.
        if (!QUARN_STAGE(save_header_exists, filesystem::dirs::save(defload())))
        {
            const auto prefixed = "sav_" + defload();
            if (QUARN_STAGE(save_header_exists, filesystem::dirs::save(prefixed)))
            {
                defload() = prefixed;
            }
            else
            {
                defload().clear();
            }
        }
        if (!defload().empty())
        {
            playerid() = defload();
            mode() = 3;
            enter_game();
            return 0;
        }
        QUARN_STAGE(dialog, "Invalid defLoadFolder. name", 0);
    }

    // The title menu; false when the player quit there.
    if (QUARN_STAGE(main_menu_loop))
    {
        enter_game();
    }
    return 0;
}



// The stages' results are not passed on here, so a dependence between two stages shows only in
// their order. Keep that order when adding one.
void init()
{
    notify("init");
    QUARN_STAGE(read_preinit_config);
    QUARN_STAGE(open_window, "Quarn vantor version " + latest_version.short_string());
    QUARN_STAGE(create_lua_env);

    notify("create_game_folders");
    create_folder_if_missing(filesystem::dirs::save());
    create_folder_if_missing(filesystem::dirs::screenshot());
    create_folder_if_missing(filesystem::dirs::tmp());
    QUARN_STAGE(recover_save_folders);

    QUARN_STAGE(load_mods);
    QUARN_STAGE(console_init_environment);
    QUARN_STAGE(api_clear);
    QUARN_STAGE(api_init_from_mods);
    QUARN_STAGE(data_clear);
    QUARN_STAGE(data_init_from_mods);
    QUARN_STAGE(register_all_exports);
    QUARN_STAGE(data_initialize);
    QUARN_STAGE(remove_unknown_events);
    QUARN_STAGE(config_load_all_schema);
    QUARN_STAGE(config_load_options);
    QUARN_STAGE(i18n_init);
    QUARN_STAGE(api_lock);
    QUARN_STAGE(pick_default_font);
    QUARN_STAGE(initialize_keybindings);
    QUARN_STAGE(initialize_quarn);
    QUARN_STAGE(config_save);
    QUARN_STAGE(set_default_game_date);
    QUARN_STAGE(show_loading_screen);
}



bool ends_at_startup_end()
{
    // Only the variable's presence counts: an empty value or "0" also ends the program.
    return std::getenv("QUARN_EXIT_AT_STARTUP_END") != nullptr;
}

void end_of_startup_reached()
{
    if (ends_at_startup_end())
    {
        log::info("system") << "End of start-up: ending as asked by QUARN_EXIT_AT_STARTUP_END.";
        // Comes before end_program so that the number lock is restored while the program still
        // runs.
        finish_quarn();
        end_program(0);
    }
}



void initialize_game()
{
    notify("initialize_game");
    auto& stages = startup::stages();

    // Uses playerid() before any mode is handled, which is why run sets it for a default save
    // before entering.
    QUARN_STAGE(autopick_load, playerid());
    QUARN_STAGE(reset_turn_state);
    QUARN_STAGE(buffered_message_begin, startup::welcome_text());

    bool script_is_to_run = false;

    // These tests are separate ifs on purpose: modes 5 and 6 each set mode() to 2 and so also pass
    // through the block for 2 below. An else-if would skip that shared part.
    if (mode() == 5)
    {
        QUARN_STAGE(set_new_game_data);
        QUARN_STAGE(initialize_adata);
        QUARN_STAGE(set_new_game_weather_and_ranks);
        QUARN_STAGE(create_all_adventurers);
        mode() = 2;
        QUARN_STAGE(event_add, 24, 0, 0);
        QUARN_STAGE(event_add, 2, 0, 0);
        QUARN_STAGE(play_opening_scene);
    }
    if (mode() == 6)
    {
        playerid() = "sav_testbed";
        QUARN_STAGE(initialize_debug_globals);
        QUARN_STAGE(set_script_start_area);
        mode() = 2;
        script_is_to_run = true;
    }
    if (mode() == 2)
    {
        QUARN_STAGE(set_game_start_data);
        QUARN_STAGE(blending_clear_recipememory);
    }
    if (mode() == 3)
    {
        QUARN_STAGE(load_save_data);
        // The same option keeps run from taking the script route: when it is off, a named script
        // starts in mode 6; when on, it runs here, inside the loaded save.
        script_is_to_run =
            stages.config_get_bool("core.vantor.run_script_in_save");
    }

    const auto script_name = stages.startup_script_name();
    if (script_is_to_run && !script_name.empty())
    {
        // The script runs before the map is initialized, and "core.script_loaded" fires only after
        // it. Without a script the same two map steps run alone.
        QUARN_STAGE(run_startup_script, script_name);
        QUARN_STAGE(init_fovlist);
        QUARN_STAGE(initialize_map);
        QUARN_STAGE(trigger_event, "core.script_loaded");
    }
    else
    {
        QUARN_STAGE(init_fovlist);
        QUARN_STAGE(initialize_map);
    }
}



void finish_quarn()
{
    notify("finish_quarn");
    if (startup::stages().autodisable_numlock())
    {
        QUARN_STAGE(restore_numlock);
    }
}

} // namespace quarn
