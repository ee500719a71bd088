#pragma once

// The player's traits: feats, mutations, racial traits and ether diseases,
// each a "core.trait" entry with a legacy id and a level in `trait`. The
// info lookup fills the work arrays `traitref`, `traitrefn` and
// `traitrefn2` with a trait's kind, level range and texts; the description
// list gathers what the feat menu shows.
//
//     if (trait_get_info(0, id) == 1 && traitref(0) == 0) { /* a feat the player may take */ }

namespace quarn
{

class Character;

/// Sizes `traitref` to 10 zeros, `traitrefn` to 9 and `traitrefn2` to 6
/// empty texts.
void clear_trait_data();

/// Mode 0: fills the work arrays and gives 1, or -1 when the player may not
/// gain the trait now. Any other mode: the trait's effect on the player
/// (`trait_apply_effect`). 0 when no trait has the legacy id.
int trait_get_info(int mode, int id);

/// Applies the effect row of trait `id` at the player's level of it to the
/// player's refreshed values; 1 for a trait id of the table (some have no
/// effect of their own), 0 for ids outside it.
int trait_apply_effect(int id);

/// The rows of the feat list of `c` in `list`, `listn` and `listmax`: the
/// feats the player may take, then the traits the player has, then the
/// other conditions of the character.
void trait_load_desc(Character& c);

} // namespace quarn
