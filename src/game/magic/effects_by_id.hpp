#pragma once

// The handler of the effects by id: every effect that no ability record
// describes (item effects 1101 and up, the material change, the forging
// hammer, the skill actions started through `magic`, and the spells whose
// kind the data-driven handler leaves alone). Each id of the table names
// its effect; the subsystem that owns an effect installs its routine with
// `set_effect_by_id`. An id without a routine is a step left out: it does
// nothing and counts as having happened.
//
//     set_effect_by_id(1101, [](EffectContext& e) { ... return true; });

#include <functional>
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

using EffectRoutine = std::function<bool(EffectContext&)>;

/// One row of the table: the effect id and what the effect does.
struct EffectByIdEntry
{
    int id;
    const char* effect;
};

/// The ids the handler knows, in order.
std::span<const EffectByIdEntry> effects_by_id_table();

/// Installs (or, with an empty routine, removes) the routine of an effect.
void set_effect_by_id(int id, EffectRoutine routine);

/// Runs effect `efid`; true when it happened. Ids that take effect by doing
/// nothing (the deed's marker among them) end at once with `obvious` 1.
bool proc_magic_by_id(Character& caster, Character& target, const OptionalItemRef& item, int efid,
                      int& work1, int& work2);

/// Installs the handler in the effect dispatcher.
void connect_effects_by_id();

} // namespace quarn
