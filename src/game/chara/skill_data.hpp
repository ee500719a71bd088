#pragma once

#include <cstddef>
#include <vector>

namespace quarn
{

/// One attribute, resistance, skill or spell of a character.
struct Ability
{
    int level = 0; // current level, rebuilt from base_level by every refresh
    int base_level = 0; // learned level; 0 when the character does not know it
    int experience = 0; // 0-999 between level changes
    int potential = 0; // growth percent; 0 when it never gains experience

    friend bool operator==(const Ability&, const Ability&) = default;
};



/// The 600 abilities of one character, indexed by the ability's legacy id:
/// 2 and 3 the life and mana percents, 10-19 the attributes (18 speed),
/// 50-60 the resistances, 100-399 the skills, 400-599 the spells.
class SkillData
{
public:
    static constexpr int ability_count = 600;

    SkillData()
        : _abilities(ability_count)
    {
    }

    /// Range-checked: an id outside 0-599 throws std::out_of_range.
    Ability& operator[](int id)
    {
        return _abilities.at(static_cast<std::size_t>(id));
    }

    const Ability& operator[](int id) const
    {
        return _abilities.at(static_cast<std::size_t>(id));
    }

    int level(int id) const
    {
        return (*this)[id].level;
    }

    int base_level(int id) const
    {
        return (*this)[id].base_level;
    }

    /// The records as one vector, for the save files.
    std::vector<Ability>& records() noexcept
    {
        return _abilities;
    }

    const std::vector<Ability>& records() const noexcept
    {
        return _abilities;
    }

private:
    std::vector<Ability> _abilities;
};

} // namespace quarn
