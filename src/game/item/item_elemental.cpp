// Fire, cold and acid on carried and lying items.

#include "game/item/item_elemental.hpp"

#include <algorithm>
#include <vector>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/activity/activity.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/seams.hpp"
#include "game/item/food.hpp"
#include "game/mef/mef.hpp"
#include "game/item/item_name.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/fov.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// A kind without a record counts as category 0, which is in none of the category lists below and
// also passes the upper limit in item_acid.
int category_of(const Item& item)
{
    const auto* kind = the_item_db[static_cast<int>(item.id)];
    return kind ? kind->category : 0;
}

std::string name_of(const ItemRef& item, int number, bool with_article)
{
    return itemname(item, number, with_article);
}

// A carried item is judged by where its owner stands; the item's own position counts only when
// nobody owns it.
bool seen(const Character* owner, const Item& item)
{
    return owner ? is_in_fov(*owner) : is_in_fov(item.pos);
}

void say(const std::string& text, ColorIndex color = ColorIndex::none)
{
    seams::print_message(text, color);
}

enum class Blow
{
    fire,
    cold,
};

struct BlowRules
{
    int resistance;
    ItemId blanket;
    int attempts;
};

// Gives the skill id that resists the blow, the kind of blanket that stops it and the number of
// attempts in one call: three for fire, two for cold.
BlowRules rules_of(Blow blow)
{
    return blow == Blow::fire ? BlowRules{50, ItemId{567}, 3} : BlowRules{51, ItemId{568}, 2};
}

// Whether the blow reaches the item at all (before any blanket).
bool reaches(Blow blow, const Item& item, bool carried)
{
    // These three categories are out of reach for both blows, and leaving here spends no random
    // draw.
    const int category = category_of(item);
    if (category == 59000 || category == 68000 || category == 72000)
    {
        return false;
    }
    if (blow == Blow::fire)
    {
        if (item.quality > Quality::great)
        {
            return false;
        }
        // A worn item escapes fire half the time, before the draws below are made.
        if (item.body_part != 0 && rnd(2) == 1)
        {
            return false;
        }
        const bool always = category == 53000 || category == 54000 || category == 55000
            || category == 56000 || category == 80000;
        // The listed categories always burn once they get here. Others burn one time in four on
        // the ground and, with the second draw, one in sixteen when carried; a worn one comes to
        // one in 32 with the earlier draw.
        if (!always)
        {
            if (rnd(4) != 0)
            {
                return false;
            }
            if (carried && rnd(4) != 0)
            {
                return false;
            }
        }
        return true;
    }
    // Cold never touches worn items, which is why item_is_lost frees an equipment slot for fire
    // only.
    if (item.quality > Quality::great || item.body_part != 0)
    {
        return false;
    }
    // Category 52000 always breaks; everything else breaks one time in thirty.
    return category == 52000 || rnd(30) == 0;
}

// The owner's blanket takes the blow; true when the blanket is used up and
// the whole call ends.
bool blanket_protects(Blow blow, const ItemRef& blanket, Character& owner)
{
    // Splits a stack of blankets so that this reference keeps a single piece. The count used up
    // below then belongs to one blanket and not to the whole stack.
    const auto piece = item_separate(blanket);
    (void)piece;
    const bool fire = blow == Blow::fire;
    if (is_in_fov(owner))
    {
        say(i18n::s.get(
            fire ? "core.item.fireproof_blanket_protects_item"
                 : "core.item.coldproof_blanket_protects_item",
            blanket, owner));
    }
    // While `count` is positive each blow costs one of it. At zero the blanket still takes blows,
    // but each has a one in twenty chance of destroying it.
    if (blanket->count > 0)
    {
        blanket->count -= 1;
        return false;
    }
    if (rnd(20) != 0)
    {
        return false;
    }
    blanket->modify_number(-1);
    if (is_in_fov(owner))
    {
        say(i18n::s.get(
            fire ? "core.item.fireproof_blanket_turns_to_dust"
                 : "core.item.coldproof_blanket_is_broken_to_pieces",
            blanket));
    }
    return true;
}

