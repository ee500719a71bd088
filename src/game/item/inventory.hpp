#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "game/item/item.hpp"

namespace boost::filesystem
{
class path;
}

namespace quarn
{

class Character;



/// A fixed row of item slots with an owner: -1 the ground, 255 the
/// temporary inventory, otherwise the slot of the owning character. Slot i
/// holds an item whose `index` is i and whose `inventory` is this one.
class Inventory
{
public:
    static constexpr int ground_owner = -1;
    static constexpr int tmp_owner = 255;

    /// Walks the occupied slots in index order; each step yields a handle
    /// of its own, so the body may remove the item it is looking at.
    class iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ItemRef;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ItemRef;

        iterator() = default;

        iterator(const std::vector<OptionalItemRef>* slots, std::size_t i)
            : _slots(slots)
            , _i(i)
        {
            _skip_free();
        }

        ItemRef operator*() const
        {
            return (*_slots)[_i].unwrap();
        }

        iterator& operator++()
        {
            ++_i;
            _skip_free();
            return *this;
        }

        iterator operator++(int)
        {
            auto copy = *this;
            ++*this;
            return copy;
        }

        friend bool operator==(const iterator& a, const iterator& b) noexcept
        {
            return a._i == b._i;
        }

    private:
        void _skip_free()
        {
            while (_i < _slots->size() && !(*_slots)[_i])
            {
                ++_i;
            }
        }

        const std::vector<OptionalItemRef>* _slots = nullptr;
        std::size_t _i = 0;
    };

    Inventory(std::size_t size, int owner);

    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;
    Inventory(Inventory&&) = default;
    Inventory& operator=(Inventory&&) = default;

    /// The number of slots (free or not).
    std::size_t size() const noexcept
    {
        return _slots.size();
    }

    int owner() const noexcept
    {
        return _owner;
    }

    std::optional<std::size_t> capacity() const noexcept
    {
        return _capacity;
    }

    /// Replaces the capacity value; the slot count stays as it is.
    void set_capacity(std::optional<std::size_t> capacity)
    {
        _capacity = capacity;
    }

    bool has_free_slot() const noexcept;

    /// The free slot with the lowest index.
    std::optional<InventorySlot> get_free_slot();

    /// Empties every slot without announcements. Each item gets count 0, a
    /// nil id and no place, and is taken out of the id table, so that saved
    /// references to it resolve to nothing.
    void clear();

    /// The item in slot `i` (empty when free); throws std::out_of_range.
    OptionalItemRef& slot(std::size_t i)
    {
        return _slots.at(i);
    }

    /// Every slot in index order, free ones included.
    std::span<const OptionalItemRef> slots() const noexcept
    {
        return _slots;
    }

    iterator begin() const
    {
        return iterator{&_slots, 0};
    }

    iterator end() const
    {
        return iterator{&_slots, _slots.size()};
    }

    /// The two items change places, possibly across inventories. Nothing
    /// else changes.
    static void exchange(const ItemRef& a, const ItemRef& b);

    /// The entry of a slot; throws std::out_of_range.
    static OptionalItemRef& at(const InventorySlot& slot);

    /// A blank item from the pool in `slot`, releasing what the slot held.
    /// It has count 0 and no id until a positive count is set.
    static ItemRef create(const InventorySlot& slot);

    /// `to` takes over the slots of `from` (its slot count becomes that of
    /// `from`) and its items are no longer equipped; `from` keeps its slot
    /// count, all free. What `to` held before is cleared as by clear().
    static void move_all(Inventory& from, Inventory& to);

private:
    std::vector<OptionalItemRef> _slots;
    int _owner;
    std::optional<std::size_t> _capacity;
};



/// Every inventory of the game: the player's (200 slots), one for each
/// other character slot 1 to 244 (20 each), the ground of the current map
/// (400) and the temporary inventory (400).
class AllInventory
{
public:
    static constexpr std::size_t count = 247;
    static constexpr std::size_t ground_position = 245;
    static constexpr std::size_t tmp_position = 246;

    AllInventory();

    /// The item named by a legacy item index, ((owner + 1) << 18) + slot.
    /// Throws std::out_of_range for a slot outside its inventory and
    /// eobject::bad_optional_error for an empty one.
    ItemRef operator[](int legacy_index);

    /// 255 the temporary inventory, -1 the ground, otherwise the inventory
    /// of that character slot.
    Inventory& by_index(int owner);

    Inventory& pc() noexcept
    {
        return _inventories[0];
    }

    Inventory& ground() noexcept
    {
        return _inventories[ground_position];
    }

    Inventory& tmp() noexcept
    {
        return _inventories[tmp_position];
    }

    Inventory& for_chara(const Character& chara);

    std::span<Inventory> all() noexcept
    {
        return {_inventories.data(), _inventories.size()};
    }

    /// The inventories saved with the game: characters 0 to 56.
    std::span<Inventory> global() noexcept
    {
        return {_inventories.data(), 57};
    }

    /// The inventories saved with the map: characters 57 to 244 and the
    /// ground.
    std::span<Inventory> map_local() noexcept
    {
        return {_inventories.data() + 57, ground_position + 1 - 57};
    }

private:
    std::vector<Inventory> _inventories;
};

extern AllInventory g_inv;



enum class InventoryOwnerKind : int
{
    character = 0,
    ground = 1,
    tmp = 2,
};

struct InventoryOwner
{
    Character* character; // only for a character's inventory
    InventoryOwnerKind kind;
};



/// Sum of weight * number over the items that are not cargo.
int inv_weight(Inventory& inv);

/// Sum of (-weight) * number over the cargo (negative weight).
int inv_cargo_weight(Inventory& inv);

/// The number of occupied slots.
int inv_count(Inventory& inv);

std::optional<InventorySlot> inv_get_free_slot(Inventory& inv);

/// For the ground a forced free slot (always one); otherwise a free slot
/// or none.
std::optional<InventorySlot> inv_make_free_slot(Inventory& inv);

/// A free slot, made free when needed: on the ground by compressing it,
/// elsewhere by destroying a random item that is not equipped. None when
/// the inventory is full of equipped items.
std::optional<InventorySlot> inv_make_free_slot_force(Inventory& inv);

/// Removes cheap items from a crowded inventory and returns a free slot.
InventorySlot inv_compress(Inventory& inv);

/// A slot drawn uniformly from all slots, free or not.
InventorySlot inv_get_random_slot(Inventory& inv);

InventoryOwner inv_get_owner(Inventory& inv);

/// Moves pieces of `item` (all, or `amount`, never more than it has) onto
/// the first equal stack in `inv`. Returns whether it stacked and the stack
/// that received the pieces (or `item` itself).
std::pair<bool, ItemRef> inv_stack(
    Inventory& inv,
    const ItemRef& item,
    bool show_message = false,
    std::optional<int> amount = std::nullopt);

/// Fills the temporary inventory from its file, or clears it when there is
/// none.
void inv_open_tmp_inv(const boost::filesystem::path& path);

/// Writes the temporary inventory to its file, then clears it.
void inv_close_tmp_inv(const boost::filesystem::path& path);

void inv_open_tmp_inv_no_physical_file();
void inv_close_tmp_inv_no_physical_file();

} // namespace quarn
