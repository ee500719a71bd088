// The eleven status ailments: inflicting them with a power against the
// character's immunities and resistances, and curing them.

#include <stdexcept>
#include <string>

#include "app/random.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/character.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

using conditions_detail::in_sight;
using conditions_detail::say;

/// How an ailment that a resistance skill softens takes hold.
struct ResistedAilment
{
    StatusAilment ailment;
    bool has_immunity;
    CharaFlag immunity;
    int level_divisor; // the quality save's roll is level / this + 1
    int resistance; // skill id
    int minimum_turns;
    int first_divisor; // a new ailment lasts turns / this
    int later_divisor; // an existing one grows by turns / this + later_bonus
    int later_bonus;
};

// Fear has a later_divisor of 0, so inflict_resisted must return before it divides by that field.
// In each row minimum_turns equals first_divisor, which makes a newly inflicted ailment last at
// least 1.
constexpr ResistedAilment resisted_ailments[] = {
    {StatusAilment::poisoned, true, CharaFlag::is_immune_to_poison, 3, 55, 5, 5, 15, 3},
    {StatusAilment::sleep, true, CharaFlag::is_immune_to_sleep, 5, 58, 4, 4, 12, 1},
    {StatusAilment::paralyzed, true, CharaFlag::is_immune_to_paralyzation, 1, 58, 10, 10, 30, 1},
    {StatusAilment::blinded, true, CharaFlag::is_immune_to_blindness, 2, 53, 6, 6, 18, 1},
    {StatusAilment::confused, true, CharaFlag::is_immune_to_confusion, 2, 54, 7, 7, 21, 1},
    {StatusAilment::fear, true, CharaFlag::is_immune_to_fear, 5, 54, 7, 7, 0, 0},
    // Dimness has no immunity flag; golems are spared further down.
    {StatusAilment::dimmed, false, CharaFlag::is_floating, 3, 57, 8, 8, 24, 1},
};

/// The ailment's name in the message keys; empty for a value of no
/// ailment.
const char* ailment_key_name(StatusAilment ailment)
{
    switch (ailment)
    {
    case StatusAilment::poisoned: return "poisoned";
    case StatusAilment::sleep: return "sleep";
    case StatusAilment::paralyzed: return "paralyzed";
    case StatusAilment::blinded: return "blinded";
    case StatusAilment::confused: return "confused";
    case StatusAilment::fear: return "fear";
    case StatusAilment::dimmed: return "dimmed";
    case StatusAilment::drunk: return "drunk";
    case StatusAilment::bleeding: return "bleeding";
    case StatusAilment::insane: return "insane";
    case StatusAilment::sick: return "sick";
    }
    return "";
}


std::string ailment_message(StatusAilment ailment, const char* moment)
{
    // For sleep and "apply" this gives core.status_ailment.message.sleep.apply.
    return std::string{"core.status_ailment.message."} + ailment_key_name(ailment) + "." + moment;
}

// Passes through the refusals in turn: immunity flag, protecting buffs, quality save, race, and
// last the power weighed against the resistance. Leaving at one of them changes nothing on the
// character.
void inflict_resisted(Character& c, const ResistedAilment& rule, int power)
{
    // has_immunity has to be tested as well: the dimmed row carries is_floating only to fill the
    // field, and without the test floating characters would be spared from dimness.
    if (rule.has_immunity && c.flag(rule.immunity))
    {
        return;
    }
    if (rule.ailment == StatusAilment::confused && buff_has(c, data::InstanceId{"core.hero"}))
    {
        return;
    }
    if (rule.ailment == StatusAilment::fear &&
        (buff_has(c, data::InstanceId{"core.holy_shield"}) ||
         buff_has(c, data::InstanceId{"core.hero"})))
    {
        return;
    }
    // The ailment goes on only when the roll is 0. A level 30 character facing sleep rolls with 30
    // / 5 + 1 = 7; the + 1 keeps the argument at 1 or more for low levels.
    if (c.quality >= Quality::miracle && rnd_capped(c.level / rule.level_divisor + 1) != 0)
    {
        return;
    }
    if (rule.ailment == StatusAilment::dimmed && c.race == data::InstanceId{"core.golem"})
    {
        return;
    }
    const int half = power / 2;
    const int resistance = c.skills.level(rule.resistance);
    // Resistance counts in whole steps of 50: below 50 the divisor is 50, from 100 to 149 it is
    // 150. Power 200, a roll of 60 and resistance 120 give (60 + 100) * 100 / 150 = 106.
    int turns = (rnd_capped(half + 1) + half) * 100 / (resistance / 50 * 50 + 50);
    // Strong resistance shrugs off weak results altogether, even those that would pass the row's
    // own minimum.
    if (resistance >= 150 && turns < 40)
    {
        turns = 0;
    }
    // Compares the turns before they are divided, so it is the threshold for taking hold, not the
    // length of the ailment.
    if (turns < rule.minimum_turns)
    {
        return;
    }
    int& field = ailment_field(c, rule.ailment);
    // Fear never grows: an existing value is kept, though the message appears again in sight. It
    // also leaves the current activity alone, and returning here keeps its zero later_divisor out
    // of the division below.
    if (rule.ailment == StatusAilment::fear)
    {
        if (field == 0)
        {
            field = turns / rule.first_divisor;
        }
        if (in_sight(c))
        {
            say(i18n::s.get(ailment_message(rule.ailment, "apply"), c));
        }
        return;
    }
    if (field == 0)
    {
        // With 106 turns, new poison lasts 106 / 5 = 21.
        field = turns / rule.first_divisor;
        if (in_sight(c))
        {
            say(i18n::s.get(ailment_message(rule.ailment, "apply"), c), ColorIndex::purple);
        }
    }
    else
    {
        // The same 106 turns add only 106 / 15 + 3 = 10 to existing poison, and no message is
        // shown.
        field += turns / rule.later_divisor + rule.later_bonus;
    }
    // Reached for a worsened ailment as well as a new one.
    conditions_detail::break_off_activity(c);
}