// Removes part of the stack: a draw of 7 loses 7 / 2 + 1 = 4 pieces, a draw of 0 loses one. The
// messages come first because they still need the item as it was.
void item_is_lost(Blow blow, const ItemRef& item, Character* owner)
{
    const int k = rnd_capped(item->number) / 2 + 1;
    if (blow == Blow::fire && owner && item->body_part != 0)
    {
        if (is_in_fov(*owner))
        {
            say(i18n::s.get("core.item.item_someone_equips_turns_to_dust",
                            name_of(item, k, true), k, *owner),
                ColorIndex::purple);
        }
        // Worn items store their slot as index + 100, so a body part of 103 is slot 3. The range
        // test keeps an odd value from indexing outside the array.
        const int slot = item->body_part - 100;
        if (slot >= 0 && slot < static_cast<int>(Character::equipment_slot_count))
        {
            // The slot and `body_part` are two halves of one link and are cleared together, before
            // chara_refresh looks at the owner without the item.
            owner->equipment_slots[static_cast<std::size_t>(slot)].equipment = nullptr;
        }
        item->body_part = 0;
        chara_refresh(*owner);
    }
    else if (owner)
    {
        if (is_in_fov(*owner))
        {
            say(i18n::s.get(
                    blow == Blow::fire ? "core.item.someones_item_turns_to_dust"
                                       : "core.item.someones_item_breaks_to_pieces",
                    name_of(item, k, false), k, *owner),
                ColorIndex::purple);
        }
    }
    else if (is_in_fov(item->pos))
    {
        say(i18n::s.get(
                blow == Blow::fire ? "core.item.item_on_the_ground_turns_to_dust"
                                   : "core.item.item_on_the_ground_breaks_to_pieces",
                name_of(item, k, true), k),
            ColorIndex::purple);
    }
    item->modify_number(-k);
}

// Runs the attempts of one blow. A given item is the only candidate; without one, candidates are
// gathered from a character's inventory only, so the ground inventory then yields false.
bool elemental_blow(Blow blow, Inventory& inv, const OptionalItemRef& item)
{
    const auto rules = rules_of(blow);
    std::vector<ItemRef> candidates;
    if (item)
    {
        candidates.push_back(item.unwrap());
    }
    const auto owner_info = inv_get_owner(inv);
    Character* owner =
        owner_info.kind == InventoryOwnerKind::character ? owner_info.character : nullptr;
    OptionalItemRef blanket;
    if (owner)
    {
        // A resistance level of 300 or more, or an owner of quality above great, shields
        // everything carried, before any draw is made.
        if (owner->skills.level(rules.resistance) > 299 || owner->quality > Quality::great)
        {
            return false;
        }
        for (const auto& it : inv)
        {
            // The first matching blanket is set aside as the protector and is not a target itself.
            // Further blankets of the same kind join the candidates like other items.
            if (!blanket && it->id == rules.blanket)
            {
                blanket = it;
                continue;
            }
            if (!item)
            {
                candidates.push_back(it);
            }
        }
    }
    if (candidates.empty())
    {
        return false;
    }

    bool result = false;
    for (int attempt = 0; attempt < rules.attempts; ++attempt)
    {
        const ItemRef& target =
            candidates[static_cast<std::size_t>(rnd(static_cast<int>(candidates.size())))];
        // The candidate list is not rebuilt between attempts, so an earlier attempt may have used
        // this stack up. The attempt is spent all the same.
        if (target->number < 1)
        {
            continue;
        }
        // Called before the immunity tests, so it also runs for a target that then takes no harm.
        rowact_item(target);
        if (target->has_flag(ItemFlag::is_precious)
            || (blow == Blow::fire && target->has_flag(ItemFlag::is_fireproof)))
        {
            continue;
        }
        // Category 57000 with `param2` at zero is cooked, with a drawn value of 1 to 5, instead of
        // burnt. This comes before reaches() and the blanket, so neither can prevent it.
        if (blow == Blow::fire && category_of(*target) == 57000 && target->param2 == 0)
        {
            if (seen(owner, *target))
            {
                say(owner ? i18n::s.get("core.item.item_on_the_ground_get_broiled", target, *owner)
                          : i18n::s.get("core.item.item_on_the_ground_get_broiled", target),
                    ColorIndex::gold);
            }
            make_dish(target, rnd(5) + 1);
            result = true;
            continue;
        }
        if (!reaches(blow, *target, owner != nullptr))
        {
            continue;
        }
        if (blanket && owner)
        {
            // The blanket saves the target in either case; true only means that it was used up,
            // which ends the remaining attempts. An earlier attempt may already have set the
            // result.
            if (blanket_protects(blow, blanket.unwrap(), *owner))
            {
                break;
            }
            continue;
        }
        item_is_lost(blow, target, owner);
        result = true;
    }
    // Done once after all attempts, even when nothing was lost; the early returns above skip it.
    refresh_burden_state();
    return result;
}

