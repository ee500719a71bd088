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

/// A new random personal name. Empty until the name tables are connected.
std::function<std::string()>& random_name();

/// A colour index for a new character from the kind's colour (21 random
/// furniture colour, 22 chosen by the seed, 23 random). Defaults to the
/// plain rule: 23 a random index 0-20, other values the index mod 21.
std::function<int(int color, int seed)>& generate_color();

/// The one-time extra help page of a topic. Left out until the help
/// topics are built.
std::function<void(int topic)>& maybe_show_ex_help();

/// The player's god's blessing and the player's traits applied to the
/// player's refreshed values (defaults: the gods' blessing and the trait
/// effect table).
std::function<void(Character&)>& god_apply_blessing();
std::function<void(int trait_id)>& apply_trait();

/// Applies one active buff to a refreshed character. Left out until the
/// buffs are built.
std::function<void(Character&, int buff_legacy_id, int power)>& apply_buff();

/// The guards turn hostile to the player. Left out until hostility is
/// built.
std::function<void()>& go_hostile();

/// Adds the news of an adventurer's level-up. Left out until the
/// adventurers are built.
std::function<void(Character&)>& adventurer_level_news();

/// The equipment bonus report line of one ability (refresh mode 1).
/// Left out until the text helpers are connected.
std::function<void(int skill, int bonus)>& equipment_bonus_line();

/// The player sees the character. Defaults to the map's sight.
std::function<bool(const Character&)>& is_in_fov();

/// Rebuilds the player's sprite (with the mount when riding). Left out
/// until the game's drawing connects it.
std::function<void(Character&, bool refresh_equipment)>& create_pcpic();

/// Marks a file of the save's working copy as removed. Defaults to the
/// save files' own step.
std::function<void(const std::string& name)>& save_fs_remove();

} // namespace quarn::chara_seams
