-- The options of the game. The order of sections and options is the order
-- of the option menu; hidden options are kept in the option file but not
-- shown there. The values of display_mode, language and default_save are
-- supplied by the program when it starts.

return {
   section "screen" {
      boolean "sound" { default = true },
      boolean "music" { default = true },
      -- 8 plays every sound and track at its record's own volume.
      integer "sound_volume" { default = 8, min = 0, max = 8, step = 1 },
      integer "music_volume" { default = 8, min = 0, max = 8, step = 1 },
      boolean "stereo_sound" { default = true },
      enum "fullscreen" {
         values = { "windowed", "fullscreen", "desktop_fullscreen" },
         default = "windowed",
      },
      enum "display_mode" { values = {}, default = "" },
      boolean "high_quality_shadows" { default = true },
      boolean "object_shadows" { default = true },
      boolean "heartbeat" { default = true },
      integer "heartbeat_threshold" { default = 25, min = 1, max = 50, step = 1 },
      boolean "skip_random_event_popups" { default = false },
   },

   section "net" {
      boolean "is_enabled" { default = false },
      enum "chat" { values = { "disabled", "receive", "send_receive" }, default = "receive" },
      enum "death" { values = { "disabled", "receive", "send_receive" }, default = "receive" },
      enum "wish" { values = { "disabled", "receive", "send_receive" }, default = "receive" },
      enum "news" { values = { "disabled", "receive", "send_receive" }, default = "receive" },
      boolean "is_alias_vote_enabled" { default = false },
      boolean "hide_your_name" { default = false },
      boolean "hide_your_alias" { default = false },
      integer "chat_receive_interval" { default = 5, min = 1, max = 60, step = 1 },
   },

   section "anime" {
      boolean "scroll" { default = true },
      boolean "always_center" { default = true },
      boolean "scroll_when_run" { default = true },
      integer "general_wait" { default = 30, min = 0, max = 50, step = 1 },
      integer "anime_wait" { default = 20, min = 0, max = 50, step = 1 },
      integer "alert_wait" { default = 50, min = 0, max = 100, step = 5 },
      enum "auto_turn_speed" { values = { "normal", "high", "highest" }, default = "normal" },
      boolean "attack_anime" { default = true },
      boolean "weather_effect" { default = true },
      boolean "title_effect" { default = true },
      boolean "window_anime" { default = false },
      integer "screen_refresh" { default = 2, min = 1, max = 15, step = 1 },
   },

   section "input" {
      boolean "autodisable_numlock" { default = true },
      boolean "joypad" { default = false },
      integer "walk_wait" { default = 5, min = 1, max = 20, step = 1 },
      integer "run_wait" { default = 2, min = 1, max = 20, step = 1 },
      integer "start_run_wait" { default = 2, min = 0, max = 20, step = 1 },
      integer "attack_wait" { default = 4, min = 1, max = 20, step = 1 },
      integer "key_wait" { default = 5, min = 1, max = 20, step = 1 },
      integer "initial_key_repeat_wait" { default = 10, min = 1, max = 20, step = 1 },
      integer "key_repeat_wait" { default = 2, min = 1, max = 20, step = 1 },
      integer "select_wait" { default = 5, min = 1, max = 20, step = 1 },
      integer "select_fast_start_wait" { default = 3, min = 1, max = 20, step = 1 },
      integer "select_fast_wait" { default = 1, min = 1, max = 20, step = 1 },
   },

   section "font" {
      string "file" { default = "" },
      enum "quality" { values = { "low", "high" }, default = "high" },
      integer "size_adjustment" { default = 0, min = -5, max = 5, step = 1 },
      integer "vertical_offset" { default = 0, min = -10, max = 10, step = 1 },
   },

   section "game" {
      boolean "extra_help" { default = true },
      boolean "story" { default = true },
      boolean "attack_neutral_npcs" { default = false },
      boolean "hide_autoidentify" { default = false },
      boolean "hide_shop_updates" { default = false },
      enum "default_save" { values = {}, default = "" },
   },

   section "message" {
      boolean "add_timestamps" { default = false },
      integer "transparency" { default = 4, min = 0, max = 10, step = 1 },
   },

   section "balance" {
      integer "restock_interval" { default = 3, min = 0, max = 10, step = 1 },
      boolean "extra_race" { default = false },
      boolean "extra_class" { default = false },
   },

   section "language" {
      enum "language" { values = {}, default = "__unknown__" },
   },

   section "vantor" {
      boolean "autopick" { default = true },
      boolean "autosave" { default = false },
      boolean "damage_popup" { default = true },
      integer "max_damage_popup" { default = 10, min = 1, max = 50, step = 1 },
      enum "hp_bar_position" { values = { "hide", "left", "right" }, default = "right" },
      boolean "leash_icon" { default = true },
      boolean "auto_target" { default = false },
      boolean "digital_clock" { default = false },
      enum "pcc_graphic_scale" { values = { "shrinked", "fullscale" }, default = "fullscale" },
      boolean "skip_confirm_at_shop" { default = false },
      boolean "skip_overcasting_warning" { default = false },
      boolean "allow_enhanced_skill_tracking" { default = false },
      integer "enhanced_skill_tracking_lowerbound" { default = -10, min = -100, max = 0, step = 5 },
      integer "enhanced_skill_tracking_upperbound" { default = 10, min = 0, max = 100, step = 5 },
      boolean "show_fps" { default = false },
      string "startup_script" { default = "", hidden = true },
      boolean "run_script_in_save" { default = false, hidden = true },
   },

   section "wizard" {
      hidden = true,
      boolean "is_enabled" { default = false },
      boolean "can_cast_all_spells" { default = false },
      boolean "can_unlock_all_keys" { default = false },
      boolean "no_hp_damage" { default = false },
      boolean "no_mp_damage" { default = false },
      boolean "no_sp_damage" { default = false },
      boolean "no_hungry" { default = false },
      boolean "no_sleepy" { default = false },
      boolean "no_spellstock_cost" { default = false },
   },
}
