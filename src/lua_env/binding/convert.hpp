#pragma once

// Conversions between C++ values and Lua values. `Convert<T>` tells, for a
// type, how to push a value, how to check a stack value strictly (overload
// choice) and how to read it leniently (every other argument). Any class
// type without its own specialization is a usertype.

#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "lua_env/binding/reference.hpp"

namespace quarn::lua
{

namespace detail
{
/// The texts of the layer's own errors, as scripts see them.
inline constexpr const char* no_match_text =
    "sol: no matching function call takes this number of arguments and the "
    "specified types";

/// Raised by the layer for Lua callers; the boundary passes its text on as
/// it is.
class ScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throw_no_match();
[[noreturn]] void throw_not_registered(const char* type_name);


template <class T>
void destroy_object(void* p) noexcept
{
    static_cast<T*>(p)->~T();
}

template <class T>
constexpr std::size_t object_offset() noexcept
{
    return (sizeof(UserdataHeader) + alignof(T) - 1) / alignof(T) *
        alignof(T);
}

/// Pushes a new userdata owning a `T` made from the arguments.
template <class T, class... A>
T* push_owned(lua_State* L, A&&... args)
{
    static_assert(
        alignof(T) <= alignof(lua_Number) || alignof(T) <= alignof(void*),
        "type too strictly aligned for a Lua userdata");
    void* mem = lua_newuserdata(L, object_offset<T>() + sizeof(T));
    auto* header = static_cast<UserdataHeader*>(mem);
    header->object = nullptr;
    header->destroy = nullptr;
    if (push_type_metatable(L, type_key<T>()) != LUA_TTABLE)
    {
        lua_pop(L, 2);
        throw_not_registered(typeid(T).name());
    }
    lua_setmetatable(L, -2);
    T* object = nullptr;
    try
    {
        object = ::new (static_cast<char*>(mem) + object_offset<T>())
            T(std::forward<A>(args)...);
    }
    catch (...)
    {
        lua_pop(L, 1);
        throw;
    }
    header->object = object;
    header->destroy = &destroy_object<T>;
    return object;
}

/// Pushes a userdata referring to `object` without owning it. When
/// `keepalive` is a stack index, that value is kept alive as long as the new
/// userdata (a member view keeps the record that holds it).
template <class T>
void push_ref(lua_State* L, T* object, int keepalive = 0)
{
    if (keepalive != 0)
        keepalive = lua_absindex(L, keepalive);
    auto* header = static_cast<UserdataHeader*>(
        lua_newuserdata(L, sizeof(UserdataHeader)));
    header->object = const_cast<std::remove_const_t<T>*>(object);
    header->destroy = nullptr;
    if (push_type_metatable(L, type_key<std::remove_const_t<T>>()) !=
        LUA_TTABLE)
    {
        lua_pop(L, 2);
        // Named through its pointer type: a reference needs no complete
        // type, and the code that holds one may not have it.
        throw_not_registered(typeid(T*).name());
    }
    lua_setmetatable(L, -2);
    if (keepalive != 0)
    {
        lua_pushvalue(L, keepalive);
        lua_setuservalue(L, -2);
    }
}

template <class T>
T* get_usertype(lua_State* L, int index) noexcept
{
    return static_cast<T*>(userdata_object(L, index, type_key<T>()));
}

template <class T>
struct UsertypeConvert
{
    static constexpr bool is_usertype = true;

    static void push(lua_State* L, const T& value)
    {
        push_owned<T>(L, value);
    }
    static void push(lua_State* L, T&& value)
    {
        push_owned<T>(L, std::move(value));
    }
    static bool check(lua_State* L, int index) noexcept
    {
        return get_usertype<T>(L, index) != nullptr;
    }
    /// A usertype argument must be a value of that usertype, whatever the
    /// call's policy.
    static T& get(lua_State* L, int index)
    {
        T* p = get_usertype<T>(L, index);
        if (!p)
            throw_no_match();
        return *p;
    }
};

inline std::string string_of(lua_State* L, int index)
{
    switch (lua_type(L, index))
    {
    case LUA_TSTRING:
    {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, index, &len);
        return std::string(s, len);
    }
    case LUA_TNUMBER:
    {
        // Convert a copy: converting in place would change the value seen
        // by the caller (and break a traversal with `next`).
        lua_pushvalue(L, index);
        std::size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        std::string result(s, len);
        lua_pop(L, 1);
        return result;
    }
    default: return std::string{};
    }
}
} // namespace detail


