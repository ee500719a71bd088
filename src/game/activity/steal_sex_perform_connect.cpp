// Where stealing, the sex activity and performing meet the activity
// handlers, the inventory menu, the AI and the instrument's effect.

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/activity/activity.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/combat/pools.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/map/fov.hpp"
#include "game/state/variables.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/magic/effect_common.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/seams.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int effect_perform = 183;
constexpr int effect_steal = 300;

} // namespace

// Playing an instrument: an NPC plays the first instrument it carries; one
// who does not know how to play (and is seen) does not.
bool perform_effect(EffectContext& e)
{
    auto& performer = e.caster;
    OptionalItemRef instrument = e.item;
    if (!performer.is_player())
    {
        for (const auto& item : g_inv.for_chara(performer))
        {
            if (item->skill == effect_perform)
            {
                instrument = item;
                break;
            }
        }
        if (!instrument)
            return false;
    }
    if (performer.skills.level(effect_perform) == 0 && is_in_fov(performer))
    {
        seams::print_message(i18n::s.get("core.magic.perform.do_not_know", performer));
        return false;
    }
    if (!skill_action_stamina(performer, effect_perform))
        return true;
    activity_perform(performer, instrument.unwrap());
    return true;
}

// Stealing: the inventory menu of the target's belongings (or of the
// ground) in its steal mode.
bool steal_effect(EffectContext& e)
{
    const int quest = game_data.executing_immediate_quest_type;
    if (quest == 1008 || quest == 1010)
    {
        seams::print_message(i18n::s.get("core.magic.steal.in_quest"));
        return false;
    }
    if (!skill_action_stamina(e.caster, effect_steal))
        return true;
    invsubroutine = 1;
    invctrl(0) = 27;
    invctrl(1) = 0;
    effect_sound("core.inv");
    ctrl_inventory(e.target.is_player() ? nullptr : &e.target);
    return true;
}

} // namespace quarn
