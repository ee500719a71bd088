#pragma once

// Screen effects that other subsystems run at fixed moments: the fades of
// scenes and dialogue, the caption bar of the title and creation screens,
// the activity picture sheets and the fishing picture of the auto-turn
// overlay, and the night picture shown while the player sleeps. They draw
// through `ui::platform()` into the off-screen buffers; the animated ones
// present every frame themselves and pace it with `await`, so they block
// the game thread for their whole run (window events keep flowing).
//
// Buffers: 4 the saved screen that fades blend back and the night picture;
// 9 the activity or fishing sheet.

#include <string>

namespace quarn
{

/// Darkens the screen over 50 frames, then blends the saved screen back
/// over 30 (80 frames of 20 ms).
void fade_out();
/// The darkening of `fade_out` alone, leaving the copy mode alone.
void ui_win_screen_fade();
/// Blends buffer 4, prepared by the caller, over the screen in 30 frames.
void animation_fade_in();

/// The caption bar at the top of the screen with `text`; `s(0)` keeps the
/// text.
void ui_draw_caption(const std::string& text);

/// Loads the picture sheet of the player's activity into buffer 9 (nothing
/// for real fishing, whose sheet the fishing activity loads).
void load_activity_animation();
/// The float, rod and catch of the player's fishing over the map view.
void render_fishing_animation();
/// The "AUTO TURN" label and the activity picture while an activity runs
/// turns by itself; the screen update calls it.
void render_auto_turn_overlay();

/// Prepares the night picture in buffer 4.
void load_sleep_background();
/// Copies the night picture over the map view in the caller's copy mode,
/// draws the HUD over it and presents unless `screenupdate` is -1.
void draw_sleep_background_frame();

} // namespace quarn
