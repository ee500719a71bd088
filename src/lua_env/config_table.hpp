#pragma once

// Typed reading of one Lua definition table, as the converters of the typed
// databases read it:
//
//     const int level = data.optional_or<int>("level", 0);
//     const auto prefix = data.required<std::string>("locale_key_prefix");
//     const auto color = data.enum_or(
//         "color", lua::LuaEnums::ColorIndexTable, ColorIndex::none);
//
// A value counts as present only when it has the kind asked for: an `int`
// needs a Lua number, a `bool` true or false, a `std::string` a Lua string,
// a `Table` a table or userdata, a `ProtectedFunction` something callable,
// an `Object` anything but nil. Optional fields of the wrong kind are
// absent; only `required` (and an unknown enumeration name) fails, with a
// std::runtime_error naming the table and the field.

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "lua_env/data_id.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/enums.hpp"

namespace quarn::lua
{

class ConfigTable
{
public:
    /// Takes a reference of its own to `table`; `name` is shown in error
    /// messages (the entry's id for a definition).
    ConfigTable(Table table, std::string name);

    /// The field as T; throws std::runtime_error
    /// `<name>: Expected required field "<key>"` when it is absent.
    template <class T>
    T required(const std::string& key) const
    {
        auto value = read<T>(key);
        if (!value)
        {
            throw std::runtime_error{
                name + ": Expected required field \"" + key + "\""};
        }
        return std::move(*value);
    }

    template <class T>
    std::optional<T> optional(const std::string& key) const
    {
        return read<T>(key);
    }

    template <class T>
    T optional_or(const std::string& key, T default_value) const
    {
        auto value = read<T>(key);
        return value ? std::move(*value) : std::move(default_value);
    }

    /// The values of the field's table in traversal order (keys ignored),
    /// each converted without a check; empty when the field is absent.
    template <class T>
    std::vector<T> vector(const std::string& key) const;

    /// The pairs of the field's table, converted without a check; the first
    /// pair wins when two keys convert alike.
    template <class K, class V>
    std::unordered_map<K, V> unordered_map(const std::string& key) const;

    /// The value named by the field's text; `default_value` when absent. A
    /// name the table lacks throws the table's error.
    template <class E>
    E enum_or(const std::string& key, const EnumMap<E>& enum_table, E default_value) const
    {
        const auto text = read<std::string>(key);
        if (!text)
        {
            return default_value;
        }
        return enum_table.ensure_from_string(*text);
    }

    /// The field read by Lua's indexing and kept when it has T's kind.
    /// Defined for int, bool, std::string, Table, ProtectedFunction and
    /// Object.
    template <class T>
    std::optional<T> read(const std::string& key) const;

    Table table;
    std::string name;
};



// Conversions of values inside lists and maps, which are not checked.

/// An integer unchanged (its low 32 bits); any other value through Lua's
/// conversion to a number, rounded half away from zero; 0 when it does not
/// convert.
int to_int_unchecked(const Object& value);

/// A string unchanged, a number as Lua writes it, anything else "".
std::string to_string_unchecked(const Object& value);

} // namespace quarn::lua



namespace quarn::data
{

/// The field's list of tags as one text with every tag between slashes:
/// {"a", "b"} gives "/a/b/"; an absent field or an empty list gives "".
std::string convert_tags(const lua::ConfigTable& data, const std::string& field);

/// The field's table of entry ids to numbers; empty when absent.
std::unordered_map<InstanceId, int> convert_id_number_table(
    const lua::ConfigTable& data,
    const std::string& field);

} // namespace quarn::data
