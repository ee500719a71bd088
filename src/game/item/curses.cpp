// Passive identification of carried items, the harm of cursed equipment,
// cursed dips and the choice of a value by the source's curse state.

#include <algorithm>

#include "config/config.hpp"
#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/damage.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_verbs.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/magic.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

// Applies identification, curses and curse-dependent values to items and characters, mostly
// through dice rolls. auto_identify walks the player's inventory and may raise each item's
// knowledge, while damage_by_cursed_equipments tries its harms in order until one ends the call.
// dipcursed spoils food or weakens equipment, telling them apart by the database category.
// efstatusfix reads the global efstatus, which must be set before the call.
bool curses_hide_messages()
{
    return config_get<bool>("core.game.hide_autoidentify");
}

// An id without a database entry gives 0, which dipcursed tests for so that such an item is not
// treated as equipment.
int curses_category(const ItemRef& item)
{
    const auto* kind = the_item_db[static_cast<int>(item->id)];
    return kind ? kind->category : 0;
}

} // namespace



void auto_identify()
{
    auto& player = cdata.player();
    if (player.sleep != 0 || player.paralyzed != 0 || player.confused != 0 || player.choked != 0)
        return;
    const bool quiet = curses_hide_messages();
    for (const auto& item : g_inv.pc())
    {
        if (item->identify_state == IdentifyState::completely || curses_category(item) > 50000)
            continue;
        const int skill = player.skills.level(162) * 5 + player.skills.level(13);
        const int f = item->identify_difficulty * 5 + 1500;
        // Full identification is five times as hard as the partial step below. With skill 115 and
        // difficulty 100, f is 2000, so the chances are 115 in 10000 and 115 in 2000.
        if (rnd(f * 5) < skill)
        {
            // Kept from before identification, so that the message can show the old name beside
            // the new one.
            const std::string old_name = itemname(item, 0, true);
            item_identify(item, IdentifyState::completely);
            if (!quiet)
                seams::print_message(i18n::s.get("core.misc.identify.fully_identified", old_name, item));
            chara_gain_skill_exp(player, 162, 50);
        }
        // Reads the state again, so the result of the full attempt above counts here.
        if (item->identify_state <= IdentifyState::partly && rnd(f) < skill)
        {
            if (!quiet)
                seams::print_message(i18n::s.get(
                    "core.misc.identify.almost_identified",
                    item,
                    i18n::s.get_enum("core.ui.quality", static_cast<int>(item->quality))));
            item_identify(item, IdentifyState::almost);
            chara_gain_skill_exp(player, 162, 50);
        }
    }
}



void damage_by_cursed_equipments(Character& c)
{
    if (rnd(4) == 0)
    {
        // A percentage of current, not maximum, hp: curse power 50 and 200 hp give (10 + 5) * 200
        // / 100 = 30.
        damage_hp(c, (c.curse_power / 5 + 5) * c.hp / 100, static_cast<int>(DamageSource::curse));
        return;
    }
    if (map_data.type != 1)
    {
        // The clamp keeps 10 - m between 1 and 10. Power 80 leaves one chance in two; from 90 on
        // the effect is certain and the roll is skipped.
        const int m = std::clamp(c.curse_power / 10, 0, 9);
        if (10 - m < 2 || rnd(10 - m) == 0)
        {
            efid = 408;
            magic(c, c);
            return;
        }
    }
    if (rnd(10) == 0 && c.gold > 0)
    {
        const int v = rnd_capped(c.gold) / 100;
        const int r = rnd(10);
        // The smaller value keeps gold from going negative: with 3 gold and r = 7 the loss would
        // be 8, so only 3 are taken.
        c.gold -= std::min(v + r + 1, c.gold);
        if (is_in_fov(c))
            seams::print_message(i18n::s.get("core.misc.curse.gold_stolen", c), ColorIndex::purple);
    }
}



void dipcursed(const ItemRef& item)
{
    const int category = curses_category(item);
    if (category == 57000)
    {
        if (item->material == 35)
        {
            seams::print_message(i18n::s.get("core.action.dip.rots", item));
            // The same mark and picture that food_gets_rotten gives to spoiled food.
            item->param3 = -1;
            item->image = 336;
        }
        else
        {
            seams::print_message(i18n::s.get("core.action.dip.unchanged", item));
        }
        return;
    }
    if (category != 0 && category <= 50000)
    {
        --item->enhancement;
        seams::print_message(i18n::s.get("core.action.dip.rusts", item));
        // The lower enhancement changes the owner's figures only after a refresh. The item must
        // belong to an inventory, since the pointer is followed unchecked; an inventory without a
        // character needs no refresh.
        if (const auto owner = inv_get_owner(*item->inventory); owner.character)
            chara_refresh(*owner.character);
        return;
    }
    seams::print_message(i18n::s.get("core.common.nothing_happens"));
}



// Picks one of the four arguments: for (1, 2, 3, 4), efstatus 1 gives 4, -1 gives 2 and -2 gives
// 1. Any other value, 0 included, gives the uncursed 3.
int efstatusfix(int doomed, int cursed, int none, int blessed)
{
    switch (efstatus)
    {
    case 1: return blessed;
    case -1: return cursed;
    case -2: return doomed;
    default: return none;
    }
}

} // namespace quarn
