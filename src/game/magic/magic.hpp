#pragma once

// Magic and effects: every spell, potion, scroll, rod, trap and weapon proc
// takes effect through `magic`. The caller sets the effect parameters
// (`efid`, `efp`, `efstatus`, `efsource`, `tlocx`, `tlocy`, the damage
// dice) and reads back `obvious` and `efcancel`. `magic` scales item
// effects by the curse state and chooses between the data-driven handler
// (ids 300 to 660 whose ability type it knows), the effects of liquids and
// the handler of effects by id.

#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// Starts the effect `efid` at power `efp`; true when it took place.
bool magic(Character& caster, Character& target, const OptionalItemRef& item = nullptr);

} // namespace quarn
