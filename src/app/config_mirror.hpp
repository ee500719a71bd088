#pragma once

#include <string>

// The option values that the game reads often, mirrored from the Lua option
// object of the configuration (config/config.hpp). Setters bound to the
// option keys keep every member current; the rarely read options are asked
// for with config_get<T> instead. The mirror is plain data, so that every
// layer may read it, the media layer's drawing and input routines included.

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

// The font file, inside the font folder, that the language prompt uses.
inline constexpr const char* language_chooser_font = "VL-Gothic-Regular.ttf";

} // namespace quarn

namespace quarn::seams
{

/// The sound and music options.
struct AudioOptions
{
    bool sound = true;
    /// 0 to 8; 8 plays a record at its own volume.
    int sound_volume = 8;
    bool music = true;
    int music_volume = 8;
    bool stereo_sound = true;
};

/// The sound and music options of the configuration.
inline AudioOptions audio_options()
{
    return AudioOptions{
        g_config.screen_sound, g_config.sound_volume, g_config.music, g_config.music_volume, g_config.stereo_sound};
}

} // namespace quarn::seams
