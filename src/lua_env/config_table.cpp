#include "lua_env/config_table.hpp"

#include <cstdint>

namespace quarn::lua
{

namespace
{

/// The low 32 bits of an integer, as a signed number.
int low_32_bits(lua_Integer value) noexcept
{
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

/// A number rounded half away from zero and cut to its low 32 bits; NaN
/// gives 0, numbers beyond the 64-bit range are cut from its limits.
int rounded_32_bits(lua_Number value) noexcept
{
    return low_32_bits(detail::round_to<lua_Integer>(value));
}

/// The value at `index` as a checked int: only numbers count.
std::optional<int> checked_int_at(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TNUMBER)
    {
        return std::nullopt;
    }
    if (lua_isinteger(L, index))
    {
        return low_32_bits(lua_tointeger(L, index));
    }
    return rounded_32_bits(lua_tonumber(L, index));
}

int unchecked_int_at(lua_State* L, int index)
{
    if (lua_type(L, index) == LUA_TNUMBER && lua_isinteger(L, index))
    {
        return low_32_bits(lua_tointeger(L, index));
    }
    int isnum = 0;
    const lua_Number number = lua_tonumberx(L, index, &isnum);
    return isnum ? rounded_32_bits(number) : 0;
}

std::string unchecked_string_at(lua_State* L, int index)
{
    return Convert<std::string>::get(L, index);
}

/// Pushes the value of `ref` onto its state; gives the state, or null when
/// the reference is empty or its state closed.
lua_State* push_value(const Reference& ref)
{
    lua_State* L = ref.lua_state();
    if (!L)
    {
        return nullptr;
    }
    ref.push(L);
    return L;
}

/// The field `key` of the table, or nothing when the configured value is no
/// table or userdata (or its state closed).
std::optional<Object> field(const Table& table, const std::string& key)
{
    const Type type = table.valid() ? table.get_type() : Type::nil;
    if (type != Type::table && type != Type::userdata)
    {
        return std::nullopt;
    }
    return table.get<Object>(key);
}

/// Pushes the field `key` of the table (Lua's indexing, as `field` reads
/// it) and gives `read(L, index)` of it, with the stack restored after;
/// nothing when the configured value is no table or userdata (or its state
/// closed). The scalar fields are read so, straight off the stack, without a
/// registry reference of their own.
template <class T, class Read>
std::optional<T> read_on_stack(const Table& table, const std::string& key, Read&& read)
{
    if (!table.valid())
    {
        return std::nullopt;
    }
    lua_State* L = table.lua_state();
    const detail::StackRestore restore{L, lua_gettop(L)};
    table.push(L);
    const int type = lua_type(L, -1);
    if (type != LUA_TTABLE && type != LUA_TUSERDATA)
    {
        return std::nullopt;
    }
    lua_pushlstring(L, key.data(), key.size());
    detail::safe_gettable(L, -2);
    return read(L, lua_gettop(L));
}

/// Visits the pairs of a table value (a userdata has none to visit).
template <class F>
void for_each_pair(const Object& value, F&& f)
{
    lua_State* L = value.lua_state();
    if (!L)
    {
        return;
    }
    const detail::StackRestore restore{L, lua_gettop(L)};
    value.push(L);
    if (lua_type(L, -1) != LUA_TTABLE)
    {
        return;
    }
    const int t = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, t) != 0)
    {
        // Key at -2, value at -1; converters copy what they read, so the
        // key stays as `next` needs it.
        f(L, t + 1, t + 2);
        lua_pop(L, 1);
    }
}

} // namespace



ConfigTable::ConfigTable(Table table_, std::string name_)
    : table(std::move(table_))
    , name(std::move(name_))
{
}

template <>
std::optional<int> ConfigTable::read<int>(const std::string& key) const
{
    return read_on_stack<int>(table, key, [](lua_State* L, int index) { return checked_int_at(L, index); });
}

template <>
std::optional<bool> ConfigTable::read<bool>(const std::string& key) const
{
    return read_on_stack<bool>(table, key, [](lua_State* L, int index) -> std::optional<bool> {
        if (lua_type(L, index) != LUA_TBOOLEAN)
        {
            return std::nullopt;
        }
        return lua_toboolean(L, index) != 0;
    });
}

