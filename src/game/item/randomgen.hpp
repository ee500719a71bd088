#pragma once

// The generation filter: the globals (`objlv`, `fixlv`, `fltselect`,
// `flttypemajor`, `flttypeminor`, `filtern`/`filtermax`, `fltnrace`) that a
// caller prepares before creating random items or characters, and the draw
// of a random item kind under it. Nothing resets the filter after a
// creation: several creations in a row share one filter.
//
//     flt(level, Quality::great);   // level and quality (0: from the map)
//     fltn("fest");                 // optional tags, "a/b" for two
//     flttypeminor = 10002;         // optional class, category, subcategory
//     itemcreate_player_inv(0, 0);  // 0: a random kind under the filter

#include <string>

namespace quarn
{

/// Resets the filter; an object level of 0 takes a randomised level around
/// the current dungeon level, a quality of 0 a randomised bad quality.
void flt(int objlv = 0, int fixlv = 0);

/// Adds up to five tag filters from a slash-separated list.
void fltn(const std::string& tags);

/// A random category for an item lying on a dungeon floor.
int fltsetdungeon();

/// A random legacy item id matching the filter, weighted by rarity and
/// level; 25 when nothing matches.
int get_random_item_id();

/// The kind that stands for "nothing matched the filter".
inline constexpr int fallback_item_id = 25;

} // namespace quarn
