#pragma once

// The HUD: what is drawn around and over the map view to describe the
// player, redrawn whole from the game state after the map view on every
// screen update: the HP and MP gauges, the attribute row, money and level,
// the status labels down the left edge, the buffs down the right edge, the
// clock with date, time of day and weather, the tracked skills, the allies'
// HP bars and the damage numbers that rise over characters. The static
// frame under it (bar strip, message window, minimap frame) is painted by
// `update_entire_screen` (screen_update.hpp).
//
// Everything is drawn through `ui::platform()`, so tests read the calls back.
// The only state kept between frames is the pool of damage popups; the
// only game state written is a tracked-skill entry whose character died.
//
//     add_damage_popup("12", target.index, {255, 255, 255, 255});
//     update_screen(); // the number rises for 21 frames, then is freed

#include <functional>
#include <string>
#include <vector>

#include "media/color.hpp"

namespace quarn
{

class Character;

/// The side of the allies' HP bars.
enum class HPBarSide
{
    left = 0,
    right = 1,
};

/// Draws the whole HUD into the selected buffer (buffer 0).
void render_hud();

/// The allies' names and HP bars (allies 1 to 15 examined with a
/// stethoscope) down one side, from y0.
void show_hp_bar(HPBarSide side, int y0);

/// Empties the popup pool and sizes it to the option
/// "core.vantor.max_damage_popup". Run once at start-up.
void initialize_damage_popups();

/// Floats `text` over character slot `character`. With every entry in use
/// the oldest popup is overwritten; with a pool of size 0 nothing shows.
void add_damage_popup(const std::string& text, int character, const snail::Color& color);
/// The same with the colour's channels as numbers, each held to 0-255.
void add_damage_popup(const std::string& text, int character, int r, int g, int b, int a);

/// Frees every popup; run when a map is initialised.
void clear_damage_popups();

/// Draws every popup in use and ages it by one frame.
void show_damage_popups();

/// The number of popups in use.
int damage_popups_in_use();
/// The texts that the last drawing of the popups drew, in pool order.
const std::vector<std::string>& damage_popups_drawn();

/// The character's emotion icon at (x + 16, y).
void draw_emo(const Character& chara, int x, int y);

} // namespace quarn
