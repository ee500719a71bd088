// What each trait does to the player when the refresh applies it: the
// effect rows by trait id. Each row adds onto the values the refresh has
// just computed; t is the player's level of the trait.

#include <algorithm>

#include "game/chara/traits.hpp"
#include "game/chara/character.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// A skill-like value moves by `amount` but stays within 0..9999 and never
// drops to 0 from above it.
int trait_bounded_add(int old_value, int amount)
{
    // The floor depends on the old value: 10 moved by -25 stops at 1, while 0 moved by -25 stays
    // 0.
    const int floor = old_value > 0 ? 1 : 0;
    return std::max(std::min(old_value + amount, 9999), floor);
}

void trait_add_skill(Character& pc, int skill, int amount)
{
    auto& ability = pc.skills[skill];
    // Only the effective level moves; base_level stays as it was.
    ability.level = trait_bounded_add(ability.level, amount);
}

void trait_grant_action(int id)
{
    // Only ever switches an action on; no row here sets the entry back to 0.
    spact(static_cast<std::size_t>(id)) = 1;
}

} // namespace



// Returns 1 for an id it knows, even one without an effect here, and 0 for any other. Since rows
// add to present values, applying a trait twice between refreshes would count it twice.
int trait_apply_effect(int id)
{
    auto& pc = cdata.player();
    // Rows such as 3, 160 and 203 never look at t and act even when it is 0, so the caller has to
    // leave out traits the player lacks.
    const int t = trait(static_cast<std::size_t>(id));
    const int l = pc.level;
    const auto add = [&](int skill, int amount) { trait_add_skill(pc, skill, amount); };
    switch (id)
    {
    case 1: add(19, 5 * t); break;
    case 2: add(2, 5 * t); break;
    case 3: trait_grant_action(1); break;
    case 4: add(18, 5 * t); break;
    case 5: add(10, 3 * t); break;
    case 6: add(159, 3 * t); break;
    case 7: pc.pv = trait_bounded_add(pc.pv, 5 * t); break;
    case 8: pc.dv = trait_bounded_add(pc.dv, 4 * t); break;
    case 9: add(11, 3 * t); break;
    case 10: add(173, 2 * t); break;
    case 11: add(3, 5 * t); break;
    case 12: add(172, 4 * t); break;
    case 13: trait_grant_action(27); break;
    case 14: trait_grant_action(2); break;
    case 15: add(53, 25 * t); break;
    case 16: add(156, 4 * t); break;
    case 17: add(181, 4 * t); break;
    case 18: add(55, 25 * t); break;
    case 19: add(166, 4 * t); break;
    case 20: add(106, 3 * t); break;
    case 21: add(17, 4 * t); break;
    case 22: trait_grant_action(18); break;
    case 23: trait_grant_action(15); break;
    // Added directly, so unlike row 7 it has neither the 9999 ceiling nor the floor.
    case 25: pc.pv += 3 * t; break;
    case 26: add(12, 3 * t); break;
    case 27: add(154, 4 * t); break;
    case 28: add(18, 5 * t); break;
    case 29: add(10, 3 * t); break;
    case 30: add(17, 5 * t); break;
    case 31:
        // The trait improves skill 165 but does not grant it: without a base level nothing is
        // added.
        if (pc.skills.base_level(165) != 0)
            add(165, 4 * t);
        break;
    case 32: add(60, 50 * t); break;
    case 33: add(57, 50 * t); break;
    case 34: add(50, 50 * t); break;
    case 35: add(51, 50 * t); break;
    case 36: add(52, 50 * t); break;
    case 37: add(13, 5 * t); break;
    case 40: trait_grant_action(56); break;
    case 43: pc.set_flag(CharaFlag::has_power_bash); break;
    case 150: add(50, 50 * t); break;
    case 151: add(51, 50 * t); break;
    case 152: add(55, 50 * t); break;
    case 153: add(60, 50 * t); break;
    case 155: add(53, 50 * t); break;
    case 160:
        add(60, 150);
        add(52, 100);
        add(53, 200);
        add(57, 50);
        add(59, 100);
        add(54, 200);
        add(58, 100);
        add(51, 100);
        break;
    case 161:
        // Scales whatever dv holds at this moment, so rows applied earlier are multiplied and
        // later ones are not: 40 becomes 40 * 125 / 100 + 50 = 100. Zero or less is left alone.
        if (pc.dv > 0)
            pc.dv = pc.dv * 125 / 100 + 50;
        break;
    // At player level 20 with t at -2 this is (4 + 4) * -2 = -16. The formulas from here to row
    // 213 are repeated in ether_disease_level_text, so a change in one place needs the same change
    // in the other.
    case 202: add(17, (l / 5 + 4) * t); break;
    case 203: add(18, l / 2 + 20); break;
    case 204:
        add(17, -5 - l / 3);
        add(13, 5 + l / 3);
        break;
    case 205:
        pc.set_flag(CharaFlag::is_floating);
        add(18, l / 4 + 12);
        break;
    case 206:
        add(17, -5 - l / 5);
        pc.pv += l + 12;
        break;
    // At level 20 this takes off 15 + 30 = 45, and the result may go below 0.
    case 207: pc.dv += -15 - (3 * l) / 2; break;
    case 208:
        add(11, -5 - l / 3);
        add(12, -4 - l / 4);
        add(14, l / 2 + 6);
        add(15, l / 6 + 2);
        break;
    case 211:
        add(10, -4 - l / 2);
        add(2, -15);
        break;
    case 212:
        add(16, -4 - l / 2);
        add(3, -15);
        break;
    case 213:
        // At level 30 skill 18 loses 35 and pv gains 30.
        add(18, -20 - l / 2);
        pc.pv += l / 2 + 15;
        break;
    case 216: add(55, 100); break;
    // Listed so that they return 1 and stay apart from unknown ids. modify_karma, for one, reads
    // 162 and 169 itself.
    case 0: case 24: case 38: case 39: case 41: case 42: case 44: case 154:
    case 156: case 157: case 158: case 159: case 162: case 163: case 164: case 165:
    case 166: case 167: case 168: case 169: case 201: case 209: case 210: case 214:
    case 215:
        // Read directly where they matter.
        break;
    default: return 0;
    }
    return 1;
}

} // namespace quarn
