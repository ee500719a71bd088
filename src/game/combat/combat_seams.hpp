#pragma once

// Where the combat formulas call into subsystems that are filled in
// elsewhere: the message window's colours, the player's field of view, the
// character refresh, sounds and small animations. Each is a replaceable
// function object that its owner installs at start-up and tests replace; an
// empty one leaves the step out (or gives the answer its comment names).

#include <functional>
#include <string>

#include "game/core/enums.hpp"

namespace quarn
{
class Character;
}

namespace quarn::combat_seams
{

/// The message window: prints `text` in `color` (txtef, then the message).
/// Empty: the text goes to the plain message output without its colour.
std::function<void(ColorIndex color, const std::string& text)>& colored_message();

/// Whether the character is in the player's sight; empty: always false.
std::function<bool(const Character&)>& is_in_fov();

/// Recomputes the character's derived stats (the characters subsystem).
std::function<void(Character&)>& chara_refresh();

/// Plays the sound of a data id (the sound choice).
std::function<void(const std::string& id)>& play_sound();

/// A small sprite animation over a character (the screen).
std::function<void(int kind, const Character&)>& animeload();

/// The armour-class skill (169, 170 or 171) by worn weight; empty: 171.
std::function<int(const Character&)>& chara_armor_class();

/// The current map's header (the maps subsystem): its item capacity and
/// its type (1 the world map); empty: 0.
std::function<int()>& map_max_item_count();
std::function<int()>& map_type();

/// The immediate quest now running (the quests subsystem): its party-score
/// field; empty: no quest, nothing to update.
std::function<int*()>& immediate_quest_party_score();

// Calls through the seams above with their empty-step answers.
void print(ColorIndex color, const std::string& text);
bool in_fov(const Character& chara);
void refresh(Character& chara);
void sound(const std::string& id);
void anime(int kind, const Character& chara);
int armor_class(const Character& chara);
int max_item_count();
int current_map_type();

} // namespace quarn::combat_seams
