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

/// One buff slot; the first slot with id 0 ends the list.
struct Buff
{
    int id = 0; // legacy buff id; 0 is a free slot
    int power = 0;
    int turns = 0;
};



/// The record of one character slot. The characters subsystem owns the
/// record's behaviour; this is the part the shared game state relies on.
class Character
{
public:
    static constexpr std::size_t equipment_slot_count = 30;
    static constexpr std::size_t buff_slot_count = 16;

    enum class State : int
    {
        empty = 0,
        alive = 1,
    };

    int index = -1; // slot number in cdata; -1 outside it
    eobject::Id obj_id; // id of the character's Lua handle
    Position position;
    int image = 0; // chip + 1000 * colour
    int sex = 0;
    int relationship = 0; // -3 aggressive .. 0 neutral, 10 friend
    int energy = 0; // action gauge; acts when it reaches the turn cost
    int current_speed = 0; // speed as last computed
    OptionalItemRef ai_item; // what the AI means to use
    int nutrition = 0;
    int turns = 0; // turns this character has taken
    int legacy_id = 0;
    int enemy_id = 0; // slot of its current target
    int gold = 0;
    int platinum = 0;
    int fame = 0;
    int experience = 0;
    int speed_percentage = 0; // speed bonus percent of the current turn
    int speed_percentage_in_next_turn = 0; // becomes speed_percentage
    int inventory_weight = 0;
    int max_inventory_weight = 0;
    int burden_state = 0; // 0 none to 4 overweight
    int karma = 0;
    int hp = 0;
    int max_hp = 0;
    int sp = 0;
    int max_sp = 0;
    std::string god;
    int piety = 0;
    int prayer_point = 0;
    int emotion_icon = 0;
    int direction = 0; // facing direction
    int curse_power = 0;
    Activity activity;
    int activity_interrupted = 0;
    int hate = 0;
    int sleep = 0;
    int paralyzed = 0;
    int dimmed = 0;
    int drunk = 0;
    int wet = 0;
    int choked = 0;
    std::vector<EquipmentSlot> equipment_slots =
        std::vector<EquipmentSlot>(equipment_slot_count);
    std::vector<Buff> buffs = std::vector<Buff>(buff_slot_count);
    std::bitset<1600> flags;
    std::string alias;

    State state() const noexcept
    {
        return _state;
    }

    /// Stores the state. When an empty slot comes to life the character's
    /// Lua handle is renewed around the change.
    void set_state(State new_state);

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
