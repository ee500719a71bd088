#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/enums.hpp"
#include "app/eobject.hpp"
#include "app/position.hpp"

namespace quarn
{

class Inventory;
class Item;

using ItemRef = eobject::Ref<Item>;
using OptionalItemRef = eobject::OptionalRef<Item>;

/// The legacy integer id of an item kind.
enum class ItemId : int
{
};

/// A legacy item category number.
enum class ItemCategory : int
{
};

/// Bit numbers of the named item flags; the other bits are kept, compared
/// and saved alike.
enum class ItemFlag : int
{
    is_acidproof = 1,
    is_fireproof = 2,
    has_charge = 4,
    is_precious = 5,
    is_aphrodisiac = 6,
    has_cooldown_time = 7,
    is_blessed_by_rovodez = 8,
    is_stolen = 9,
    is_alive = 10,
    is_quest_target = 12,
    is_marked_as_no_drop = 13,
    is_poisoned = 14,
    is_eternal_force = 15,
    is_showroom_only = 16,
    is_handmade = 17,
    /// A harvest farm's crop that has been brought in: picked up again
    /// after a drop, it is carried, not harvested anew.
    is_harvested = 18,
};

struct Enchantment
{
    int id = 0;
    int power = 0;

    friend bool operator==(const Enchantment&, const Enchantment&) = default;
};



/// One slot of one inventory.
struct InventorySlot
{
    Inventory* inventory = nullptr;
    std::size_t index = 0;

    friend bool operator==(const InventorySlot&, const InventorySlot&) =
        default;
};



/// One item: a stack of `number` identical pieces lying in one inventory
/// slot. Items live in the item pool and are held through ItemRef and
/// OptionalItemRef; game code never deletes one but sets its count to 0.
///
/// Raising the count from 0 announces the item (a fresh id, registration in
/// the id table, the creation event); bringing it to 0 withdraws it (the
/// removal event, unregistration, its slot freed).
class Item
{
public:
    static constexpr std::size_t enchantment_count = 15;

    int index = -1;
    Inventory* inventory = nullptr;
    eobject::Id object_id;
    int number = 0;
    int value = 0;
    int image = 0;
    ItemId id{};
    Quality quality = Quality::none;
    Position pos;
    int weight = 0; // negative for cargo
    IdentifyState identify_state = IdentifyState::unidentified;
    int count = 0;
    int dice_x = 0;
    int dice_y = 0;
    int damage_bonus = 0;
    int hit_bonus = 0;
    int dv = 0;
    int pv = 0;
    int skill = 0;
    CurseState curse_state = CurseState::none;
    int body_part = 0; // 100 + body-part slot while equipped, else 0
    int function = 0;
    int enhancement = 0;
    int own_state = 0;
    int color = 0;
    int subname = 0;
    int material = 0;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;
    int param4 = 0;
    int identify_difficulty = 0;
    int turn = 0;
    std::bitset<32> flags;
    std::vector<Enchantment> enchantments =
        std::vector<Enchantment>(enchantment_count);

    /// Default values for every field but `index` and `inventory`. The
    /// enchantment storage is reused.
    void clear();

    /// The stacking test: equal in every field that makes two pieces the
    /// same, ignoring count, quality, order stamp, id and place in the
    /// inventory (and the position when `ignore_position`).
    bool almost_equals(const Item& other, bool ignore_position) const;

    InventorySlot inventory_slot() const noexcept;

    /// Sets the count (negative counts as 0) with the announcement rules.
    /// When the count crosses 0 the item must sit in its own slot; this is
    /// checked before anything is changed, so a failure leaves the item as
    /// it was.
    void set_number(int n);

    void modify_number(int delta)
    {
        set_number(number + delta);
    }

    void remove()
    {
        set_number(0);
    }

    /// Gives the item a fresh id, registers it and fires the creation
    /// event. Called by set_number, and directly for a copy that takes its
    /// own identity.
    void on_create();

    /// Fires the removal event, unregisters the item and frees its slot.
    void on_remove();

    /// ((owner + 1) << 18) + index; -1 for an item in no inventory.
    int global_index() const;

    void set_pos(const Position& p)
    {
        pos = p;
    }

    /// The data id of the item's kind; empty when the kind is unknown.
    std::string new_id() const;

    bool has_flag(ItemFlag flag) const
    {
        return flags[static_cast<std::size_t>(flag)];
    }

    void set_flag(ItemFlag flag, bool on = true)
    {
        flags[static_cast<std::size_t>(flag)] = on;
    }

private:
    ItemRef _reference_in_own_slot() const;
};



/// The buffer in which item names are built.
extern std::string s_;

} // namespace quarn
