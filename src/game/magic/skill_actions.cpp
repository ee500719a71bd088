// The skill actions that the handler by id carries out besides performing,
// fishing and stealing (which their activities install): cooking a chosen
// food with a cooking tool, and riding or getting off a mount.

#include "game/chara/character.hpp"
#include "game/chara/conditions.hpp"
#include "game/state/game_data.hpp"
#include "game/item/food.hpp"
#include "game/magic/effect_common.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/item_effects_by_id.hpp"
#include "game/map/cell_ops.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

// Both values serve as skill ids too: they are passed to `skill_action_stamina`, and the cooking
// one also to the skill level lookup.
constexpr int effect_cook = 184;
constexpr int effect_ride = 301;

} // namespace

// The tool is unwrapped without a test, so the caller must supply an item. Lacking the skill or
// choosing no food returns false before stamina is asked for; a failed stamina check returns true
// without cooking.
bool skill_cook_effect(EffectContext& e)
{
    const ItemRef tool = e.item.unwrap();
    if (cdata.player().skills.level(effect_cook) == 0)
    {
        effect_say(i18n::s.get("core.magic.cook.do_not_know"));
        return false;
    }
    const auto food = effect_choose_item(16, -1);
    if (!food)
        return false;
    if (!skill_action_stamina(e.caster, effect_cook))
        return true;
    food_cook(e.caster, tool, *food);
    return true;
}

namespace
{

// `cell_findspace` leaves the free cell it found in `rtval(0)` and `rtval(1)`, so these must be
// read before other code reuses them. Without a free cell the ride simply goes on.
bool skill_dismount()
{
    auto& player = cdata.player();
    auto& mount = cdata[game_data.mount];
    if (!cell_findspace(player.position.x, player.position.y, 1))
    {
        effect_say(i18n::s.get("core.magic.mount.no_place_to_get_off"));
        return true;
    }
    // The mount gets its own cell before `ride_end` closes the ride.
    cell_setchara(mount, rtval(0), rtval(1));
    effect_say(i18n::s.get("core.magic.mount.dismount", mount));
    effect_say(ColorIndex::cyan, name(mount.index) + i18n::s.get("core.magic.mount.dismount_dialog"));
    ride_end();
    return true;
}

} // namespace

// Stamina is dealt with first, so even a refused mount attempt goes through that check. Targeting
// oneself while riding means getting off.
bool skill_ride_effect(EffectContext& e)
{
    auto& caster = e.caster;
    auto& target = e.target;
    if (!skill_action_stamina(caster, effect_ride))
        return true;
    if (&target == &caster && game_data.mount != 0)
        return skill_dismount();
    // The order decides which refusal is shown. The self test follows the dismount branch above,
    // so it is reached only when the caster rides nothing; the test for a current mount comes
    // last, after the target itself has proved acceptable.
    if (!target.is_player_or_ally())
        effect_say(i18n::s.get("core.magic.mount.only_ally"));
    else if (target.flag(CharaFlag::is_escorted) || target.flag(CharaFlag::is_escorted_in_sub_quest))
        effect_say(i18n::s.get("core.magic.mount.not_client"));
    else if (&target == &caster)
        effect_say(i18n::s.get("core.magic.mount.ride_self", caster));
    else if (target.current_map != 0)
        effect_say(i18n::s.get("core.magic.mount.stays_in_area"));
    else if (game_data.mount != 0)
        effect_say(i18n::s.get("core.magic.mount.currently_riding", caster, cdata[game_data.mount]));
    else
    {
        ride_begin(target.index);
        effect_say(ColorIndex::cyan,
            name(target.index) + i18n::space_if_needed() + i18n::s.get("core.magic.mount.mount.dialog"));
    }
    return true;
}

} // namespace quarn
