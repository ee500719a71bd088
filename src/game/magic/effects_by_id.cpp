// The table of the effects by id and its dispatch.

#include "game/magic/effects_by_id.hpp"

#include "game/activity/steal_sex_perform.hpp"
#include "game/gather/gather.hpp"
#include "game/magic/effect_common.hpp"
#include "game/magic/item_effects_by_id.hpp"
#include "game/magic/magic.hpp"
#include "game/magic/spell_effects_by_id.hpp"

namespace quarn
{

namespace
{

// Every effect the handler knows. The functions come with the subsystems
// that own them (growth and faith, item enhancing, recharging and alchemy,
// companions, escape and treasure maps, skill actions, gathering, stealing
// and performing, and the spells by id in spell_effects_by_id.cpp).
constexpr EffectByIdEntry effect_rows[] = {
    {21, "change the material of a chosen item"},
    {49, "forging hammer"},
    {183, "perform with an instrument"},
    {184, "cook a chosen food"},
    {185, "fish"},
    {300, "steal"},
    {301, "ride or dismount"},
    {406, "lift at most one hex"},
    {407, "lift every hex it can"},
    {411, "identify a chosen item"},
    {412, "uncurse"},
    {413, "oracle"},
    {428, "return"},
    {429, "magic mapping"},
    {430, "sense objects"},
    {435, "domination"},
    {436, "web"},
    {437, "fog"},
    {438, "create wall"},
    {439, "restore body"},
    {440, "restore mind"},
    {441, "wish"},
    {454, "mutation"},
    {455, "acid cloud"},
    {456, "fire cloud"},
    {457, "create door"},
    {461, "resurrection"},
    {463, "four-dimensional pocket"},
    {464, "wizard's harvest"},
    {465, "meteor"},
    {466, "gravity"},
    {621, "harvest mana"},
    {624, "absorb magic"},
    {626, "mirror"},
    {628, "change creature"},
    {629, "draw charge"},
    {630, "fill charge"},
    {631, "swarm"},
    {632, "mutation spell"},
    {633, "eye of ether"},
    {634, "ether mist"},
    {636, "insanity gaze"},
    {638, "dimming gaze"},
    {645, "curse"},
    {648, "insult"},
    {651, "scavenge"},
    {652, "mana-draining gaze"},
    {653, "vanish"},
    {654, "pregnancy"},
    {656, "cheer"},
    {657, "mewmewmew"},
    {658, "vorpal blow"},
    {659, "drop mine"},
    {1101, "milk"},
    {1102, "alcohol"},
    {1103, "water"},
    {1104, "gain knowledge of spells"},
    {1105, "gain a skill"},
    {1106, "attribute experience loss"},
    {1107, "faith"},
    {1108, "poison"},
    {1109, "confusion"},
    {1110, "paralysis"},
    {1111, "ink"},
    {1112, "sleep"},
    {1113, "potential of the attributes"},
    {1114, "curse equipment"},
    {1115, "nothing"},
    {1116, "acid"},
    {1117, "create materials"},
    {1118, "weaken resistance"},
    {1119, "potential of a skill"},
    {1120, "prayer"},
    {1121, "cure mutation"},
    {1122, "companion: a random character"},
    {1123, "companion: the younger sister"},
    {1124, "raise the enhancement of a chosen item"},
    {1125, "raise the enhancement of a chosen item, second mode"},
    {1126, "nothing"},
    {1127, "change the material of a chosen item"},
    {1128, "deed of inheritance"},
    {1129, "recharge a chosen item"},
    {1130, "dirty water"},
    {1131, "cure corruption"},
    {1132, "alchemy"},
    {1133, "molotov"},
    {1134, "nothing"},
    {1135, "love potion"},
    {1136, "treasure map"},
    {1137, "companion: the young lady"},
    {1138, "companion: the cat sister"},
    {1139, "troll blood"},
    {1140, "lighten a chosen item"},
    {1141, "escape"},
    {1142, "salt"},
    {1143, "level gain or descent"},
    {1144, "mutation"},
    {1145, "name an artifact"},
    {1146, "restore stamina"},
    {1147, "restore stamina greatly"},
};

} // namespace



// The span points at a constant array with static storage, so it stays valid for the whole run.
// The table only describes: the switch below does not consult it, so a new effect needs both a row
// here, in ascending order, and a case there.
std::span<const EffectByIdEntry> effects_by_id_table()
{
    return effect_rows;
}

// Picks the effect's function by id and hands back its result unchanged. An id without a case
// returns true, so a caller cannot tell an unknown id from an effect that happened.
bool proc_magic_by_id(Character& caster, Character& target, const OptionalItemRef& item, int efid,
                      int& work1, int& work2)
{
    // The context holds references, so what an effect writes to `work1` and `work2` reaches the
    // caller's variables. It lives on this stack frame, and an effect must not keep it after
    // returning. The id is carried as a copy.
    EffectContext e{caster, target, item, efid, work1, work2};
    // Every case returns directly, so control does not run from one effect into the next. Stacked
    // labels send several ids to one function, which can tell them apart by `e.efid`.
    switch (efid)
    {
    case 21:
    case 1127: return enhancing_change_material(e);
    case 49: return enhancing_forging_hammer(e);
    case 183: return perform_effect(e);
    case 184: return skill_cook_effect(e);
    case 185: return gather_fish_effect(e);
    case 300: return steal_effect(e);
    case 301: return skill_ride_effect(e);
    // One function serves both strengths: 406 lifts at most one hex, 407 as many as it can.
    case 406:
    case 407: return spell_lift_hexes(e);
    case 411: return spell_identify(e);
    case 412: return spell_uncurse(e);
    case 413: return spell_oracle(e);
    case 428: return spell_return(e);
    case 429:
    case 430: return spell_sense(e);
    case 435: return spell_dominate(e);
    // Web, fog, acid cloud, fire cloud and ether mist share one function, although 634 lies far
    // from the others in the table.
    case 436:
    case 437:
    case 455:
    case 456:
    case 634: return spell_cloud(e);
    // Wall and door are both terrain, so only the id says which of the two is wanted.
    case 438:
    case 457: return spell_create_terrain(e);
    case 439:
    case 440: return spell_restore(e);
    case 441: return spell_wish(e);
    // The id matters beyond this switch: `magic_mutation` reads the global `efid`, not the
    // context. There 632 adds a message and a two in three chance to fail, and 1144 makes two to
    // four changes instead of one. The global therefore has to agree with the id passed in here.
    case 454:
    case 632:
    case 1144: return spell_mutation(e);
    case 461: return spell_resurrection(e);
    case 463: return spell_pocket(e);
    case 464: return spell_harvest(e);
    case 465: return spell_meteor(e);
    case 466: return spell_gravity(e);
    case 621:
    case 624: return spell_mana(e);
    case 626: return spell_mirror(e);
    // `magic_change_creature` is also where `magic_mutation` sends a target other than the player
    // when its checks are on, so a change to its rules affects mutation too.
    case 628: return spell_change(e);
    case 629: return spell_draw_charge(e);
    // Filling charges by spell and by item is the same effect under two ids, while drawing charge,
    // 629, has a function to itself.
    case 630:
    case 1129: return recharge_effect(e);
    case 631: return spell_swarm(e);
    case 633: return spell_eye_of_ether(e);
    case 636: return spell_insanity(e);
    // The insult, 648, shares the function of the dimming gaze, so a change made for one reaches
    // the other.
    case 638:
    case 648: return spell_dimming(e);
    // `magic_curse` also looks at the global `efid`: its opening message belongs to 645 alone, and
    // 1114 goes without it.
    case 645:
    case 1114: return spell_curse(e);
    case 651: return spell_scavenge(e);
    case 652: return spell_mana_gaze(e);
    case 653: return spell_vanish(e);
    case 654: return spell_pregnancy(e);
    case 656: return spell_cheer(e);
    case 657: return spell_mewmewmew(e);
    case 658: return spell_vorpal(e);
    case 659: return spell_drop_mine(e);
    case 1104: return growth_gain_knowledge(e);
    case 1105: return growth_gain_skill(e);
    case 1106: return growth_attribute_exp_loss(e);
    case 1107: return growth_faith(e);
    case 1113: return growth_attribute_potential(e);
    case 1117: return gather_create_materials_effect(e);
    case 1118: return growth_weaken_resistance(e);
    case 1119: return growth_skill_potential(e);
    case 1121: return growth_cure_mutation(e);
    // 1122 has no entry in `companion_books`, so the character id stays 0 and the newcomer is
    // random. The other three find theirs: 1123 gives 176, 1137 gives 211 and 1138 gives 210. The
    // function returns true even when no companion could be made.
    case 1122:
    case 1123:
    case 1137:
    case 1138: return companion_book_effect(e);
    // The two ids are two modes of the same enhancement, so both must keep reaching this function
    // with their own id.
    case 1124:
    case 1125: return enhancing_enchant(e);
    case 1128: return deed_of_inheritance_effect(e);
    case 1131: return growth_cure_corruption(e);
    case 1132: return alchemy_effect(e);
    case 1136: return treasure_map_effect(e);
    case 1139: return growth_troll_blood(e);
    case 1140: return enhancing_lighten(e);
    case 1141: return escape_effect(e);
    case 1143: return growth_level(e);
    // Last id with a function of its own. Rows such as 1101 to 1103, 1146 and 1147 are in the
    // table yet have no case, so they take the default below.
    case 1145: return enhancing_name_artifact(e);
    // 1115, 1126 and 1134 take effect by doing nothing at all; the drinks
    // and the other ids without a function of their own end here too.
    default: return true;
    }
}

} // namespace quarn
