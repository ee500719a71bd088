// The steps the item effects of the handler by id share.

#include "game/magic/effect_common.hpp"

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/chara/character.hpp"
#include "game/map/fov.hpp"
#include "game/chara/chara.hpp"
#include "game/audio/audio.hpp"
#include "game/screen/animation.hpp"
#include "game/combat/pools.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/prompt.hpp"

namespace quarn
{

void effect_say(const std::string& text)
{
    seams::print_message(text);
}

void effect_say(ColorIndex color, const std::string& text)
{
    seams::print_message(text, color);
}

void effect_nothing_happens()
{
    effect_say(i18n::s.get("core.common.nothing_happens"));
    obvious = 0;
}

bool effect_cursed()
{
    return efstatus < 0;
}

bool effect_blessed()
{
    return efstatus == 1;
}

bool effect_seen(const Character& c)
{
    return is_in_fov(c);
}

void effect_sound(const std::string& id)
{
    snd(id);
}

void effect_anime(int kind, const Character& c)
{
    animeload(kind, c);
}

void effect_refresh(Character& c)
{
    chara_refresh(c);
}

std::optional<ItemRef> effect_choose_item(int mode, int sub)
{
    // The menu takes its request from these globals, so they must be set before `ctrl_inventory`
    // is called. For example, mode 23 with sub 3 puts 23 in `invctrl(0)` and 3 in `invctrl(1)`.
    invsubroutine = 1;
    invctrl(0) = mode;
    if (sub >= 0)
        invctrl(1) = sub;
    effect_sound("core.inv");
    const auto result = ctrl_inventory(nullptr);
    // A menu that succeeds without a selected item also counts as no choice, which keeps the
    // unwrap below valid.
    if (!result.succeeded || !result.selected_item)
        return std::nullopt;
    return result.selected_item.unwrap();
}

bool skill_action_stamina(Character& actor, int efid)
{
    if (!actor.is_player())
        return true;
    // An id without an ability record costs 0 here, which still takes 1 stamina below.
    const auto* ability = the_ability_db[efid];
    const int cost = ability ? ability->cost : 0;
    // At 50 stamina or more the action goes ahead. Below that a draw from 0 to 74 decides: at 30
    // stamina the draws 31 to 74 fail, 44 out of 75.
    if (actor.sp < 50 && actor.sp < rnd(75))
    {
        effect_say(i18n::s.get("core.magic.common.too_exhausted"));
        damage_sp(actor, cost / 2 + 1);
        return false;
    }
    // A cost of 20 takes 10 plus 1 to 11, so 11 to 21 in all; a cost of 0 or 1 takes exactly 1.
    // The too-exhausted branch above would take a fixed 11 for that cost of 20.
    damage_sp(actor, cost / 2 + (cost < 2 ? 1 : rnd(cost / 2 + 1) + 1));
    return true;
}

bool effect_yes_no()
{
    return yes_no() == 1;
}

} // namespace quarn
