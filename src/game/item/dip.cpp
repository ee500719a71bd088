// Dipping: bait onto a pole, potions into wells, poison and love potions
// into food, holy water, dye and coatings onto any item.

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_verbs.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

// Applies one item to another and uses up one piece of the ingredient whenever the pair has an
// effect. do_dip_command tests the pairs in a fixed order: bait first, then potion into well, then
// poison or love potion into food, and last the ingredients that work on any target. The curse
// state of the ingredient decides between benefit and harm, with dipcursed doing the harm. Except
// for the well, which keeps its own store of water, changes go straight into the target's fields.
constexpr int bait = 617;
constexpr int empty_bottle = 601;
constexpr int holy_well_kind = 602;
constexpr int poison_potion = 262;
constexpr int love_potion = 620;
constexpr int holy_water = 516;
constexpr int dye = 519;
constexpr int acidproof_coating = 566;
constexpr int fireproof_coating = 736;
constexpr int fireproof_exception = 567;
constexpr int snowball_potion = 587;

int dip_kind(const ItemRef& item)
{
    return static_cast<int>(item->id);
}

// Null for an id without a database entry; do_dip_command then uses category 0, which matches none
// of its pairs.
const ItemData* dip_data(const ItemRef& item)
{
    return the_item_db[dip_kind(item)];
}

// Covers every state below zero, so doomed items count as well as cursed ones.
bool dip_is_cursed(const ItemRef& item)
{
    return static_cast<int>(item->curse_state) < 0;
}

// Fills a bottle that dip_into_well has already used up, so a dry well or a full inventory still
// costs the bottle.
void dip_natural_potion(const ItemRef& well)
{
    // param1 is the water left, and each draw takes 3. From 0 it goes to -3 and then -6, which is
    // below -5, so the third attempt finds the well dry. A param3 above 19 marks a well as dry
    // whatever its water. Holy wells draw instead on one counter in game_data, shared by all of
    // them.
    if (well->param1 < -5 || well->param3 > 19 ||
        (dip_kind(well) == holy_well_kind && game_data.holy_well_count <= 0))
    {
        seams::print_message(i18n::s.get("core.action.dip.result.natural_potion_dry", well));
        seams::print_message(i18n::s.get("core.action.dip.result.natural_potion_drop"));
        return;
    }
    if (!g_inv.pc().has_free_slot())
    {
        seams::print_message(i18n::s.get("core.ui.inv.common.inventory_is_full"));
        return;
    }
    OptionalItemRef created;
    if (dip_kind(well) == holy_well_kind)
    {
        --game_data.holy_well_count;
        flt(0, 0);
        created = itemcreate_player_inv(holy_water, 0);
        if (created)
            created.unwrap()->curse_state = CurseState::blessed;
    }
    else
    {
        well->param1 -= 3;
        // Id 0 with this filter asks for an item of major type 52000 rather than a fixed kind.
        flt(20, 0);
        flttypemajor = 52000;
        created = itemcreate_player_inv(0, 0);
    }
    if (!created)
        return;
    seams::print_message(i18n::s.get("core.action.dip.result.natural_potion"));
    seams::print_message(i18n::s.get("core.action.dip.you_get", created.unwrap()));
    inv_stack(g_inv.pc(), created.unwrap(), true);
}

void dip_into_well(const ItemRef& ingredient, const ItemRef& well)
{
    // Splits one well off a stack, so that only this one gains or loses water.
    item_separate(well);
    const int kind = dip_kind(ingredient);
    ingredient->modify_number(-1);
    if (kind == empty_bottle)
    {
        dip_natural_potion(well);
        return;
    }
    seams::print_message(i18n::s.get("core.action.dip.execute", well, ingredient));
    if (dip_kind(well) == holy_well_kind)
    {
        // Pouring into a holy well wastes the potion and leaves the shared counter as it was.
        seams::print_message(i18n::s.get("core.action.dip.result.holy_well_polluted"));
    }
    else if (well->param3 < 20)
    {
        seams::print_message(i18n::s.get("core.action.dip.result.well_refilled", well));
        // A snowball melts without adding water. Other potions add rnd(3), which can be 0, so
        // refilling is slower than the 3 taken by each draw.
        if (kind == snowball_potion)
            seams::print_message(i18n::s.get("core.action.dip.result.snow_melts.dip"));
        else
            well->param1 += rnd(3);
    }
    else
    {
        seams::print_message(i18n::s.get("core.action.dip.result.well_dry", well));
    }
}

void dip_into_food(const ItemRef& ingredient, ItemRef target, const char* second, ItemFlag flag)
{
    ingredient->modify_number(-1);
    item_separate(target);
    seams::print_message(
        i18n::s.get("core.action.dip.result.love_food.made", target, ingredient) + i18n::s.get(second));
    // A cursed potion also rots the food, but the flag is set all the same. This differs from
    // dip_coating, where a curse replaces the benefit.
    if (dip_is_cursed(ingredient))
        dipcursed(target);
    target->set_flag(flag);
}

