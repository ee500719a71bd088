#pragma once

// Where the characters subsystem calls into subsystems built elsewhere.
// Each is a replaceable function object that its owner installs at
// start-up (tests install recorders); until then each does what its
// comment says.

#include <functional>
#include <string>

namespace quarn
{
class Character;
}

namespace quarn::chara_seams
{

/// Prints a text in the message window in a colour index. Until the
/// message window is connected the text goes to the plain message output
/// (seams::print_message) without its colour.
std::function<void(const std::string& text, int color)>& message();

/// Holds the message window for a key (halt kind 1).
std::function<void()>& hold_input();

/// Plays a sound once (Part of the media layer's game sounds; defaults to
/// `snd`).
std::function<void(const std::string& id)>& play_sound();

/// The text telling that a character's skill rose or fell; an empty text
/// is not printed.
std::function<std::string(const Character&, int skill, bool rose)>&
skill_change_text();

/// Dresses a new character from its kind's equipment rules. Left out until
/// the items subsystem fills it.
std::function<void(Character&)>& supply_initial_equipments();

/// Creates `number` items of legacy kind `item_id` in the player's
/// inventory (the starting kit). Left out until the items subsystem fills
/// it.
std::function<void(int item_id, int number)>& create_player_item();








/// The one-time extra help page of a topic, without redrawing the screen
/// (the tutorial notes fill it).
std::function<void(int topic)>& maybe_show_ex_help();


/// Rebuilds the player's sprite (with the mount when riding). Left out
/// until the game's drawing connects it.
std::function<void(Character&, bool refresh_equipment)>& create_pcpic();


} // namespace quarn::chara_seams
