#pragma once

// The combat subsystem: attacks, hit and damage, death, kill credit and the
// pools a character spends and heals. It owns `damage_hp`, the one road by
// which hit points fall, the death of a character that follows, the kill
// credit and the drops, mana, stamina and sanity, the weapon enchantments'
// procs, targeting and the attack sequence. It calls the characters
// (game/chara), the maps (game/map), the items, the effect dispatcher
// (game/magic), the Lua events, the quests, the map effects, the gods and
// the screen's animations and popups, each by a plain call.

namespace quarn
{

class Character;

/// Hurts (or, with a negative amount, heals) the victim by `amount` from
/// `source` (an attacker's slot, or a negative damage source) with an
/// element and its power: scaling by state and resistances, the Lua events,
/// the message chosen by `game_data.damage_message_mode`, the reactions of
/// a hurt character and, below zero hit points, its death. True while the
/// victim lives afterwards or when Lua blocked the damage.
bool damage_hp(
    Character& victim,
    int amount,
    int source,
    int element = 0,
    int element_power = 0);

} // namespace quarn