void dip_coating(const ItemRef& ingredient, const ItemRef& target, ItemFlag flag, const char* gained)
{
    // A blessed coating covers the whole stack, while any other is limited to one piece split off
    // here.
    if (ingredient->curse_state != CurseState::blessed)
        item_separate(target);
    seams::print_message(i18n::s.get("core.action.dip.result.put_on", target, ingredient));
    if (dip_is_cursed(ingredient))
    {
        dipcursed(target);
    }
    else
    {
        target->set_flag(flag);
        seams::print_message(i18n::s.get(gained, target));
    }
    // Used up last, after its curse state and name have been read.
    ingredient->modify_number(-1);
}

} // namespace



// The well test comes before the switch, so holy water or dye of category 52000 dipped into a well
// is poured in and does not bless or colour the well. A pair without effect still ends the turn
// but keeps the ingredient.
TurnResult do_dip_command(const ItemRef& ingredient, const ItemRef& target)
{
    const int kind = dip_kind(ingredient);
    if (kind == bait)
    {
        item_separate(target);
        ingredient->modify_number(-1);
        snd("core.equip1");
        seams::print_message(i18n::s.get("core.action.dip.result.bait_attachment", target, ingredient));
        const int n = rnd(10) + 15;
        // param4 holds the kind of bait on the target. The same kind adds up, while another
        // replaces what was left: with 10 on it and n = 20, the count becomes 30 or 20.
        if (target->param4 == ingredient->param1)
        {
            target->count += n;
        }
        else
        {
            target->count = n;
            target->param4 = ingredient->param1;
        }
        return TurnResult::turn_end;
    }
    snd("core.drink1");
    const auto* ingredient_data = dip_data(ingredient);
    const auto* target_data = dip_data(target);
    const int ingredient_category = ingredient_data ? ingredient_data->category : 0;
    const int target_category = target_data ? target_data->category : 0;
    const int target_subcategory = target_data ? target_data->subcategory : 0;

    if (ingredient_category == 52000 && target_subcategory == 60001)
    {
        dip_into_well(ingredient, target);
        return TurnResult::turn_end;
    }
    if (kind == poison_potion && target_category == 57000)
    {
        dip_into_food(ingredient, target, "core.action.dip.result.love_food.grin", ItemFlag::is_poisoned);
        return TurnResult::turn_end;
    }
    if (kind == love_potion && target_category == 57000)
    {
        dip_into_food(ingredient, target, "core.action.dip.result.love_food.guilty", ItemFlag::is_aphrodisiac);
        return TurnResult::turn_end;
    }
    switch (kind)
    {
    case holy_water:
        // The target is not split, so the whole stack takes the new state. Blessed water
        // overwrites a curse as well, and the refresh lets a worn item's new state reach the
        // player's figures.
        ingredient->modify_number(-1);
        if (ingredient->curse_state == CurseState::blessed)
        {
            seams::print_message(i18n::s.get("core.action.dip.result.becomes_blessed", target), ColorIndex::green);
            target->curse_state = CurseState::blessed;
            chara_refresh(cdata.player());
        }
        else if (dip_is_cursed(ingredient))
        {
            seams::print_message(i18n::s.get("core.action.dip.result.becomes_cursed", target), ColorIndex::purple);
            target->curse_state = CurseState::cursed;
            chara_refresh(cdata.player());
        }
        else
        {
            seams::print_message(i18n::s.get("core.common.nothing_happens"));
        }
        break;
    case dye: {
        ItemRef dyed = target;
        // As with coatings, only blessed dye colours the whole stack.
        if (ingredient->curse_state != CurseState::blessed)
            item_separate(dyed);
        ingredient->modify_number(-1);
        dyed->color = ingredient->color;
        seams::print_message(i18n::s.get("core.action.dip.result.dyeing", dyed));
        // A nonzero body_part means the item is worn, so the player's picture has to be rebuilt in
        // the new colour.
        if (dyed->body_part != 0)
            create_pcpic(cdata.player(), true);
        break;
    }
    case acidproof_coating:
        dip_coating(ingredient, target, ItemFlag::is_acidproof, "core.action.dip.result.gains_acidproof");
        break;
    case fireproof_coating:
        // This kind takes no fireproofing: the coating is spent, but no flag is set.
        if (dip_kind(target) == fireproof_exception)
        {
            seams::print_message(i18n::s.get("core.action.dip.result.put_on", target, ingredient));
            seams::print_message(i18n::s.get("core.action.dip.result.good_idea_but"));
            ingredient->modify_number(-1);
        }
        else
        {
            dip_coating(ingredient, target, ItemFlag::is_fireproof, "core.action.dip.result.gains_fireproof");
        }
        break;
    default: seams::print_message(i18n::s.get("core.common.nothing_happens")); break;
    }
    return TurnResult::turn_end;
}

} // namespace quarn
