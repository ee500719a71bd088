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



/// The level, learned level, experience and growth percent of one
/// attribute, skill, resistance or spell of a character.
struct Ability
{
    int level = 0;
    int base_level = 0;
    int experience = 0;
    int potential = 0;
};

/// The 600 ability records of a character, by ability legacy id.
class SkillData
{
public:
    static constexpr std::size_t ability_count = 600;

    /// Range-checked: an id outside 0..599 throws std::out_of_range.
    Ability& operator[](int id)
    {
        return _records.at(static_cast<std::size_t>(id));
    }

    const Ability& operator[](int id) const
    {
        return _records.at(static_cast<std::size_t>(id));
    }

private:
    std::vector<Ability> _records = std::vector<Ability>(ability_count);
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
    int image = 0; // chip + 1000 * colour
    int sex = 0;
    int relationship = 0;
    OptionalItemRef ai_item; // what the AI means to use
    int impression = 0;
    int birth_year = 0;
    int quality = 0;
    int legacy_id = 0;
    int gold = 0;
    int platinum = 0;
    int combat_style = 0; // 1 shield, 2 one hand weapon, 4 two or more
    int fame = 0;
    int experience = 0;
    int required_experience = 0;
    int level = 0;
    int burden_state = 0;
    int karma = 0;
    int hp = 0;
    int max_hp = 0;
    int sp = 0;
    int max_sp = 0;
    int mp = 0;
    int max_mp = 0;
    std::string god;
    int piety = 0;
    int prayer_point = 0;
    int pierce_rate = 0;
    int critical_rate = 0;
    int pv = 0;
    int dv = 0;
    int hit_bonus = 0;
    int damage_bonus = 0;
    int decrease_physical_damage = 0;
    Activity activity;
    int role = 0;
    int shop_rank = 0;
    int poisoned = 0;
    int sleep = 0;
    int paralyzed = 0;
    int blinded = 0;
    int confused = 0;
    int fear = 0;
    int dimmed = 0;
    int drunk = 0;
    int bleeding = 0;
    int wet = 0;
    int insane = 0;
    int sick = 0;
    int gravity = 0;
    int choked = 0;
    int furious = 0;
    std::vector<EquipmentSlot> equipment_slots =
        std::vector<EquipmentSlot>(equipment_slot_count);
    std::bitset<1600> flags;
    std::string alias;
    SkillData skills;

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

    bool is_ally() const noexcept
    {
        return index >= 1 && index <= 15;
    }

    bool is_player_or_ally() const noexcept
    {
        return index >= 0 && index <= 15;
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
