/*
 * Builds the table through which the AI reaches combat, magic, items, quests and the screen, and
 * measures the distance between two cells. The table is one shared object, created with its
 * defaults on first use; entries assigned later stay until a reset overwrites the whole table.
 * Most defaults only forward to a routine of another subsystem, while a few look into combat's own
 * table at the moment of the call or read the quest records here.
 */
#include "game/ai/ai_steps.hpp"

#include <algorithm>
#include <cmath>

#include "app/wizard.hpp"
#include "game/ai/ai.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/combat_seams.hpp"
#include "game/combat/combat_steps.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/pools.hpp"
#include "game/command/map_commands.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/magic/magic.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_services.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "input/input_prompts.hpp"

namespace quarn
{

namespace
{

int& ailment_counter(Character& chara, StatusAilment ailment)
{
    switch (ailment)
    {
    case StatusAilment::poisoned: return chara.poisoned;
    case StatusAilment::sleep: return chara.sleep;
    case StatusAilment::paralyzed: return chara.paralyzed;
    case StatusAilment::blinded: return chara.blinded;
    case StatusAilment::confused: return chara.confused;
    case StatusAilment::fear: return chara.fear;
    case StatusAilment::dimmed: return chara.dimmed;
    case StatusAilment::drunk: return chara.drunk;
    case StatusAilment::bleeding: return chara.bleeding;
    case StatusAilment::insane: return chara.insane;
    case StatusAilment::sick: return chara.sick;
    }
    // Reached only by a value outside the cases; without it the function would run off its end,
    // which is undefined behaviour.
    return chara.sick;
}

// A field of a quest record; `quest` counts from 1, and a number that names
// no record gives 0.
int quest_field(int quest, int field)
{
    const int index = quest - 1;
    // Quest 1 reads record 0; quest 0 gives index -1 and stops here, so it counts as neither
    // offered nor in progress.
    if (index < 0 || index >= QuestData::max_quests)
        return 0;
    return quest_data[index].field(field);
}

// Entries not assigned here stay empty, among them do_cast_magic, do_spact and do_throw_command.
// Calling an empty std::function throws std::bad_function_call, so code that goes through the
// table must test such an entry first.
AiSteps defaults()
{
    AiSteps steps;
    steps.message = [](const std::string& text, int) { seams::print_message(text); };
    steps.is_in_fov = [](const Character& chara) { return quarn::is_in_fov(chara); };
    steps.fov_los = [](const Position& from, const Position& to) {
        return quarn::fov_los(from, to);
    };
    steps.play_sound = [](const std::string& id) { combat_seams::sound(id); };
    steps.halt_input_alert = [] { input_halt_input(HaltInput::alert); };
    steps.spillfrag = [](int x, int y, int amount) { quarn::spillfrag(x, y, amount); };
    steps.spillblood = [](int x, int y, int amount) { quarn::spillblood(x, y, amount); };
    steps.wizard_no_sleepy = [] { return debug_has_wizard_flag("core.wizard.no_sleepy"); };
    steps.damage_hp = [](Character& chara, int amount, int source) {
        quarn::damage_hp(chara, amount, source);
    };
    steps.heal_hp = [](Character& chara, int amount) { quarn::heal_hp(chara, amount); };
    steps.heal_mp = [](Character& chara, int amount) { quarn::heal_mp(chara, amount); };
    steps.damage_sp = [](Character& chara, int amount) { quarn::damage_sp(chara, amount); };
    steps.try_to_melee_attack = [](Character& attacker, Character& target) {
        quarn::try_to_melee_attack(attacker, target);
    };
    steps.can_do_ranged_attack = [](Character& chara) {
        return quarn::can_do_ranged_attack(chara);
    };
    steps.do_ranged_attack = [](Character& chara,
                                 Character& target,
                                 const OptionalItemRef& weapon,
                                 const OptionalItemRef& ammo) {
        quarn::do_ranged_attack(chara, target, weapon, ammo);
    };
    steps.chara_act_hostile_action = [](Character& attacker, Character& target) {
        // Combat's entry is looked up on each call rather than copied, so a step installed there
        // later takes effect here too.
        if (const auto& hostile = combat_steps().chara_act_hostile_action)
            hostile(attacker, target);
    };
    steps.enchantment_find = [](Character& chara, int id) {
        return quarn::enchantment_find(chara, id);
    };
    steps.magic = [](Character& caster, Character& target) { quarn::magic(caster, target); };
    steps.itemcreate_chara_inv = [](Character& chara, int id, int count) {
        return quarn::itemcreate_chara_inv(chara, id, count);
    };
    steps.itemcreate_map_inv = [](int id, int x, int y, int count) {
        return quarn::itemcreate_map_inv(id, x, y, count);
    };
    steps.status_ailment_heal = [](Character& chara, StatusAilment ailment, int amount) {
        if (const auto& heal = combat_steps().status_ailment_heal)
        {
            heal(chara, ailment, amount);
            return;
        }
        auto& counter = ailment_counter(chara, ailment);
        // An amount of 0 means a full cure, not no change. Otherwise the counter stops at zero: 10
        // less 4 leaves 6, and 3 less 5 leaves 0.
        counter = amount == 0 ? 0 : std::max(0, counter - amount);
    };
    steps.gain_level = [](Character& chara) { quarn::gain_level(chara); };
    steps.chara_refresh = [](Character& chara) { quarn::chara_refresh(chara); };
    steps.quest_is_offered = [](int quest) { return quest_field(quest, 15) > 0; };
    steps.quest_has_progress = [](int quest) { return quest_field(quest, 8) != 0; };
    steps.do_bash = [](Character& chara) { return quarn::do_bash(chara); };
    steps.flt = [](int level, int quality) { quarn::flt(level, quality); };
    return steps;
}

} // namespace



AiSteps& ai_steps()
{
    static AiSteps steps = defaults();
    return steps;
}



void reset_ai_steps()
{
    // Assigns into the existing table, so references that callers already hold to it stay valid.
    ai_steps() = defaults();
}



int ai_distance(const Position& a, const Position& b)
{
    // The differences are held as double, so squaring them can't overflow an int. The cast drops
    // the fraction: offsets 1 and 1 give 1.41 and so 1, which makes diagonal neighbours count as
    // adjacent; 5 and 3 give 5.83 and so 5.
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}



void connect_ai()
{
}

} // namespace quarn