template <class T>
struct Convert : detail::UsertypeConvert<T>
{
};

template <class T>
inline constexpr bool is_usertype_v = requires
{
    Convert<T>::is_usertype;
};


template <>
struct Convert<bool>
{
    static void push(lua_State* L, bool v)
    {
        lua_pushboolean(L, v);
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_type(L, i) == LUA_TBOOLEAN;
    }
    static bool get(lua_State* L, int i) noexcept
    {
        return lua_toboolean(L, i) != 0;
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Convert<T>
{
    /// Unsigned values past the signed range wrap as Lua integers do.
    static void push(lua_State* L, T v)
    {
        lua_pushinteger(L, static_cast<lua_Integer>(v));
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_type(L, i) == LUA_TNUMBER;
    }
    static T get(lua_State* L, int i) noexcept
    {
        return detail::to_integer<T>(L, i);
    }
};

template <class T>
requires std::is_floating_point_v<T> struct Convert<T>
{
    static void push(lua_State* L, T v)
    {
        lua_pushnumber(L, static_cast<lua_Number>(v));
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_type(L, i) == LUA_TNUMBER;
    }
    static T get(lua_State* L, int i) noexcept
    {
        return static_cast<T>(lua_tonumberx(L, i, nullptr));
    }
};

template <class T>
requires std::is_enum_v<T> struct Convert<T>
{
    using U = std::underlying_type_t<T>;
    static void push(lua_State* L, T v)
    {
        Convert<U>::push(L, static_cast<U>(v));
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_type(L, i) == LUA_TNUMBER;
    }
    static T get(lua_State* L, int i) noexcept
    {
        return static_cast<T>(Convert<U>::get(L, i));
    }
};

template <>
struct Convert<StrictInteger>
{
    static void push(lua_State* L, StrictInteger v)
    {
        lua_pushinteger(L, v.value);
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_type(L, i) == LUA_TNUMBER;
    }
    static StrictInteger get(lua_State* L, int i) noexcept
    {
        return StrictInteger{detail::to_strict_integer<int>(L, i)};
    }
};

template <>
struct Convert<std::string>
{
    static void push(lua_State* L, const std::string& v)
    {
        lua_pushlstring(L, v.data(), v.size());
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_type(L, i) == LUA_TSTRING;
    }
    /// A string as its bytes, a number as its text, anything else "".
    static std::string get(lua_State* L, int i)
    {
        return detail::string_of(L, i);
    }
};

template <>
struct Convert<std::string_view>
{
    static void push(lua_State* L, std::string_view v)
    {
        lua_pushlstring(L, v.data(), v.size());
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_type(L, i) == LUA_TSTRING;
    }
    /// A view into the Lua string; a number is converted in its stack slot.
    static std::string_view get(lua_State* L, int i)
    {
        const int t = lua_type(L, i);
        if (t != LUA_TSTRING && t != LUA_TNUMBER)
            return std::string_view{};
        std::size_t len = 0;
        const char* s = lua_tolstring(L, i, &len);
        return std::string_view(s, len);
    }
};

template <>
struct Convert<const char*>
{
    static void push(lua_State* L, const char* v)
    {
        if (v)
            lua_pushstring(L, v);
        else
            lua_pushnil(L);
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_type(L, i) == LUA_TSTRING;
    }
    static const char* get(lua_State* L, int i)
    {
        const int t = lua_type(L, i);
        if (t != LUA_TSTRING && t != LUA_TNUMBER)
            return "";
        return lua_tolstring(L, i, nullptr);
    }
};

template <>
struct Convert<Nil>
{
    static void push(lua_State* L, Nil)
    {
        lua_pushnil(L);
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_isnoneornil(L, i);
    }
    static Nil get(lua_State*, int) noexcept
    {
        return Nil{};
    }
};

template <>
struct Convert<lua_CFunction>
{
    static void push(lua_State* L, lua_CFunction f)
    {
        lua_pushcfunction(L, f);
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_iscfunction(L, i) != 0;
    }
    static lua_CFunction get(lua_State* L, int i) noexcept
    {
        return lua_tocfunction(L, i);
    }
};

namespace detail
{
template <class R>
struct ReferenceConvert
{
    static void push(lua_State* L, const R& r)
    {
        r.push(L);
    }
    static R get(lua_State* L, int i)
    {
        return R{Reference{L, i}};
    }
};
} // namespace detail

template <>
struct Convert<Reference> : detail::ReferenceConvert<Reference>
{
    static bool check(lua_State*, int) noexcept
    {
        return true;
    }
    static Reference get(lua_State* L, int i)
    {
        return Reference{L, i};
    }
};

template <>
struct Convert<Object> : detail::ReferenceConvert<Object>
{
    static bool check(lua_State*, int) noexcept
    {
        return true;
    }
};

/// A table parameter accepts a table or a userdata in an overload check;
/// read leniently it refers to whatever value was given.
template <>
struct Convert<Table> : detail::ReferenceConvert<Table>
{
    static bool check(lua_State* L, int i) noexcept
    {
        const int t = lua_type(L, i);
        return t == LUA_TTABLE || t == LUA_TUSERDATA;
    }
};

template <>
struct Convert<Function> : detail::ReferenceConvert<Function>
{
    static bool check(lua_State* L, int i)
    {
        return detail::is_callable(L, i);
    }
};

template <>
struct Convert<ProtectedFunction> : detail::ReferenceConvert<ProtectedFunction>
{
    static bool check(lua_State* L, int i)
    {
        return detail::is_callable(L, i);
    }
};

/// An optional value: its kind is always checked; nil or a value of another
/// kind counts as absent.
template <class T>
struct Convert<std::optional<T>>
{
    static void push(lua_State* L, const std::optional<T>& v)
    {
        if (v)
            Convert<T>::push(L, *v);
        else
            lua_pushnil(L);
    }
    static void push(lua_State* L, std::optional<T>&& v)
    {
        if (v)
            Convert<T>::push(L, std::move(*v));
        else
            lua_pushnil(L);
    }
    static bool check(lua_State* L, int i)
    {
        return lua_isnoneornil(L, i) || Convert<T>::check(L, i);
    }
    static std::optional<T> get(lua_State* L, int i)
    {
        if (lua_isnoneornil(L, i) || !Convert<T>::check(L, i))
            return std::nullopt;
        return std::optional<T>{Convert<T>::get(L, i)};
    }
};

/// Pointers to usertypes: pushed as references to the object (nil for a
/// null pointer), read as the object or null for nil.
template <class T>
requires is_usertype_v<T> struct Convert<T*>
{
    static void push(lua_State* L, T* p)
    {
        if (p)
            detail::push_ref(L, p);
        else
            lua_pushnil(L);
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_isnoneornil(L, i) || detail::get_usertype<T>(L, i);
    }
    static T* get(lua_State* L, int i)
    {
        if (lua_isnoneornil(L, i))
            return nullptr;
        return &detail::UsertypeConvert<T>::get(L, i);
    }
};

template <class T>
requires is_usertype_v<T> struct Convert<const T*> : Convert<T*>
{
    static void push(lua_State* L, const T* p)
    {
        Convert<T*>::push(L, const_cast<T*>(p));
    }
};

template <class T>
struct Convert<std::reference_wrapper<T>>
{
    static void push(lua_State* L, std::reference_wrapper<T> r)
    {
        detail::push_ref(L, &r.get());
    }
};

/// A list: pushed as a new sequence table; read from a table's sequence
/// (indices 1 upward until the first nil, raw).
template <class T>
struct Convert<std::vector<T>>
{
    static void push(lua_State* L, const std::vector<T>& v)
    {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        lua_Integer n = 0;
        for (const auto& e : v)
        {
            Convert<T>::push(L, e);
            lua_rawseti(L, -2, ++n);
        }
    }
    static bool check(lua_State* L, int i) noexcept
    {
        return lua_type(L, i) == LUA_TTABLE;
    }
    static std::vector<T> get(lua_State* L, int i)
    {
        std::vector<T> result;
        if (lua_type(L, i) != LUA_TTABLE)
            return result;
        i = lua_absindex(L, i);
        for (lua_Integer n = 1;; ++n)
        {
            if (lua_rawgeti(L, i, n) == LUA_TNIL)
            {
                lua_pop(L, 1);
                break;
            }
            result.push_back(Convert<T>::get(L, -1));
            lua_pop(L, 1);
        }
        return result;
    }
};

} // namespace quarn::lua
