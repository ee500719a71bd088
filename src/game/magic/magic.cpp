// The effect dispatcher: the curse scaling of item effects and the choice
// of handler.

#include "game/magic/magic.hpp"

#include "game/item/item_verbs.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/general_magic.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// Whatever way `magic` is left, the source and its curse state are spent.
struct EffectSourceGuard
{
    ~EffectSourceGuard()
    {
        efstatus = 0;
        efsource = 0;
    }
};

bool proc_magic(Character& caster, Character& target, const OptionalItemRef& item)
{
    if (const auto handled = liquid_effect(caster, target, efid))
    {
        return *handled;
    }
    int work1 = 0;
    int work2 = 0;
    return proc_magic_by_id(caster, target, item, efid, work1, work2);
}

} // namespace



bool magic(Character& caster, Character& target, const OptionalItemRef& item)
{
    // Entry: nothing cancelled, everything noticeable until a handler
    // says otherwise.
    efcancel = 0;
    obvious = 1;

    // Only rods, scrolls and potions carry their curse state in.
    if (efsource != 1 && efsource != 2 && efsource != 4)
    {
        efstatus = 0;
    }
    efsource = 0;
    const EffectSourceGuard guard;

    // Spells and actions with ability data first try the data-driven
    // handler; what it does not know falls through to the effects by id.
    if (efid >= 300 && efid <= 660)
    {
        if (const auto handled = proc_general_magic(caster, target))
        {
            return *handled;
        }
    }
    else if (efid > 660)
    {
        // Item effects grow with a blessing and wither under a curse.
        if (efstatus == 1)
        {
            efp = efp * 150 / 100;
        }
        else if (efstatus < 0)
        {
            efp = 50;
        }
    }
    return proc_magic(caster, target, item);
}

} // namespace quarn
