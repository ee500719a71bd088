#pragma once

// The standing events of particular maps and what the player senses on
// stepping onto a cell. `map_proc_special_events` runs before each action
// of the player: the raiders of the festival town, a conquer quest's
// reinforcements, the kamikaze attack on the port's lowest floor, the heat
// of the fire map, the jail, the shelter during a storm and the chatter of
// museums and shops. `sense_map_feats_on_move` runs after every step and
// tells the player of the items, the ground (with footprints and footstep
// sounds), the stairs, entrances, buildings, material spots and plants.
// It calls the characters, combat, the quests, the cell operations, the
// texts of cells and places, the sounds and the help.
//
//     map_proc_special_events();          // the player is about to act
//     sense_map_feats_on_move(player);    // the player stepped

namespace quarn
{

class Character;

/// The kamikaze attack's turn on which the stairs out appear.
inline constexpr int kamikaze_attack_stairs_turn = 250;

void map_proc_special_events();
void sense_map_feats_on_move(Character& chara);

} // namespace quarn
