/*
 * Stores items in fixed rows of slots, one row for each character, the ground and the temporary
 * inventory, all held by g_inv. A slot owns a handle to its item and the item points back through
 * its inventory and index, so code that moves an item must update both sides. Characters, items
 * and saved indices are resolved to a row first, and Inventory::at then checks the slot. The free
 * functions work on one row: they sum weights, find or force a free slot, and merge equal stacks.
 * The temporary row is filled or cleared by an open call and emptied again by the matching close
 * call.
 */
#include "game/item/inventory.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "app/eobject_id_table.hpp"
#include "game/seams.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_files.hpp"
#include "saves/save_fs.hpp"

namespace quarn
{

AllInventory g_inv;



namespace
{

// The one kind that inv_stack merges by id alone, without comparing the other properties of the
// two stacks.
constexpr ItemId small_medal{622};

// Draws of random slots before a forced free slot stops hoping for luck
// and takes the first item that is not equipped.
constexpr int max_random_slot_draws = 10000;

// The weight sums are kept in 64 bits and cut to the int range here: 2000 pieces of weight 2000000
// make 4000000000, which becomes 2147483647 instead of wrapping to a negative weight.
int clamp_to_int(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace



// The capacity starts equal to the slot count, but the two are separate values afterwards:
// set_capacity does not add or drop slots.
Inventory::Inventory(std::size_t size, int owner)
    : _slots(size)
    , _owner(owner)
    , _capacity(size)
{
}



bool Inventory::has_free_slot() const noexcept
{
    return std::any_of(_slots.begin(), _slots.end(), [](const auto& slot) {
        return !slot;
    });
}



std::optional<InventorySlot> Inventory::get_free_slot()
{
    for (std::size_t i = 0; i < _slots.size(); ++i)
    {
        if (!_slots[i])
        {
            return InventorySlot{this, i};
        }
    }
    return std::nullopt;
}



void Inventory::clear()
{
    auto& table = eobject::IdTable<Item>::instance();
    for (auto& slot : _slots)
    {
        if (!slot)
        {
            continue;
        }
        // Held until the item is fully detached, so that letting go of the
        // table's handle cannot reset it halfway.
        const ItemRef item = slot.unwrap();
        // The id is kept aside because the item's own copy is wiped next, while the table entry
        // can be found only by the old id.
        const auto id = item->object_id;
        item->number = 0;
        item->object_id = eobject::Id{};
        item->inventory = nullptr;
        item->index = -1;
        slot.reset();
        // The entry is removed only when it still leads to this very item; an id that now resolves
        // to another item is left alone.
        if (!id.is_nil() && table.get(id) == item)
        {
            table.remove(id);
        }
    }
}



// Static, because the slot itself names its inventory. A null inventory and an index past the last
// slot both end in std::out_of_range.
OptionalItemRef& Inventory::at(const InventorySlot& slot)
{
    if (!slot.inventory)
    {
        throw std::out_of_range{"Inventory::at(): no inventory"};
    }
    return slot.inventory->_slots.at(slot.index);
}



void Inventory::exchange(const ItemRef& a, const ItemRef& b)
{
    if (a == b)
    {
        return;
    }
    // Both places are read before anything is written, since the assignments below overwrite the
    // fields they come from.
    const auto slot_a = a->inventory_slot();
    const auto slot_b = b->inventory_slot();
    auto& entry_a = at(slot_a);
    auto& entry_b = at(slot_b);
    // Copies: `a` or `b` may be a reference to one of the entries.
    const ItemRef item_a = a;
    const ItemRef item_b = b;
    entry_a = item_b;
    entry_b = item_a;
    item_a->inventory = slot_b.inventory;
    item_a->index = static_cast<int>(slot_b.index);
    item_b->inventory = slot_a.inventory;
    item_b->index = static_cast<int>(slot_a.index);
}



// The new item is given its inventory and index before the slot takes its handle, so the link
// holds in both directions once this returns.
ItemRef Inventory::create(const InventorySlot& slot)
{
    auto& entry = at(slot);
    ItemRef item = eobject::Pool<Item>::instance().create();
    item->inventory = slot.inventory;
    item->index = static_cast<int>(slot.index);
    entry = item;
    return item;
}



void Inventory::move_all(Inventory& from, Inventory& to)
{
    // Without this test, moving an inventory onto itself would clear its items before they could
    // be moved.
    if (&from == &to)
    {
        return;
    }
    to.clear();
    // Read before the move takes the slots away, so that the source can be given back the same
    // number of empty ones.
    const auto from_size = from._slots.size();
    to._slots = std::move(from._slots);
    from._slots = std::vector<OptionalItemRef>(from_size);
    // The moved items still name the old inventory, so each is pointed at its new one. Setting
    // body_part to 0 marks them as not worn.
    for (std::size_t i = 0; i < to._slots.size(); ++i)
    {
        if (auto* item = to._slots[i].get())
        {
            item->inventory = &to;
            item->index = static_cast<int>(i);
            item->body_part = 0;
        }
    }
}



// The order of creation fixes the positions that the accessors rely on: the player at 0,
// characters 1 to 244 at their own index, the ground at 245 and the temporary inventory at 246.
AllInventory::AllInventory()
{
    _inventories.reserve(count);
    _inventories.emplace_back(200, 0);
    for (int owner = 1; owner < 245; ++owner)
    {
        _inventories.emplace_back(20, owner);
    }
    _inventories.emplace_back(400, Inventory::ground_owner);
    _inventories.emplace_back(400, Inventory::tmp_owner);
}



ItemRef AllInventory::operator[](int legacy_index)
{
    // The upper bits hold the owner plus one, so the ground (-1) gives 0 and the temporary
    // inventory (255) gives 256. The low 18 bits are the slot: 262149 is (1 << 18) + 5, owner 0,
    // slot 5.
    const int owner_part = legacy_index >> 18;
    Inventory* inv;
    if (owner_part == 256)
    {
        inv = &tmp();
    }
    else if (owner_part == 0)
    {
        inv = &ground();
    }
    else
    {
        const auto position = cdata.at(owner_part - 1).index;
        inv = &_inventories.at(static_cast<std::size_t>(position));
    }
    const auto slot = static_cast<std::size_t>(legacy_index & 0x3FFFF);
    return Inventory::at(InventorySlot{inv, slot}).unwrap();
}



// The two special owners are sorted out first, because they do not stand for characters and must
// not reach the character lookup.
Inventory& AllInventory::by_index(int owner)
{
    if (owner == Inventory::tmp_owner)
    {
        return tmp();
    }
    if (owner == Inventory::ground_owner)
    {
        return ground();
    }
    return for_chara(cdata.at(owner));
}



Inventory& AllInventory::for_chara(const Character& chara)
{
    return _inventories.at(static_cast<std::size_t>(chara.index));
}



int inv_weight(Inventory& inv)
{
    // Walks the slots without taking handles: this runs on every burden
    // refresh.
    std::int64_t sum = 0;
    for (const auto& entry : inv.slots())
    {
        if (const auto* item = entry.get(); item && item->weight >= 0)
        {
            sum += static_cast<std::int64_t>(item->weight) * item->number;
        }
    }
    return clamp_to_int(sum);
}



int inv_cargo_weight(Inventory& inv)
{
    std::int64_t sum = 0;
    for (const auto& entry : inv.slots())
    {
        if (const auto* item = entry.get(); item && item->weight < 0)
        {
            // The weight is widened before the sign is turned, so even the lowest int can be
            // negated without overflow.
            sum += -static_cast<std::int64_t>(item->weight) * item->number;
        }
    }
    return clamp_to_int(sum);
}



int inv_count(Inventory& inv)
{
    int n = 0;
    for (const auto& entry : inv.slots())
    {
        n += entry ? 1 : 0;
    }
    return n;
}



std::optional<InventorySlot> inv_get_free_slot(Inventory& inv)
{
    return inv.get_free_slot();
}



// Destroys items only on the ground. A full character or temporary inventory yields nothing and
// keeps what it has.
std::optional<InventorySlot> inv_make_free_slot(Inventory& inv)
{
    if (inv.owner() == Inventory::ground_owner)
    {
        return inv_make_free_slot_force(inv);
    }
    return inv.get_free_slot();
}



std::optional<InventorySlot> inv_make_free_slot_force(Inventory& inv)
{
    if (auto slot = inv.get_free_slot())
    {
        return slot;
    }
    if (inv.owner() == Inventory::ground_owner)
    {
        seams::print_message(i18n::s.get("core.item.items_are_destroyed"));
        return inv_compress(inv);
    }

    // Every slot is taken. Only an item that is not equipped may go; when
    // every item is equipped there is nothing to make room with.
    std::optional<InventorySlot> victim;
    // This scan settles whether there is anything to give up at all, and its find is the fallback
    // should every random draw below hit an equipped item.
    for (std::size_t i = 0; i < inv.size(); ++i)
    {
        const auto* item = inv.slot(i).get();
        if (!item || item->body_part == 0)
        {
            victim = InventorySlot{&inv, i};
            break;
        }
    }
    if (!victim)
    {
        return std::nullopt;
    }
    for (int draw = 0; draw < max_random_slot_draws; ++draw)
    {
        const auto slot = inv_get_random_slot(inv);
        const auto* item = Inventory::at(slot).get();
        if (!item || item->body_part == 0)
        {
            victim = slot;
            break;
        }
    }

    auto& entry = Inventory::at(*victim);
    if (!entry)
    {
        return victim;
    }
    const ItemRef item = entry.unwrap();
    const auto owner = inv_get_owner(inv);
    // The owner's ai_item is let go first, so that the character does not keep a handle to an item
    // that is about to be removed.
    if (owner.character && owner.character->ai_item == item)
    {
        owner.character->ai_item.reset();
    }
    item->remove();
    return victim;
}



InventorySlot inv_compress(Inventory& inv)
{
    int removed = 0;
    for (int pass = 0; pass < 100 && removed <= 10; ++pass)
    {
        // The price limit rises with each pass: 200, 400, 1000, 2000 and so on. The cheapest items
        // therefore go first, and the work stops at the eleventh removal, leaving room for further
        // drops.
        const int threshold = 200 * pass * pass + 200;
        for (const auto& item : inv)
        {
            if (!item->has_flag(ItemFlag::is_precious) &&
                item->value < threshold)
            {
                item->remove();
                ++removed;
                if (removed > 10)
                {
                    break;
                }
            }
        }
    }
    if (auto slot = inv.get_free_slot())
    {
        return *slot;
    }
    // Reached when the passes freed nothing, for instance because all the items are precious. The
    // drawn slot is then emptied whatever it holds, which is how a slot can be promised to the
    // caller.
    const auto slot = inv_get_random_slot(inv);
    if (auto& entry = Inventory::at(slot))
    {
        const ItemRef item = entry.unwrap();
        item->remove();
    }
    return slot;
}



InventorySlot inv_get_random_slot(Inventory& inv)
{
    return InventorySlot{&inv, rnd(inv.size())};
}



InventoryOwner inv_get_owner(Inventory& inv)
{
    switch (inv.owner())
    {
    case Inventory::ground_owner:
        return {nullptr, InventoryOwnerKind::ground};
    case Inventory::tmp_owner: return {nullptr, InventoryOwnerKind::tmp};
    default: return {&cdata.at(inv.owner()), InventoryOwnerKind::character};
    }
}



std::pair<bool, ItemRef> inv_stack(
    Inventory& inv,
    const ItemRef& item,
    bool show_message,
    std::optional<int> amount)
{
    // Items of special quality stay separate unless their category lies above 50000.
    if (item->quality == Quality::special)
    {
        // A kind the database does not know is not stacked either.
        const ItemData* kind = the_item_db[static_cast<int>(item->id)];
        if (!kind || kind->category <= 50000)
        {
            return {false, item};
        }
    }

    const bool on_ground = inv.owner() == Inventory::ground_owner;
    for (const auto& candidate : inv)
    {
        if (candidate == item || candidate->id != item->id)
        {
            continue;
        }
        bool match;
        if (candidate->id == small_medal)
        {
            // On the ground, medals must also lie on the same cell; elsewhere the position does
            // not matter.
            match = !on_ground || candidate->pos == item->pos;
        }
        else
        {
            match = candidate->almost_equals(*item, !on_ground);
        }
        if (!match)
        {
            continue;
        }

        // Never more pieces than the item has: no piece is duplicated.
        const int n = std::clamp(amount.value_or(item->number), 0, item->number);
        candidate->modify_number(n);
        item->modify_number(-n);
        if (show_message)
        {
            seams::print_message(i18n::s.get(
                "core.item.stacked", candidate, candidate->number));
        }
        return {true, candidate};
    }
    return {false, item};
}



void inv_open_tmp_inv(const boost::filesystem::path& path)
{
    if (save_fs_exists(path))
    {
        ctrl_file_tmp_inv_read(path);
        return;
    }
    g_inv.tmp().clear();
}



void inv_close_tmp_inv(const boost::filesystem::path& path)
{
    // Written before clearing, since the file is the copy that the next open reads back.
    ctrl_file_tmp_inv_write(path);
    g_inv.tmp().clear();
}



// For contents that are not kept between uses: opening starts empty and the matching close throws
// everything away.
void inv_open_tmp_inv_no_physical_file()
{
    g_inv.tmp().clear();
}



void inv_close_tmp_inv_no_physical_file()
{
    g_inv.tmp().clear();
}

} // namespace quarn
