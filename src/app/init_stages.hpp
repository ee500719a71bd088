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

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("on_stage", on_stage);
        v("http_init", http_init);
        v("media_init", media_init);
        v("recover_save_folders", recover_save_folders);
        v("register_http_finalizer", register_http_finalizer);
        v("read_preinit_config", read_preinit_config);
        v("open_window", open_window);
        v("create_lua_env", create_lua_env);
        v("load_mods", load_mods);
        v("console_init_environment", console_init_environment);
        v("api_clear", api_clear);
        v("api_init_from_mods", api_init_from_mods);
        v("data_clear", data_clear);
        v("data_init_from_mods", data_init_from_mods);
        v("register_all_exports", register_all_exports);
        v("data_initialize", data_initialize);
        v("remove_unknown_events", remove_unknown_events);
        v("config_load_all_schema", config_load_all_schema);
        v("config_load_options", config_load_options);
        v("i18n_init", i18n_init);
        v("api_lock", api_lock);
        v("pick_default_font", pick_default_font);
        v("initialize_keybindings", initialize_keybindings);
        v("initialize_quarn", initialize_quarn);
        v("config_save", config_save);
        v("set_default_game_date", set_default_game_date);
        v("show_loading_screen", show_loading_screen);
        v("autopick_load", autopick_load);
        v("reset_turn_state", reset_turn_state);
        v("buffered_message_begin", buffered_message_begin);
        v("set_new_game_data", set_new_game_data);
        v("initialize_adata", initialize_adata);
        v("set_new_game_weather_and_ranks", set_new_game_weather_and_ranks);
        v("create_all_adventurers", create_all_adventurers);
        v("event_add", event_add);
        v("play_opening_scene", play_opening_scene);
        v("initialize_debug_globals", initialize_debug_globals);
        v("set_script_start_area", set_script_start_area);
        v("set_game_start_data", set_game_start_data);
        v("blending_clear_recipememory", blending_clear_recipememory);
        v("load_save_data", load_save_data);
        v("run_startup_script", run_startup_script);
        v("init_fovlist", init_fovlist);
        v("initialize_map", initialize_map);
        v("trigger_event", trigger_event);
        v("save_header_exists", save_header_exists);
        v("dialog", dialog);
        v("main_menu_loop", main_menu_loop);
        v("turn_wrapper", turn_wrapper);
        v("restore_numlock", restore_numlock);
        v("startup_script_name", startup_script_name);
        v("autodisable_numlock", autodisable_numlock);
        v("config_get_bool", config_get_bool);
        v("config_set_bool", config_set_bool);
    }
};

// The live table.
Stages& stages();

/// The greeting that begins the message window of a game, in the
/// current language.
std::string welcome_text();

} // namespace quarn::startup
