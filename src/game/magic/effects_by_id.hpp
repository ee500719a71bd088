#pragma once

// The handler of the effects by id: every effect that no ability record
// describes (item effects 1101 and up, the material change, the forging
// hammer, the skill actions started through `magic`, and the spells whose
// kind the data-driven handler leaves alone). Each id of the table names
// its effect; `proc_magic_by_id` calls the effect's function in the
// subsystem that owns it (spell_effects_by_id.hpp, item_effects_by_id.hpp,
// gathering and the steal and perform activities). An id with no function
// of its own does nothing and counts as having happened.

#include <span>

#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// What an effect routine gets: the two characters, the item carrying the
/// effect (maybe none) and the dispatcher's two work values.
struct EffectContext
{
    Character& caster;
    Character& target;
    const OptionalItemRef& item;
    int efid;
    int& work1;
    int& work2;
};

/// One row of the table: the effect id and what the effect does.
struct EffectByIdEntry
{
    int id;
    const char* effect;
};

/// The ids the handler knows, in order.
std::span<const EffectByIdEntry> effects_by_id_table();

/// Runs effect `efid`; true when it happened. Ids that take effect by doing
/// nothing (the deed's marker among them) end at once with `obvious` 1.
bool proc_magic_by_id(Character& caster, Character& target, const OptionalItemRef& item, int efid,
                      int& work1, int& work2);

} // namespace quarn