/// Drunkenness, bleeding, insanity and sickness: the power itself counts.
void inflict_plain(Character& c, StatusAilment ailment, int power)
{
    // These starting values are the rules for drunkenness; the other cases override what differs.
    // In each case minimum equals first, so a new ailment is at least 1.
    int minimum = 10;
    int first = 10;
    int later = 10;
    int later_bonus = 0;
    bool breaks_activity = false;
    ColorIndex color = ColorIndex::purple;
    switch (ailment)
    {
    case StatusAilment::drunk: color = ColorIndex::none; break;
    case StatusAilment::bleeding:
        // Halved before the minimum is tested: power 40 becomes 20, misses the 25 needed and
        // causes no bleeding.
        if (c.quality >= Quality::miracle)
        {
            power /= 2;
        }
        minimum = first = later = 25;
        breaks_activity = true;
        break;
    case StatusAilment::insane:
        minimum = first = 8;
        later = 24;
        later_bonus = 1;
        breaks_activity = true;
        break;
    // Power 50 makes a new sickness 50 / 10 = 5, but adds just 50 / 100 + 1 = 1 to an existing
    // one.
    default: // sick
        later = 100;
        later_bonus = 1;
        break;
    }
    if (power < minimum)
    {
        return;
    }
    int& field = ailment_field(c, ailment);
    if (field == 0)
    {
        field = power / first;
        if (in_sight(c))
        {
            say(i18n::s.get(ailment_message(ailment, "apply"), c), color);
        }
    }
    else
    {
        field += power / later + later_bonus;
    }
    if (breaks_activity)
    {
        conditions_detail::break_off_activity(c);
    }
}

} // namespace

// Hands out a reference into the character, so callers read and write the counter in place. A
// value that names no ailment throws instead of returning.
int& ailment_field(Character& c, StatusAilment ailment)
{
    switch (ailment)
    {
    case StatusAilment::poisoned: return c.poisoned;
    case StatusAilment::sleep: return c.sleep;
    case StatusAilment::paralyzed: return c.paralyzed;
    case StatusAilment::blinded: return c.blinded;
    case StatusAilment::confused: return c.confused;
    case StatusAilment::fear: return c.fear;
    case StatusAilment::dimmed: return c.dimmed;
    case StatusAilment::drunk: return c.drunk;
    case StatusAilment::bleeding: return c.bleeding;
    case StatusAilment::insane: return c.insane;
    case StatusAilment::sick: return c.sick;
    }
    throw std::runtime_error{
        "Unknown status ailment: " + std::to_string(static_cast<int>(ailment))};
}



void status_ailment_damage(Character& chara, StatusAilment ailment, int power)
{
    // Comes before the ailment is checked, so an unknown ailment with power 0 is ignored rather
    // than refused.
    if (power < 1)
    {
        return;
    }
    (void)ailment_field(chara, ailment); // refuses a value of no ailment
    // What the table lacks goes to inflict_plain, whose default case treats it as sickness. That
    // is why unknown values must be refused before this loop.
    for (const auto& rule : resisted_ailments)
    {
        if (rule.ailment == ailment)
        {
            inflict_resisted(chara, rule, power);
            return;
        }
    }
    inflict_plain(chara, ailment, power);
}

// An amount of 0 cures completely. From 10, an amount of 3 leaves 7 without a message, while 0, 10
// or 15 ends the ailment and reports it when in sight.
void status_ailment_heal(Character& chara, StatusAilment ailment, int amount)
{
    int& field = ailment_field(chara, ailment);
    if (field < 1)
    {
        return;
    }
    field = amount == 0 ? 0 : field - amount;
    if (field > 0)
    {
        return;
    }
    // Subtracting more than was left gives a negative value, and the inflicting code recognises a
    // new ailment by exactly 0.
    field = 0;
    if (in_sight(chara))
    {
        say(i18n::s.get(ailment_message(ailment, "heal"), chara));
    }
}

} // namespace quarn
