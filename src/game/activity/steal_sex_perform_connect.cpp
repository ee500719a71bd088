// Where stealing, the sex activity and performing meet the activity
// handlers, the inventory menu, the AI and the instrument's effect.

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/activity/activity.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/ai/ai_steps.hpp"
#include "game/character.hpp"
#include "game/chara/chara.hpp"
#include "game/combat/pools.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/seams.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int effect_perform = 183;

// Playing an instrument: the player pays the stamina of the performer
// skill (half of it, and no music, when too exhausted), then plays.
bool perform_effect(EffectContext& e)
{
    auto& performer = e.caster;
    if (performer.is_player())
    {
        const auto* ability = the_ability_db[effect_perform];
        const int cost = ability ? ability->cost : 0;
        if (performer.sp < 50 && performer.sp < rnd(75))
        {
            seams::print_message(i18n::s.get("core.magic.common.too_exhausted"));
            damage_sp(performer, cost / 2 + 1);
            return true;
        }
        damage_sp(performer, cost / 2 + 1 + rnd(cost / 2 + 1));
    }
    activity_perform(performer, e.item.unwrap());
    return true;
}

} // namespace

void connect_steal_sex_perform()
{
    auto& steps = activity_steps();
    steps.steal = [](Character& c, const OptionalItemRef& item) { activity_steal(c, item); };
    steps.handlers[ActivityKind::perform] = [](Character& c, const OptionalItemRef& item) {
        activity_perform(c, item.unwrap());
        return std::optional<TurnResult>{};
    };
    steps.handlers[ActivityKind::sex] = [](Character& c, const OptionalItemRef&) {
        activity_sex(c, nullptr);
        return std::optional<TurnResult>{};
    };
    inventory_steps().start_stealing = [](Character& c, const ItemRef& item) { start_stealing(c, item); };
    ai_steps().activity_sex = [](Character& c, Character& partner) { activity_sex(c, &partner); };
    set_effect_by_id(effect_perform, perform_effect);
}

} // namespace quarn
