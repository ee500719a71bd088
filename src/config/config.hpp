#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/filesystem.hpp"

// The option values that the game reads often, mirrored from the Lua option
// object. Setters bound to the option keys keep every member current; the
// rarely read options are asked for with config_get<T> instead.

namespace quarn
{

struct Config
{
    int alert_wait{};
    bool allow_enhanced_skill_tracking{};
    bool always_center{};
    int anime_wait{};
    bool attack_anime{};
    bool attack_neutral_npcs{};
    int attack_wait{};
    std::string auto_turn_speed;
    bool autodisable_numlock{};
    bool autopick{};
    bool autosave{};
    bool auto_target{};
    bool damage_popup{};
    bool digital_clock{};
    std::string display_mode;
    int enhanced_skill_tracking_lowerbound{};
    int enhanced_skill_tracking_upperbound{};
    bool extra_class{};
    bool extra_help{};
    bool extra_race{};
    std::string font_file;
    // A window mode: 0 windowed, 1 full screen, 4097 desktop full screen.
    int fullscreen{};
    int general_wait{};
    bool heartbeat{};
    bool hide_autoidentify{};
    bool hide_shop_updates{};
    bool high_quality_shadows{};
    std::string hp_bar_position;
    int initial_key_repeat_wait{};
    bool joypad{};
    int key_repeat_wait{};
    int input_key_wait{};
    std::string language;
    bool leash_icon{};
    int max_damage_popup{};
    bool message_add_timestamps{};
    int message_transparency{};
    bool music{};
    int music_volume{};
    bool net_enabled{};
    bool object_shadows{};
    std::string pcc_graphic_scale;
    int restock_interval{};
    int run_wait{};
    int screen_refresh{};
    bool anime_scroll{};
    bool scroll_when_run{};
    int select_fast_start_wait{};
    int select_fast_wait{};
    int select_wait{};
    bool skip_confirm_at_shop{};
    bool skip_overcasting_warning{};
    bool skip_random_event_popups{};
    // Read at every presented frame, so kept here rather than asked for.
    bool show_fps{};
    bool screen_sound{};
    int sound_volume{};
    // Read at every positional sound.
    bool stereo_sound{};
    int start_run_wait{};
    std::string startup_script;
    bool story{};
    bool title_effect{};
    int walk_wait{};
    bool weather_effect{};
    bool window_anime{};
    // Not an option: stays false in the game, published to Lua as _IS_TEST.
    bool is_test{};
};

extern Config g_config;

// The option's current value, asked of the option object each time. Defined
// for bool, int and std::string. A Lua error of the option object (such as
// an unknown key) comes out as the binding layer's error.
template <typename T>
T config_get(const std::string& key);

// Gives the option a value; its setter, if any, runs before this returns.
template <typename T>
void config_set(const std::string& key, const T& value);

extern template bool config_get<bool>(const std::string&);
extern template int config_get<int>(const std::string&);
extern template std::string config_get<std::string>(const std::string&);
extern template void config_set<bool>(const std::string&, const bool&);
extern template void config_set<int>(const std::string&, const int&);
extern template void config_set<std::string>(const std::string&, const std::string&);

// A loaded mod whose folder may hold a configuration schema.
struct ModWithOptions
{
    std::string id;
    // None for a mod made from a script.
    std::optional<lib::filesystem::path> folder;
};

// The loaded mods in load order, for their schemas.
std::vector<ModWithOptions> loaded_mods_with_options();

// Loads "config-schema.lua" of every loaded mod that has one. A faulty
// schema comes out as the binding layer's error.
void config_load_all_schema();

// Loads one schema given as text.
void config_load_schema(const std::string& source, const std::string& mod_id);

// Binds the setters, supplies the display modes, languages and save folders,
// loads the profile's config.json and, on the first run, asks for the
// language.
void config_load_options();

// The same over an option text instead of the profile's file.
void config_load_options(const std::string& source);

// Writes the options to the profile's config.json: to a temporary file in
// the same folder, renamed over the old file once written whole.
void config_save();

// Resets the mirror and discards the option object's values.
void config_clear();

// The language of the texts, for the parts that read it before or without
// the option store: one of the two the game has, else English.
std::string configured_language();

// The full-window prompt of the first start: "en" or "jp".
std::string query_language();

// The font file, inside the font folder, that the language prompt uses.
inline constexpr const char* language_chooser_font = "VL-Gothic-Regular.ttf";

// True when a file named by an option stays inside the folder it is looked
// for in: a relative path without "..". The empty text (no file) passes.
bool is_contained_relative_path(const std::string& value);

} // namespace quarn
