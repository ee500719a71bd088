// The table of the effects by id and its dispatch.

#include "game/magic/effects_by_id.hpp"

#include <unordered_map>
#include <utility>

#include "game/magic/effect_common.hpp"
#include "game/magic/item_effects_by_id.hpp"
#include "game/magic/magic.hpp"
#include "game/magic/spell_effects_by_id.hpp"

namespace quarn
{

namespace
{

// Every effect the handler knows. The routines come with the subsystems
// that own them (drinks and ailments, growth and faith, item enhancing,
// recharging and alchemy, companions, escape and treasure maps, skill
// actions, and the spells by id in spell_effects_by_id.cpp).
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

// The ids that take effect by doing nothing at all.
bool effect_is_nothing(int id)
{
    return id == 1115 || id == 1126 || id == 1134;
}

std::unordered_map<int, EffectRoutine>& effect_routines()
{
    static std::unordered_map<int, EffectRoutine> routines;
    return routines;
}

} // namespace



std::span<const EffectByIdEntry> effects_by_id_table()
{
    return effect_rows;
}

void set_effect_by_id(int id, EffectRoutine routine)
{
    if (routine)
        effect_routines()[id] = std::move(routine);
    else
        effect_routines().erase(id);
}

bool proc_magic_by_id(Character& caster, Character& target, const OptionalItemRef& item, int efid,
                      int& work1, int& work2)
{
    if (effect_is_nothing(efid))
        return true;
    const auto it = effect_routines().find(efid);
    if (it == effect_routines().end() || !it->second)
        return true;
    EffectContext context{caster, target, item, efid, work1, work2};
    return it->second(context);
}

void connect_effects_by_id()
{
    connect_spell_effects_by_id();
    connect_growth_effects();
    connect_item_enhancing_effects();
    connect_recharge_alchemy_effects();
    connect_companion_books();
    connect_escape_treasure_effects();
    connect_skill_action_effects();
}

} // namespace quarn
