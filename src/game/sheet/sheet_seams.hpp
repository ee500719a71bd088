#pragma once

// Where the character menus call into subsystems that supply them from
// elsewhere: god names, buff texts, the special-action command and the
// character dump's combat lines. Each is a replaceable function object;
// the defaults are stated with each one. Tests install recorders.

#include <functional>
#include <string>

#include "game/turn/turn_result.hpp"

namespace quarn
{
class Character;
}

namespace quarn::sheet_seams
{

/// The name of a god by id ("" for no god). The default reads the god's
/// "name" text, or "core.ui.chara_sheet.no_god" for no god.
std::function<std::string(const std::string& god_id)>& god_name();

/// A buff's duration in turns and its description at a power, by the
/// buff's legacy id. The defaults call the buff definition's functions,
/// and give 0 and "" for a buff the database does not know.
std::function<int(int buff_id, int power)>& buff_calc_duration();
std::function<std::string(int buff_id, int power)>& buff_get_description();

/// The player uses the special action or skill in `efid`. Until the
/// special-action command lands, the default refuses: the player's turn
/// again, with the screen redrawn.
std::function<TurnResult()>& do_spact_command();

/// Prints a message in the message window; `new_line` starts a new line
/// first. The default is the message window.
std::function<void(const std::string& text, bool new_line)>& message();

/// The inventory menu in the operation of `invctrl(0)` for the player.
/// The default is the inventory menu.
std::function<void()>& ctrl_inventory();

/// Rebuilds a character's sprite from its equipment. The default draws it
/// (game/draw.hpp).
std::function<void(Character&)>& create_pcpic();

/// Receives one text line of the combat rolls for the character dump.
/// Empty until the dump lands: the lines are dropped.
std::function<void(const std::string& line)>& accuracy_line();

/// Redraws the game screen and the HUD through the screen's seams (nothing
/// until the screen is connected).
void update_screen();
void render_hud();

/// Puts every seam back to its default.
void reset();

} // namespace quarn::sheet_seams
