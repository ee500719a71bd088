#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

#include "game/eobject.hpp"
#include "game/item.hpp"
#include "game/position.hpp"

namespace quarn
{

/// One body-part slot of a character.
struct EquipmentSlot
{
    int type = 0; // body part kind; 0 is no slot
    OptionalItemRef equipment; // empty when nothing is worn
};

/// The continuous activity a character is busy with.
struct Activity
{
    int type = 0; // 0 none
    int turns = 0; // turns left
    OptionalItemRef item; // the item it works on
};



/// The record of one character slot. The characters subsystem owns the
/// record's behaviour; this is the part the shared game state relies on.
class Character
{
public:
    static constexpr std::size_t equipment_slot_count = 30;

    enum class State : int
    {
        empty = 0,
        alive = 1,
    };

    int index = -1; // slot number in cdata; -1 outside it
    eobject::Id obj_id; // id of the character's Lua handle
    Position position;
    /// Equals the current view stamp `msync` while the player sees the
    /// character.
    int fov_stamp = 0;
    int image = 0; // chip + 1000 * colour
    int sex = 0;
    OptionalItemRef ai_item; // what the AI means to use
    int legacy_id = 0;
    int gold = 0;
    int platinum = 0;
    int fame = 0;
    int experience = 0;
    std::string god;
    int piety = 0;
    int prayer_point = 0;
    Activity activity;
    std::vector<EquipmentSlot> equipment_slots =
        std::vector<EquipmentSlot>(equipment_slot_count);
    std::bitset<1600> flags;
    std::string alias;

    State state() const noexcept
    {
        return _state;
    }

    /// Stores the state. When an empty slot comes to life the character's
    /// Lua handle is renewed around the change.
    void set_state(State new_state);

    /// Stores the state as a save file holds it, without touching the Lua
    /// handle (the loader binds the handles afterwards).
    void set_state_from_save(State new_state) noexcept
    {
        _state = new_state;
    }

    bool is_player() const noexcept
    {
        return index == 0;
    }

private:
    State _state = State::empty;
};



/// The 245 character slots: 0 the player, 1 to 15 the allies, 16 to 54 the
/// adventurers; 0 to 56 are saved with the game, 57 to 244 with the map.
class CData
{
public:
    static constexpr int max_chara = 245;

    CData();

    /// Unchecked: the turn loop walks the slots.
    Character& operator[](int index) noexcept
    {
        return _slots[static_cast<std::size_t>(index)];
    }

    const Character& operator[](int index) const noexcept
    {
        return _slots[static_cast<std::size_t>(index)];
    }

    Character& at(int index)
    {
        return _slots.at(static_cast<std::size_t>(index));
    }

    Character& player() noexcept
    {
        return _slots[0];
    }

    std::size_t size() const noexcept
    {
        return _slots.size();
    }

    auto begin() noexcept
    {
        return _slots.begin();
    }
    auto end() noexcept
    {
        return _slots.end();
    }

private:
    std::vector<Character> _slots;
};

extern CData cdata;



/// Recomputes the player's burden from the weight of the player's
/// inventory and cargo. Always works on the player.
void refresh_burden_state();

} // namespace quarn
