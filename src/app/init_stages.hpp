#pragma once

// The stages of start-up that other subsystems provide, as one replaceable
// table. Start-up (app/init.cpp) calls every such stage through stages(), in
// its fixed order; each entry starts out as the subsystem's call, or as a
// named empty stage until that subsystem is in place. Tests replace entries
// and watch the order through on_stage.

#include <functional>
#include <string>
#include <string_view>

#include "app/filesystem.hpp"

namespace quarn::startup
{

struct Stages
{
    // Every entry at its default.
    Stages();

    // Told the name of each stage just before it runs (the entry's name, or
    // the name of a step of start-up's own). Option reads are not told.
    std::function<void(std::string_view name)> on_stage;

    // Process start, before the command line.
    std::function<void()> http_init;
    std::function<void()> media_init;
    std::function<void()> register_http_finalizer;

    // The start-up sequence.
    std::function<void()> read_preinit_config;
    std::function<void(const std::string& title)> open_window;
    std::function<void()> create_lua_env;
    std::function<void()> recover_save_folders;
    std::function<void()> load_mods;
    std::function<void()> console_init_environment;
    std::function<void()> api_clear;
    std::function<void()> api_init_from_mods;
    std::function<void()> data_clear;
    std::function<void()> data_init_from_mods;
    std::function<void()> register_all_exports;
    std::function<void()> data_initialize;
    std::function<void()> remove_unknown_events;
    std::function<void()> config_load_all_schema;
    std::function<void()> config_load_options;
    std::function<void()> i18n_init;
    std::function<void()> api_lock;
    std::function<void()> pick_default_font;
    std::function<void()> initialize_keybindings;
    std::function<void()> initialize_quarn;
    std::function<void()> config_save;
    std::function<void()> set_default_game_date;
    std::function<void()> show_loading_screen;

    // Entering a game.
    std::function<void(const std::string& playerid)> autopick_load;
    std::function<void()> reset_turn_state;
    std::function<void(const std::string& text)> buffered_message_begin;
    std::function<void()> set_new_game_data;
    std::function<void()> initialize_adata;
    std::function<void()> set_new_game_weather_and_ranks;
    std::function<void()> create_all_adventurers;
    std::function<void(int id, int param1, int param2)> event_add;
    std::function<void()> play_opening_scene;
    std::function<void()> initialize_debug_globals;
    std::function<void()> set_script_start_area;
    std::function<void()> set_game_start_data;
    std::function<void()> blending_clear_recipememory;
    std::function<void()> load_save_data;
    std::function<void(const std::string& name)> run_startup_script;
    std::function<void()> init_fovlist;
    std::function<void()> initialize_map;
    std::function<void(const std::string& event_id)> trigger_event;

    // The roads into the game.
    std::function<bool(const lib::filesystem::path& save_dir)> save_header_exists;
    std::function<void(const std::string& text, int type)> dialog;
    std::function<bool()> main_menu_loop;
    std::function<bool()> turn_wrapper;

    // End of the program.
    std::function<void()> restore_numlock;

    // Options read and written by start-up.
    std::function<std::string()> startup_script_name;
    std::function<bool()> autodisable_numlock;
    std::function<bool(const std::string& key)> config_get_bool;
    std::function<void(const std::string& key, bool value)> config_set_bool;

    // Legacy state handed between start-up and the title menu: the start
    // mode, the save folder name of the game to enter, and the save folder
    // to load at start.
    int* mode;
    std::string* playerid;
    std::string* defload;
};

// The live table.
Stages& stages();

} // namespace quarn::startup
