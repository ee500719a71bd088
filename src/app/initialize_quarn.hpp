#pragma once

// The start-up initialisation of the legacy state: every legacy array at its
// working size with cleared contents, the constant tables, the work buffers,
// the quest-board text, the random seed, and the start-up initialisers of the
// other subsystems in a fixed order.

#include <functional>
#include <string>

#include "app/filesystem.hpp"

namespace quarn
{

// Runs once, on the game thread, after the key bindings are loaded and
// before the options are saved. Throws std::runtime_error "failed to init
// sound" or "failed to init music" when the audio cannot start.
void initialize_quarn();

// The program's wiring: every subsystem's connect_* call, as start-up runs
// them (initialize_quarn calls it). The Lua environment connects its own
// seams when it is made.
void connect_subsystems();

// The quest-board text: every line of the file followed by "\n", bytes as
// they are ("\r" kept). A missing or unreadable file gives the empty text.
std::string read_board_text(const lib::filesystem::path& path);

} // namespace quarn



namespace quarn::initialize_steps
{

// The calls of initialize_quarn into other subsystems, as one replaceable
// table. Each entry starts out as the subsystem's call, or as a named empty
// step until that subsystem is in place; tests replace entries.
struct Steps
{
    Steps();

    // Screen layout: tile counts, message and HUD positions from the window.
    std::function<void()> initialize_ui_constants;

    // Clearing the area, quest and current-map records.
    std::function<void()> area_data_clear;
    std::function<void()> quest_data_clear;
    std::function<void()> map_data_clear;

    // Crafting: the material table and the blending recipes.
    std::function<void()> initialize_craft_material_data;
    std::function<void()> blending_init_recipe_data;

    // Keybindings: the key-select list and the key-name strings (key_*).
    std::function<void()> keybind_regenerate_key_select;
    std::function<void()> keybind_regenerate_key_names;

    // Menus: the key-hint strings and the unarmed attack words.
    std::function<void()> text_set;

    // Saves: clears the temporary folder.
    std::function<void()> clear_temporary_folder;

    // Mods: the file of a mod file reference such as
    // "<core>/locale/<LANGUAGE>/lazy/board.txt", in the configured language.
    std::function<lib::filesystem::path(const std::string& reference)>
        resolve_path_for_mod;

    // Chips, buildings, areas, cell objects, random titles and names.
    std::function<void()> initialize_all_chips;
    std::function<void()> initialize_building_data;
    std::function<void()> initialize_adata;
    std::function<void()> initialize_cell_object_data;
    std::function<void()> load_random_title_table;
    std::function<void()> load_random_name_table;

    // Items, traits and rank titles.
    std::function<void()> set_item_info;
    std::function<void()> clear_trait_data;
    std::function<void()> initialize_rankn;

    // Egos and enchantments.
    std::function<void()> initialize_ego_data;
    std::function<void()> enchantment_init;

    // Random dungeon names, the home area, the damage popups.
    std::function<void()> initialize_dezoz_names;
    std::function<void()> initialize_home_adata;
    std::function<void()> initialize_damage_popups;

    // Sound and music; false when they cannot start.
    std::function<bool()> audio_init_sound;
    std::function<bool()> audio_init_music;

    // The joystick layer: the number of joysticks found.
    std::function<int()> joystick_count;

    // Input: turns NumLock off for the run.
    std::function<void()> disable_numlock;

    // Lua console: sizes itself from the current font and window.
    std::function<void()> console_init_constants;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("initialize_ui_constants", initialize_ui_constants);
        v("area_data_clear", area_data_clear);
        v("quest_data_clear", quest_data_clear);
        v("map_data_clear", map_data_clear);
        v("initialize_craft_material_data", initialize_craft_material_data);
        v("blending_init_recipe_data", blending_init_recipe_data);
        v("keybind_regenerate_key_select", keybind_regenerate_key_select);
        v("keybind_regenerate_key_names", keybind_regenerate_key_names);
        v("text_set", text_set);
        v("clear_temporary_folder", clear_temporary_folder);
        v("resolve_path_for_mod", resolve_path_for_mod);
        v("initialize_all_chips", initialize_all_chips);
        v("initialize_building_data", initialize_building_data);
        v("initialize_adata", initialize_adata);
        v("initialize_cell_object_data", initialize_cell_object_data);
        v("load_random_title_table", load_random_title_table);
        v("load_random_name_table", load_random_name_table);
        v("set_item_info", set_item_info);
        v("clear_trait_data", clear_trait_data);
        v("initialize_rankn", initialize_rankn);
        v("initialize_ego_data", initialize_ego_data);
        v("enchantment_init", enchantment_init);
        v("initialize_dezoz_names", initialize_dezoz_names);
        v("initialize_home_adata", initialize_home_adata);
        v("initialize_damage_popups", initialize_damage_popups);
        v("audio_init_sound", audio_init_sound);
        v("audio_init_music", audio_init_music);
        v("joystick_count", joystick_count);
        v("disable_numlock", disable_numlock);
        v("console_init_constants", console_init_constants);
    }
};

// The live table.
Steps& steps();

} // namespace quarn::initialize_steps