template <>
std::optional<std::string> ConfigTable::read<std::string>(const std::string& key) const
{
    return read_on_stack<std::string>(table, key, [](lua_State* L, int index) -> std::optional<std::string> {
        if (lua_type(L, index) != LUA_TSTRING)
        {
            return std::nullopt;
        }
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    });
}

template <>
std::optional<Table> ConfigTable::read<Table>(const std::string& key) const
{
    const auto value = field(table, key);
    if (!value)
    {
        return std::nullopt;
    }
    const Type type = value->get_type();
    if (type != Type::table && type != Type::userdata)
    {
        return std::nullopt;
    }
    return Table{*value};
}

template <>
std::optional<ProtectedFunction> ConfigTable::read<ProtectedFunction>(
    const std::string& key) const
{
    const auto value = field(table, key);
    if (!value || !value->is_callable())
    {
        return std::nullopt;
    }
    return ProtectedFunction{*value};
}

template <>
std::optional<Object> ConfigTable::read<Object>(const std::string& key) const
{
    const auto value = field(table, key);
    if (!value || value->get_type() == Type::nil)
    {
        return std::nullopt;
    }
    return value;
}



template <>
std::vector<int> ConfigTable::vector<int>(const std::string& key) const
{
    std::vector<int> result;
    if (const auto list = read<Table>(key))
    {
        for_each_pair(*list, [&](lua_State* L, int, int value) {
            result.push_back(unchecked_int_at(L, value));
        });
    }
    return result;
}

template <>
std::vector<std::string> ConfigTable::vector<std::string>(const std::string& key) const
{
    std::vector<std::string> result;
    if (const auto list = read<Table>(key))
    {
        for_each_pair(*list, [&](lua_State* L, int, int value) {
            result.push_back(unchecked_string_at(L, value));
        });
    }
    return result;
}

template <>
std::unordered_map<std::string, std::string>
ConfigTable::unordered_map<std::string, std::string>(const std::string& key) const
{
    std::unordered_map<std::string, std::string> result;
    if (const auto map = read<Table>(key))
    {
        for_each_pair(*map, [&](lua_State* L, int k, int v) {
            result.emplace(unchecked_string_at(L, k), unchecked_string_at(L, v));
        });
    }
    return result;
}

template <>
std::unordered_map<int, int> ConfigTable::unordered_map<int, int>(const std::string& key) const
{
    std::unordered_map<int, int> result;
    if (const auto map = read<Table>(key))
    {
        for_each_pair(*map, [&](lua_State* L, int k, int v) {
            result.emplace(unchecked_int_at(L, k), unchecked_int_at(L, v));
        });
    }
    return result;
}



int to_int_unchecked(const Object& value)
{
    lua_State* L = push_value(value);
    if (!L)
    {
        return 0;
    }
    const int result = unchecked_int_at(L, -1);
    lua_pop(L, 1);
    return result;
}

std::string to_string_unchecked(const Object& value)
{
    lua_State* L = push_value(value);
    if (!L)
    {
        return {};
    }
    std::string result = unchecked_string_at(L, -1);
    lua_pop(L, 1);
    return result;
}

} // namespace quarn::lua



namespace quarn::data
{

std::string convert_tags(const lua::ConfigTable& data, const std::string& field)
{
    std::string result;
    for (const auto& tag : data.vector<std::string>(field))
    {
        if (result.empty())
        {
            result += '/';
        }
        result += tag;
        result += '/';
    }
    return result;
}

std::unordered_map<InstanceId, int> convert_id_number_table(
    const lua::ConfigTable& data,
    const std::string& field)
{
    std::unordered_map<InstanceId, int> result;
    if (const auto map = data.read<lua::Table>(field))
    {
        lua::for_each_pair(*map, [&](lua_State* L, int k, int v) {
            result.emplace(
                InstanceId{lua::unchecked_string_at(L, k)},
                lua::unchecked_int_at(L, v));
        });
    }
    return result;
}

} // namespace quarn::data
