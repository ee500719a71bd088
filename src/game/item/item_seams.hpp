#pragma once

// Where the items subsystem calls into subsystems built elsewhere. Each is
// a replaceable function object that its owner installs at start-up
// (`connect_item_seams` installs the ones that exist already; tests
// install recorders); until then each does what its comment says.

#include <functional>
#include <string>

#include "game/item/item.hpp"

namespace quarn::item_seams
{

/// Prints a message in a colour index (0 none); with `no_repeat` a text
/// equal to the last guarded one is not printed again. Until the message
/// window is connected the text goes to the plain message output without
/// its colour.
std::function<void(const std::string& text, int color, bool no_repeat)>&
message();

/// Plays a sound by data id. Left out until connected.
std::function<void(const std::string& id)>& play_sound();

/// Restarts the current map's music. Left out until connected.
std::function<void()>& play_music();

/// Recounts the museum's rank after an item was dropped there. Left out
/// until the buildings are built.
std::function<void()>& update_museum();

/// Recounts the home's rank after an item was dropped there. Left out
/// until the buildings are built.
std::function<void()>& building_update_home_rank();

/// A random title of the weapon kind for a title seed already set in the
/// random engine. Empty until the random names and titles are built.
std::function<std::string()>& random_weapon_title();

/// The name of a god by its number (1 to 7). Empty until the gods are
/// built; until then the name is the god's data id.
std::function<std::string(int god)>& god_name();

/// The name of a blending recipe by legacy id. Empty until crafting is
/// built.
std::function<std::string(int recipe)>& blending_recipe_name();

/// The name of a cooked dish: food type, the name of what it was made of,
/// the dish quality and the origin kind. Empty until cooking is built; the
/// origin's name then stands alone.
std::function<
    std::string(int food_type, const std::string& origin, int quality, int subname)>&
foodname();

/// Adds the news of an adventurer's find. Left out until the adventurers
/// are built.
std::function<void(int chara_index, const std::string& item_name)>&
adventurer_item_news();

/// Asks the player a yes-or-no question (the question is printed first).
/// Until the input layer is connected the answer is no.
std::function<bool()>& yes_no();

/// Starts the "other" activity of the player on an item (a harvest).
/// Left out until the activities are built.
std::function<void(const ItemRef& item)>& activity_others();

/// Deletes the saved map of a shelter (its map id) from the save.
std::function<void(const std::string& map_id)>& delete_map_files();

/// Sets `efid` to the effect of zapping the rod kind. Left out until the
/// item effects are built (no effect: the energy heals mana).
std::function<void(const ItemRef& item)>& item_db_on_zap();


/// The sound of picking something up. Left out until connected.
std::function<void()>& sound_pick_up();

} // namespace quarn::item_seams
