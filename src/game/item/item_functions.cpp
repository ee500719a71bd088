/*
 * Finds items, copies and splits stacks, raises their identification and recomputes what a map
 * cell shows of them. The searches hand a predicate to one of two loops: find_first stops at the
 * lowest slot, while inv_find_last_match goes on to the highest and, on the ground, looks only at
 * the player's cell. Both forms of item_separate build on item_copy, which duplicates the pieces,
 * and must then share the number out between the two stacks. Identification works through the
 * shared `idtresult` and the `itemmemory` table of known kinds. itemturn stamps an item and
 * cell_refresh sorts by these stamps, so the stamp has to come first.
 */
#include "game/item/item_functions.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// An unknown kind gives an empty optional and not 0, so it equals no wanted category, not even
// category 0.
std::optional<int> kind_category(ItemId id)
{
    const ItemData* kind = the_item_db[static_cast<int>(id)];
    return kind ? std::optional<int>{kind->category} : std::nullopt;
}



// Empty for an unknown kind, so the comparison in itemfind fails for it whatever subcategory is
// asked for.
std::optional<int> kind_subcategory(ItemId id)
{
    const ItemData* kind = the_item_db[static_cast<int>(id)];
    return kind ? std::optional<int>{kind->subcategory} : std::nullopt;
}



void mark_kind_known(ItemId id)
{
    itemmemory(0, static_cast<std::size_t>(static_cast<int>(id))) = 1;
}



bool kind_is_known(ItemId id)
{
    return itemmemory(0, static_cast<std::size_t>(static_cast<int>(id))) != 0;
}



OptionalItemRef
find_first(Inventory& inv, const std::function<bool(const Item&)>& predicate)
{
    for (const auto& item : inv)
    {
        if (predicate(*item))
        {
            return item;
        }
    }
    return {};
}



// For the combined location the ground is searched only when the player carries no match. The
// return after the switch covers a value outside the three locations.
OptionalItemRef find_in(
    ItemFindLocation where,
    const std::function<bool(const Item&)>& predicate)
{
    switch (where)
    {
    case ItemFindLocation::player_inventory:
        return inv_find_last_match(g_inv.pc(), predicate);
    case ItemFindLocation::ground:
        return inv_find_last_match(g_inv.ground(), predicate);
    case ItemFindLocation::player_inventory_and_ground:
        if (auto found = inv_find_last_match(g_inv.pc(), predicate))
        {
            return found;
        }
        return inv_find_last_match(g_inv.ground(), predicate);
    }
    return {};
}

} // namespace



OptionalItemRef inv_find_last_match(
    Inventory& inv,
    const std::function<bool(const Item&)>& predicate)
{
    // The ground inventory holds items from different cells, so position matters there. For other
    // inventories `pos` is not looked at.
    const bool on_ground = inv.owner() == Inventory::ground_owner;
    const Position player_position = cdata.player().position;
    OptionalItemRef found;
    for (const auto& item : inv)
    {
        if (on_ground && item->pos != player_position)
        {
            continue;
        }
        if (predicate(*item))
        {
            // There is no early exit: each later match replaces the one before, so the highest
            // slot wins.
            found = item;
        }
    }
    return found;
}



OptionalItemRef item_find(ItemId id, ItemFindLocation where)
{
    return find_in(where, [id](const Item& item) { return item.id == id; });
}



OptionalItemRef item_find(ItemCategory category, ItemFindLocation where)
{
    const int wanted = static_cast<int>(category);
    return find_in(where, [wanted](const Item& item) {
        return kind_category(item.id) == wanted;
    });
}



int itemusingfind(const ItemRef& item, bool exclude_player)
{
    for (auto& chara : cdata)
    {
        if (exclude_player && chara.is_player())
        {
            continue;
        }
        // All conditions must hold together. An activity that still names the item but has no
        // turns left does not count as using it.
        if (chara.state() == Character::State::alive &&
            chara.activity.type != 0 && chara.activity.type != 11 &&
            chara.activity.turns > 0 && chara.activity.item == item)
        {
            return chara.index;
        }
    }
    return -1;
}



OptionalItemRef itemfind(Inventory& inv, ItemId id)
{
    return find_first(inv, [id](const Item& item) { return item.id == id; });
}



OptionalItemRef itemfind(Inventory& inv, int subcategory)
{
    return find_first(inv, [subcategory](const Item& item) {
        return kind_subcategory(item.id) == subcategory;
    });
}



