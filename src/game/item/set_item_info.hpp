#pragma once

// The per-kind name and fact tables indexed by legacy item id (`ilight`,
// `iorgweight`, `ipicref`, `irandomname`, `ioriginalnameref`,
// `ioriginalnameref2`, `ialphanameref`, `iknownnameref`, `maxitemid`), and
// the unidentified appearances of the randomisable sorts, which rotate
// with the game's seed.

#include <string>

namespace quarn
{

/// Fills the tables from the item database and the texts. Run at start-up
/// after the game's seed is drawn and again after a game is loaded.
void set_item_info();

/// Whether a unit word names a sort whose appearance is randomised
/// ("potion", "spellbook", "scroll", "rod", "ring").
bool is_randomizable(const std::string& word);

} // namespace quarn
