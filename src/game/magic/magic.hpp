#pragma once

// Magic and effects: every spell, potion, scroll, rod, trap and weapon proc
// takes effect through `magic`. The caller sets the effect parameters
// (`efid`, `efp`, `efstatus`, `efsource`, `tlocx`, `tlocy`, the damage
// dice) and reads back `obvious` and `efcancel`. `magic` scales item
// effects by the curse state and chooses between the data-driven handler
// (ids 300 to 660 whose ability type it knows) and the handler of effects
// by id; both are installed by their owners through magic_handlers().

#include <functional>
#include <optional>

#include "game/item/item.hpp"

namespace quarn
{

class Character;

struct MagicHandlers
{
    /// The data-driven spells; empty result: not one of its kinds. Empty:
    /// nothing is handled here.
    std::function<std::optional<bool>(Character& caster, Character& target)> general;
    /// The effects by id, with two work values. Empty: the effect does
    /// nothing and the result is true.
    std::function<bool(Character& caster, Character& target, const OptionalItemRef& item,
                       int efid, int& work1, int& work2)>
        by_id;
    /// The effects of liquids on their drinker or target, tried before the
    /// effects by id; empty result: not a liquid. Empty: none.
    std::function<std::optional<bool>(Character& caster, Character& target, int efid)> liquids;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("general", general);
        v("by_id", by_id);
        v("liquids", liquids);
    }
};

MagicHandlers& magic_handlers();

/// Starts the effect `efid` at power `efp`; true when it took place.
bool magic(Character& caster, Character& target, const OptionalItemRef& item = nullptr);

} // namespace quarn