OptionalItemRef mapitemfind(const Position& pos, ItemId id)
{
    return find_first(g_inv.ground(), [&pos, id](const Item& item) {
        return item.id == id && item.pos == pos;
    });
}



// Throws for an item outside every inventory, while item_is_on_ground simply answers false for
// one.
InventoryOwner item_get_owner(const ItemRef& item)
{
    if (!item->inventory)
    {
        throw std::logic_error{"item_get_owner(): the item is in no inventory"};
    }
    return inv_get_owner(*item->inventory);
}



bool item_is_on_ground(const ItemRef& item)
{
    return item->inventory &&
        item->inventory->owner() == Inventory::ground_owner;
}



// Clears both halves of the link, the slot's `equipment` and the item's `body_part`. It does not
// refresh the owner, so a caller that needs updated stats has to do that.
bool chara_unequip(const ItemRef& item)
{
    if (item->body_part == 0 || !item->inventory)
    {
        return false;
    }
    const auto owner = inv_get_owner(*item->inventory);
    if (owner.kind != InventoryOwnerKind::character)
    {
        return false;
    }
    // A body part of 101 means slot 1. An index outside the slots makes at() throw before anything
    // has changed.
    auto& slot = owner.character->equipment_slots.at(
        static_cast<std::size_t>(item->body_part - 100));
    slot.equipment.reset();
    item->body_part = 0;
    return true;
}



ItemRef item_copy(const ItemRef& item, const InventorySlot& slot)
{
    ItemRef copy = Inventory::create(slot);
    // The assignment below overwrites these two with the source's values. They are saved and put
    // back, or the copy would claim the inventory and slot of the original.
    Inventory* const inventory = copy->inventory;
    const int index = copy->index;
    *copy = *item;
    copy->inventory = inventory;
    copy->index = index;
    // The copy starts with the full number while the source keeps its own, so the pieces exist
    // twice until the caller corrects both numbers, as item_separate does.
    copy->set_number(item->number);
    copy->on_create();
    return copy;
}



ItemRef item_separate(const ItemRef& item, const InventorySlot& slot, int n)
{
    // Never more pieces than the item has: no piece is duplicated.
    const int moved = std::clamp(n, 0, item->number);
    // The copy is made before either number changes. Asking for 5 pieces of a stack of 3 moves 3
    // and leaves the source at 0; a negative `n` moves none.
    ItemRef copy = item_copy(item, slot);
    item->set_number(item->number - moved);
    copy->set_number(moved);
    return copy;
}



// The caller's reference keeps the single piece, so it can go on changing that one alone. A stack
// of 5 becomes 1 here and 4 in the returned item.
ItemRef item_separate(const ItemRef& item)
{
    if (item->number <= 1)
    {
        return item;
    }

    // A full inventory sends the rest to the ground, which the block further down has to finish by
    // giving it a place.
    auto slot = inv_make_free_slot(*item->inventory);
    if (!slot)
    {
        slot = inv_make_free_slot(g_inv.ground());
    }
    if (!slot)
    {
        // The ground always yields a slot; nothing to split into otherwise.
        return item;
    }

    const int rest = item->number - 1;
    ItemRef copy = item_copy(item, *slot);
    item->set_number(1);
    copy->set_number(rest);

    if (item_is_on_ground(copy))
    {
        // A carried item first takes its owner's position, because the copy's position is read
        // from it next. An item already on the ground has the right one.
        const auto owner = item_get_owner(item);
        if (owner.kind == InventoryOwnerKind::character)
        {
            item->set_pos(owner.character->position);
        }
        copy->set_pos(item->pos);
        // The stamp must be set before cell_refresh, which orders the cell's items by it.
        itemturn(copy);
        cell_refresh(copy->pos.x, copy->pos.y);
        // Splitting a stack that already lies on the ground is silent; only pieces leaving a
        // carried stack are reported.
        if (!item_is_on_ground(item))
        {
            seams::print_message(
                i18n::s.get("core.item.something_falls_from_backpack"));
        }
        refresh_burden_state();
    }
    return copy;
}



void itemturn(const ItemRef& item)
{
    // Counted in 64 bits so that the step past INT_MAX does not overflow. The counter then
    // restarts at 1, and items stamped after that sort before older ones.
    const std::int64_t next =
        static_cast<std::int64_t>(game_data.item_state_826) + 1;
    game_data.item_state_826 = next > INT_MAX ? 1 : static_cast<int>(next);
    item->turn = game_data.item_state_826;
}



