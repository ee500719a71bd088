#pragma once

// Enumeration values cross between the game and Lua as lower-case names
// ("fire", "blessed", "dungeon_castle"), never as numbers. One EnumMap per
// enumeration holds its names; the tables below are built before `main`
// and never change.
//
//     const auto element = LuaEnums::ElementTable.ensure_from_string("fire");
//     const auto& name = LuaEnums::ElementTable.convert_to_string(element);

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/enums.hpp"

namespace quarn::lua
{

namespace detail
{
/// Throws std::runtime_error "Enum value <name> for <enum> not found.".
[[noreturn]] void throw_enum_value_not_found(
    const std::string& name,
    const std::string& enum_name);

/// Logs "Enum value <name> for <enum> not found, using default" (warn,
/// "lua.enum").
void warn_enum_value_not_found(
    const std::string& name,
    const std::string& enum_name);

/// Throws std::runtime_error "Could not convert a value of type <enum>".
[[noreturn]] void throw_enum_value_without_name(const std::string& enum_name);
} // namespace detail



/// The Lua names of one enumeration (`T` an enumeration or plain int).
/// Names are matched exactly, byte for byte.
template <class T>
class EnumMap
{
public:
    /// `enum_name` is the name error texts show ("Color" for ColorIndex).
    /// A name given twice keeps its first value.
    EnumMap(std::string enum_name, std::initializer_list<std::pair<const char*, T>> values)
        : _enum_name(std::move(enum_name))
    {
        _values.reserve(values.size());
        for (const auto& [name, value] : values)
        {
            _values.emplace(name, value);
        }
    }

    /// The value of `name`; an unknown name throws std::runtime_error.
    T ensure_from_string(const std::string& name) const
    {
        const auto it = _values.find(name);
        if (it == _values.end())
        {
            detail::throw_enum_value_not_found(name, _enum_name);
        }
        return it->second;
    }

    /// The value of `name`; an unknown name logs a warning and gives
    /// `default_value`.
    T get_from_string(const std::string& name, T default_value) const
    {
        const auto it = _values.find(name);
        if (it == _values.end())
        {
            detail::warn_enum_value_not_found(name, _enum_name);
            return default_value;
        }
        return it->second;
    }

    /// The name of `value`; a value without a name throws
    /// std::runtime_error.
    const std::string& convert_to_string(T value) const
    {
        for (const auto& [name, stored] : _values)
        {
            if (stored == value)
            {
                return name;
            }
        }
        detail::throw_enum_value_without_name(_enum_name);
    }

    const std::string& enum_name() const noexcept
    {
        return _enum_name;
    }

    const std::unordered_map<std::string, T>& values() const noexcept
    {
        return _values;
    }

private:
    std::string _enum_name;
    std::unordered_map<std::string, T> _values;
};



namespace LuaEnums
{
extern const EnumMap<DamageSource> DamageSourceTable;
extern const EnumMap<ColorIndex> ColorIndexTable;
extern const EnumMap<CurseState> CurseStateTable;
extern const EnumMap<IdentifyState> IdentifyStateTable;
extern const EnumMap<StatusAilment> StatusAilmentTable;
extern const EnumMap<Element> ElementTable;
extern const EnumMap<TileKind> TileKindTable;
extern const EnumMap<Quality> QualityTable;
extern const EnumMap<BuffType> BuffTypeTable;
extern const EnumMap<MapType> MapTypeTable;
extern const EnumMap<int> MapEntranceTypeTable;
extern const EnumMap<int> MapTilesetTable;
extern const EnumMap<int> GenderTable;
extern const EnumMap<int> RelationshipTable;
extern const EnumMap<int> CharaFlagTable;
extern const EnumMap<int> TraitTypeTable;
extern const EnumMap<CharaFindLocation> CharaFindLocationTable;
extern const EnumMap<ItemFindLocation> ItemFindLocationTable;
extern const EnumMap<ControlAllyOperation> ControlAllyOperationTable;
extern const EnumMap<RandomTitleType> RandomTitleTypeTable;
extern const EnumMap<WishMatchType> WishMatchTypeTable;
extern const EnumMap<WishHook> WishHookTable;
} // namespace LuaEnums

} // namespace quarn::lua
