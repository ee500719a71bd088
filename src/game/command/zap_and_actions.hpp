#pragma once

// Zapping rods and using special actions: both aim like a spell (the
// casting's target prompt) and end in the effect dispatcher `magic`. A
// rod pays with a charge and is helped by the magic device skill; a
// special action pays with stamina and has no success roll.

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// The player zaps the rod: 9 when nothing happened (an empty rod, a
/// cancelled prompt), 7 when the turn was spent and one charge used.
TurnResult do_zap_command(const ItemRef& rod);
/// Any character zaps the rod with `efid` and `efp` already set; false
/// when nothing happened.
bool do_zap(Character& zapper, const ItemRef& rod);
/// The zap itself, without the charge.
bool do_zap_internal(Character& zapper, const ItemRef& rod);

/// The player uses the special action `efid`: 7 when the turn was spent,
/// else 9.
TurnResult do_spact_command();
/// Any character uses the special action `efid` at `target`; true when
/// the turn was spent.
bool do_spact(Character& user, int& target);


} // namespace quarn