int item_identify(const ItemRef& item, IdentifyState level)
{
    if (level == IdentifyState::almost)
    {
        // A kind the database does not know stays almost identified.
        const auto category = kind_category(item->id);
        // Above category 50000 the almost identified state is skipped: such an item goes straight
        // to completely identified.
        if (category && *category > 50000)
        {
            level = IdentifyState::completely;
        }
    }
    int result = 0;
    if (item->identify_state < level)
    {
        item->identify_state = level;
        if (level > IdentifyState::unidentified)
        {
            mark_kind_known(item->id);
        }
        result = static_cast<int>(level);
    }
    // Written on every call, so a call that changes nothing resets `idtresult` to 0.
    idtresult = result;
    return result;
}



// Equal is enough: difficulty 100 yields to power 100. Power that falls short gives no partial
// state.
int item_identify(const ItemRef& item, int power)
{
    const auto target = item->identify_difficulty <= power
        ? IdentifyState::completely
        : IdentifyState::unidentified;
    int result = 0;
    if (item->identify_state < target)
    {
        item->identify_state = IdentifyState::completely;
        mark_kind_known(item->id);
        result = static_cast<int>(IdentifyState::completely);
    }
    idtresult = result;
    return result;
}



void item_checkknown(const ItemRef& item)
{
    // Unlike item_identify, this leaves `idtresult` alone when nothing changes, so an older result
    // stays in it.
    if (kind_is_known(item->id) &&
        item->identify_state == IdentifyState::unidentified)
    {
        item->identify_state = IdentifyState::partly;
        mark_kind_known(item->id);
        idtresult = 1;
    }
}



// Packs the cell's items into one 64-bit value: up to four slots at 15 bits each, or a pile mark
// in the top four bits for five or more. Does nothing off the map or in modes 6 and 9.
void cell_refresh(int x, int y)
{
    if (x < 0 || y < 0 || x >= cell_data.width() || y >= cell_data.height() || mode == 6 || mode == 9)
    {
        return;
    }

    struct Place
    {
        // Stored one higher than the slot, so that 0 can mean no item.
        int slot_plus_one = 0;
        int turn = INT_MAX; // an empty place sorts last
    };
    std::array<Place, 4> places{};
    int collected = 0;
    int items = 0;
    int light = 0;
    const Position where{x, y};
    auto& ground = g_inv.ground();
    for (std::size_t i = 0; i < ground.size(); ++i)
    {
        const auto* item = ground.slot(i).get();
        if (!item || item->pos != where)
        {
            continue;
        }
        // Four places are enough, since from five items on the cell shows a pile mark and no
        // single item.
        if (collected < 4)
        {
            places[static_cast<std::size_t>(collected)] =
                Place{static_cast<int>(i) + 1, item->turn};
            ++collected;
        }
        ++items;
        const int item_light =
            ilight(static_cast<std::size_t>(static_cast<int>(item->id)));
        // Lights are not added up: the last item with a non-zero light, in slot order, decides.
        if (item_light != 0)
        {
            light = item_light;
        }
    }

    std::uint64_t shown = 0;
    if (items >= 5)
    {
        // The mark grows with the pile: 5 to 9, 10 to 14, 15 to 19, and 20 or more. Twelve items
        // give 0x3000000000000000.
        if (items < 10)
        {
            shown = 0x1000000000000000ULL;
        }
        else if (items < 15)
        {
            shown = 0x3000000000000000ULL;
        }
        else if (items < 20)
        {
            shown = 0x7000000000000000ULL;
        }
        else
        {
            shown = 0xF000000000000000ULL;
        }
    }
    else if (items > 0)
    {
        // The lowest stamp goes into the lowest bits. Slot 7 with turn 40 and slot 2 with turn 50
        // give 8 + (3 << 15) = 98312. The sort has to be stable: an item stamped INT_MAX ties with
        // the empty places and must stay ahead of them.
        std::stable_sort(
            places.begin(), places.end(), [](const Place& a, const Place& b) {
                return a.turn < b.turn;
            });
        for (std::size_t k = 0; k < places.size(); ++k)
        {
            shown |= static_cast<std::uint64_t>(places[k].slot_plus_one)
                << (15 * k);
        }
    }
    auto& cell = cell_data.at(x, y);
    // Both fields are written even for a cell without items, which clears what it showed before.
    cell.shown_items = shown;
    cell.light = light;
}

} // namespace quarn