bool cell_has_map_effect(int x, int y)
{
    return x >= 0 && y >= 0 && x < cell_data.width() && y < cell_data.height()
        && cell_data.at(x, y).mef_plus_one != 0;
}

// Stops at the first match in inventory order, so mapitem_fire and mapitem_cold work on one item
// of the cell per call.
OptionalItemRef first_item_on(int x, int y)
{
    for (const auto& it : g_inv.ground())
    {
        if (it->pos.x == x && it->pos.y == y)
        {
            return it;
        }
    }
    return nullptr;
}

} // namespace



bool item_fire(Inventory& inv, const OptionalItemRef& item)
{
    return elemental_blow(Blow::fire, inv, item);
}

bool item_cold(Inventory& inv, const OptionalItemRef& item)
{
    return elemental_blow(Blow::cold, inv, item);
}

// Without an item, the slots are tried in order, each with its own one in thirty draw, and the
// first success is taken. Often none succeeds and nothing happens.
void item_acid(const Character& victim, OptionalItemRef item)
{
    if (!item)
    {
        for (const auto& slot : victim.equipment_slots)
        {
            // A slot of type 0 ends the list of body parts.
            if (slot.type == 0)
            {
                break;
            }
            // An item at -3 can still be picked and drop to -4, after which it is passed over. An
            // item named by the caller skips this limit.
            if (slot.equipment && slot.equipment.unwrap()->enhancement >= -3 && rnd(30) == 0)
            {
                item = slot.equipment;
                break;
            }
        }
        if (!item)
        {
            return;
        }
    }
    const auto& it = item.unwrap();
    // Acid works only on kinds of category 50000 or below, including an item named by the caller.
    if (category_of(*it) > 50000)
    {
        return;
    }
    // Told only of what the player sees; the acid bites all the same.
    const bool seen = is_in_fov(victim);
    if (it->has_flag(ItemFlag::is_acidproof))
    {
        if (seen)
        {
            say(i18n::s.get("core.item.acid.immune", victim, it));
        }
        return;
    }
    if (seen)
    {
        say(i18n::s.get("core.item.acid.damaged", victim, it), ColorIndex::purple);
    }
    it->enhancement -= 1;
}

void mapitem_fire(Character* origin, int x, int y)
{
    const auto item = first_item_on(x, y);
    if (!item)
    {
        return;
    }
    // The blow comes first: the cell catches fire only when something burnt or was broiled, and
    // only if it carries no map effect yet.
    if (item_fire(g_inv.ground(), item) && !cell_has_map_effect(x, y))
    {
        mef_add(x, y, 5, 24, rnd(10) + 5, 100, origin ? origin->index : -1, 0, 0, 0);
    }
}

void mapitem_cold(int x, int y)
{
    if (const auto item = first_item_on(x, y))
    {
        item_cold(g_inv.ground(), item);
    }
}

} // namespace quarn
