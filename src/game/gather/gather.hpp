#pragma once

// Gathering: the player's crafting materials and the activities that dig
// and fish for them. This folder owns the material table (level, rarity,
// icon and spots of materials 0 to 54, read once at start-up), the random
// choice of a material for a kind of spot, the gain and loss of materials
// with their messages, mining walls into tunnels, digging holes (where a
// treasure map may pay out), searching material spots until they run dry,
// and fishing with a rod. It calls the characters (skills, experience,
// stamina), the items (creation under the generation filter), the map
// cells and chips, the message window and the screen.
//
// Starting a gathering activity, as the dig command does for a wall:
//
//     refx = tlocx = x; refy = tlocy = y;
//     return do_dig_after_sp_check(cdata.player());
//
// From then on `activity_proc` hands each turn to the kind's handler.

#include <optional>

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// The number of materials the table describes (ids 0 to 54).
constexpr int material_count = 55;

/// Sizes and fills `matref`, `matspot`, `matname` and `matdesc`; the names
/// and descriptions come from the localisation store ("core.material").
void initialize_craft_material_data();

/// A material found at the spot kind in `atxspot` by `level` and `rarity`,
/// both growing by one every ten draws; 0 when 500 draws found nothing.
int random_material(int level, int rarity);

/// `verb`: 0 get, 1 dig up, 2 fish up, 3 harvest, 5 find.
void matgetmain(int material, int amount, int verb = 0);
/// Lowers the count without a bound; callers check the count first.
void matdelmain(int material, int amount = 1);

/// Mining a wall at (`refx`, `refy`) or a mining spot: starts when `c` has
/// no activity, else one turn.
void spot_mining_or_wall(Character& c);
/// Digging a hole at the player's cell, or a digging spot.
void spot_digging(Character& c);
/// Searching a material spot; away from a spot it ends at once.
void spot_material(Character& c);
/// One turn of gathering at the player's material spot.
void search_material_spot();
/// The dig command's start of mining at (`tlocx`, `tlocy`), refused when
/// the character is out of stamina.
TurnResult do_dig_after_sp_check(Character& c);

/// Fishing at (`fishx`, `fishy`) with the rod, or at a fishing spot with
/// none: starts when `c` has no activity, else one turn.
void spot_fishing(Character& c, const OptionalItemRef& rod);
/// The legacy id of a fish drawn around `rank`; 1 when none qualifies.
int fish_select_at_random(int rank);
/// Gives the player one caught fish of that legacy id.
void fish_get(int fish_id);

struct EffectContext;

/// Fishing with the chosen pole (effect 185).
bool gather_fish_effect(EffectContext& e);
/// Materials found, or lost when cursed (effect 1117).
bool gather_create_materials_effect(EffectContext& e);

} // namespace quarn
