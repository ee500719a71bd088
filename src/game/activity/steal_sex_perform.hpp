#pragma once

// Three activities that bring the player together with other people:
// stealing (the "other" activity's sub-kind steal), the sex activity of two
// characters, and performing with an instrument before an audience.
//
//     start_stealing(cdata.player(), item);   // from the inventory menu
//     activity_sex(npc, &target);             // starts both sides
//     activity_perform(performer, lute);      // starts a performance
//
// The instrument's effect and the steal effect run through the effects by
// id: `perform_effect` and `steal_effect`.

#include "game/item/item.hpp"

namespace quarn
{

class Character;

// ---- Stealing ----

/// Starts stealing the item: the sub-kind becomes steal.
void start_stealing(Character& c, const ItemRef& item);
/// The start, a turn or the completion of a theft.
void activity_steal(Character& thief, const OptionalItemRef& target);
/// The turns a theft of an item of that weight takes (2 to 52).
int steal_turns(int weight);
/// The skill experience of a stolen item of that weight (50 to 500).
int steal_experience(int weight);
/// The thief's stealth at the hour against an item of that quality.
int steal_stealth(const Character& thief, int hour, Quality quality);

// ---- The sex activity ----

/// With no activity, starts it for `c` and the partner; otherwise one turn
/// of `c`'s side (the partner is not looked at).
void activity_sex(Character& c, Character* partner);

// ---- Performing ----

/// The gift items thrown to the player during the current performance.
extern int performance_tips;

/// Starts a performance with the instrument, or runs a turn of it, or
/// completes it.
void activity_perform(Character& c, const ItemRef& instrument);
/// What a listener tips: quality `q`, the instrument's bonus `bonus`, the
/// performer's skill, `draw` the roll of 0 to 9 (an ally's tip draws
/// again). Never more than the listener's gold.
int performance_tip(int q, int bonus, const Character& listener, int skill, int draw);
/// The grade 0 to 9 of a performance's quality.
int performance_grade(int q);
/// The most life the rocks of the listeners now in the player's view could
/// take from `c` over a whole performance: on each of its three audience
/// passes every listener who expects more than `c` plays may throw one, and
/// one pass's rocks take at most half of `c`'s life. 0 before an easy crowd.
int performance_rock_risk(const Character& c);

// ---- The effects by id ----

struct EffectContext;

/// Playing an instrument (effect 183): the performance starts.
bool perform_effect(EffectContext& e);
/// Stealing (effect 300): the inventory menu of what may be stolen.
bool steal_effect(EffectContext& e);

} // namespace quarn
