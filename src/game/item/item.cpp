/*
 * Implements the item record: resetting it, testing whether two items can stack, and changing its
 * count. set_number is the hub: it stores the new count, calls on_create when the count leaves
 * zero or on_remove when it reaches zero, then refreshes the ground cell or the player's burden.
 * Both hooks reach the item through its inventory slot, so that slot must already hold this very
 * item when the count crosses zero.
 */
#include "game/item/item.hpp"

#include <algorithm>
#include <stdexcept>

#include "game/lua/lua_events.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "app/eobject_id_table.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_functions.hpp"
#include "game/seams.hpp"

namespace quarn
{

std::string s_;



void Item::clear()
{
    // Only blanks the id. The id table is not told, so an item registered there has to be
    // withdrawn through on_remove.
    object_id = eobject::Id{};
    number = 0;
    value = 0;
    image = 0;
    id = ItemId{};
    quality = Quality::none;
    pos = Position{};
    weight = 0;
    identify_state = IdentifyState::unidentified;
    count = 0;
    dice_x = 0;
    dice_y = 0;
    damage_bonus = 0;
    hit_bonus = 0;
    dv = 0;
    pv = 0;
    skill = 0;
    curse_state = CurseState::none;
    body_part = 0;
    function = 0;
    enhancement = 0;
    own_state = 0;
    color = 0;
    subname = 0;
    material = 0;
    param1 = 0;
    param2 = 0;
    param3 = 0;
    param4 = 0;
    identify_difficulty = 0;
    turn = 0;
    flags.reset();
    enchantments.resize(enchantment_count);
    std::fill(enchantments.begin(), enchantments.end(), Enchantment{});
}



bool Item::almost_equals(const Item& other, bool ignore_position) const
{
    // `count` belongs to the piece and is compared below; the stack size is `number` and is left
    // out, so stacks of 3 and 5 can match.
    if (value != other.value || image != other.image || id != other.id)
    {
        return false;
    }
    if (!ignore_position && pos != other.pos)
    {
        return false;
    }
    // clang-format off
    if (weight != other.weight
        || identify_state != other.identify_state
        || count != other.count
        || dice_x != other.dice_x
        || dice_y != other.dice_y
        || damage_bonus != other.damage_bonus
        || hit_bonus != other.hit_bonus
        || dv != other.dv
        || pv != other.pv
        || skill != other.skill
        || curse_state != other.curse_state
        || body_part != other.body_part
        || function != other.function
        || enhancement != other.enhancement
        || own_state != other.own_state
        || color != other.color
        || subname != other.subname
        || material != other.material
        || param1 != other.param1
        || param2 != other.param2
        || param3 != other.param3
        || param4 != other.param4
        || identify_difficulty != other.identify_difficulty)
    {
        return false;
    }
    // clang-format on
    if (flags != other.flags)
    {
        return false;
    }
    // Compared slot by slot: the same enchantments in another order make the items unequal.
    return enchantments == other.enchantments;
}



InventorySlot Item::inventory_slot() const noexcept
{
    return InventorySlot{inventory, static_cast<std::size_t>(index)};
}



ItemRef Item::_reference_in_own_slot() const
{
    if (!inventory)
    {
        throw eobject::bad_optional_error{
            "OptionalRef::unwrap(): attempt to unwrap null reference."};
    }
    // An index of -1 becomes a huge unsigned index and is out of range.
    const ItemRef& ref = Inventory::at(inventory_slot()).unwrap();
    if (ref.get() != this)
    {
        throw std::logic_error{"Item: its slot holds another item"};
    }
    return ref;
}



void Item::set_number(int n)
{
    // A stack of 3 changed by -5 asks for -2, which becomes 0 and is an ordinary removal.
    const int new_number = std::max(n, 0);
    if (new_number == number)
    {
        return;
    }
    const bool appears = number == 0;
    const bool disappears = !appears && new_number == 0;
    if (appears || disappears)
    {
        // Checked first: a failure must leave no half-made item behind.
        (void)_reference_in_own_slot();
    }

    // Read before the change: removal may reset this record when the slot
    // held the last handle.
    bool on_ground = false;
    bool player_owned = false;
    if (inventory)
    {
        const auto owner = inv_get_owner(*inventory);
        on_ground = owner.kind == InventoryOwnerKind::ground;
        player_owned = owner.character && owner.character->is_player();
    }
    const Position where = pos;

    // Stored before the hooks run, so creation handlers see the new count and removal handlers see
    // 0.
    number = new_number;
    if (appears)
    {
        on_create();
    }
    else if (disappears)
    {
        on_remove();
    }

    // Going from 5 pieces to 3 leaves the cell alone; only an item appearing or vanishing
    // refreshes it.
    if (on_ground && (appears || disappears))
    {
        cell_refresh(where.x, where.y);
    }
    if (player_owned)
    {
        refresh_burden_state();
    }
}



void Item::on_create()
{
    const ItemRef self = _reference_in_own_slot();
    object_id = eobject::Id::generate();
    // Registered before the event fires, so a handler can already find the item by its new id.
    eobject::IdTable<Item>::instance().add(self);
    lua::events().item_event(seams::item_created_event, self);
}



void Item::on_remove()
{
    // Keeps the item alive until this ends, whatever else lets go of it.
    const ItemRef self = _reference_in_own_slot();
    // Fired while the item still has its id and slot, so handlers can look it up.
    lua::events().item_event(seams::item_removed_event, self);
    // Only this item's own entry: an entry of the same id that names
    // another item is left alone.
    auto& table = eobject::IdTable<Item>::instance();
    if (table.get(object_id) == self)
    {
        table.remove(object_id);
    }
    object_id = eobject::Id{};
    // The slot must be emptied before `inventory` and `index` are cleared, because
    // inventory_slot() is built from them.
    Inventory::at(inventory_slot()).reset();
    inventory = nullptr;
    index = -1;
}



// Owner 0 with index 5 gives (1 << 18) + 5 = 262149. Indexes must stay below 262144, or the ranges
// of two owners would overlap.
int Item::global_index() const
{
    if (!inventory)
    {
        return -1;
    }
    // In 32-bit arithmetic: (256 << 18) still fits.
    return ((inventory->owner() + 1) << 18) + index;
}



std::string Item::new_id() const
{
    const ItemData* kind = the_item_db[static_cast<int>(id)];
    return kind ? kind->id.get() : std::string{};
}

} // namespace quarn
