#pragma once

// Low-level pieces shared by the whole binding layer: the state token that
// references use to know whether their state is still open, value types,
// number conversion rules and the layout of the layer's userdata.

#include <lua.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "lua_env/binding/error.hpp"

namespace quarn::lua
{

/// The kind of a Lua value, telling integers from floats.
enum class Type
{
    none,
    nil,
    boolean,
    light_userdata,
    integer,
    number,
    string,
    table,
    function,
    userdata,
    thread,
};

const char* type_name(Type type);


namespace detail
{

/// Sets the stack of `L` back to `top` slots when it goes out of scope, on
/// every path out of the code that pushed.
struct StackRestore
{
    lua_State* L;
    int top;
    StackRestore(lua_State* state, int stack_top)
        : L(state)
        , top(stack_top)
    {
    }
    StackRestore(const StackRestore&) = delete;
    StackRestore& operator=(const StackRestore&) = delete;
    ~StackRestore()
    {
        lua_settop(L, top);
    }
};

/// Shared by a state and every reference made in it. The state clears `L`
/// when it closes, so that references released later do nothing. Counted
/// without atomics: the scripting layer belongs to one thread.
struct StateToken
{
    lua_State* L; // the main thread, null once the state is closed
    long count = 1;

    // Memory of the state (counted by its allocator) and its limit; 0 is no
    // limit.
    std::size_t memory_used = 0;
    std::size_t memory_limit = 0;
    bool memory_refused = false; // the limit refused an allocation

    // The instruction budget of one call from C++ into Lua (0 is none),
    // counted by a count hook over every nested call until the outermost
    // one returns. A spent budget raises an error at every instruction
    // until then, so that no pcall inside can go on.
    long long instruction_budget = 0;
    long long instructions_used = 0;
    long long instructions_peak = 0; // the most one call used so far
    int call_depth = 0;
    bool budget_spent = false;
    // A registry reference to a table whose string fields `event` and
    // `handler` say what runs (named in the error of a spent budget).
    int running_ref = LUA_NOREF;

    void retain() noexcept
    {
        ++count;
    }

    void release() noexcept
    {
        if (--count == 0)
            delete this;
    }

    bool alive() const noexcept
    {
        return L != nullptr;
    }
};

/// The token of the state that `L` belongs to (kept in the extra space of
/// the main thread, which every coroutine inherits), or null for a state
/// that this layer did not create.
inline StateToken* token_of(lua_State* L) noexcept
{
    return *static_cast<StateToken**>(lua_getextraspace(L));
}

/// Instructions between two runs of the count hook.
inline constexpr int budget_hook_interval = 1000;

/// The count hook that spends the instruction budget.
void budget_hook(lua_State* L, lua_Debug* ar);

/// Held around every protected call from C++: the outermost one starts the
/// budget afresh, and ends a spent budget's every-instruction hook.
struct CallBudget
{
    StateToken* token;
    explicit CallBudget(lua_State* L) noexcept
        : token(token_of(L))
    {
        if (token && token->call_depth++ == 0)
        {
            token->instructions_used = 0;
            token->budget_spent = false;
            token->memory_refused = false;
        }
    }
    CallBudget(const CallBudget&) = delete;
    CallBudget& operator=(const CallBudget&) = delete;
    ~CallBudget()
    {
        if (token && token->call_depth == 1 && token->instructions_used > token->instructions_peak)
            token->instructions_peak = token->instructions_used;
        if (token && --token->call_depth == 0 && token->budget_spent)
        {
            token->budget_spent = false;
            if (token->L)
                lua_sethook(token->L, &budget_hook, LUA_MASKCOUNT, budget_hook_interval);
        }
    }
};

inline Type type_at(lua_State* L, int index) noexcept
{
    switch (lua_type(L, index))
    {
    case LUA_TNIL: return Type::nil;
    case LUA_TBOOLEAN: return Type::boolean;
    case LUA_TLIGHTUSERDATA: return Type::light_userdata;
    case LUA_TNUMBER:
        return lua_isinteger(L, index) ? Type::integer : Type::number;
    case LUA_TSTRING: return Type::string;
    case LUA_TTABLE: return Type::table;
    case LUA_TFUNCTION: return Type::function;
    case LUA_TUSERDATA: return Type::userdata;
    case LUA_TTHREAD: return Type::thread;
    default: return Type::none;
    }
}

/// True for a function, or for a table or userdata whose metatable has
/// `__call`. Never raises.
bool is_callable(lua_State* L, int index);


// Number conversions. Values that do not fit the target saturate; NaN
// becomes 0; a number with a fraction rounds half away from zero.

template <std::integral I>
I saturate(lua_Integer v) noexcept
{
    if constexpr (std::is_signed_v<I>)
    {
        if (v < static_cast<lua_Integer>(std::numeric_limits<I>::min()))
            return std::numeric_limits<I>::min();
        if constexpr (sizeof(I) < sizeof(lua_Integer))
        {
            if (v > static_cast<lua_Integer>(std::numeric_limits<I>::max()))
                return std::numeric_limits<I>::max();
        }
        return static_cast<I>(v);
    }
    else
    {
        if (v < 0)
            return 0;
        if constexpr (sizeof(I) < sizeof(lua_Integer))
        {
            if (v > static_cast<lua_Integer>(std::numeric_limits<I>::max()))
                return std::numeric_limits<I>::max();
        }
        return static_cast<I>(v);
    }
}

template <std::integral I>
I round_to(lua_Number d) noexcept
{
    if (std::isnan(d))
        return 0;
    d = std::round(d);
    // The limits as doubles: the maximum of a 64-bit type rounds up to 2^63,
    // so compare with >= to stay out of the undefined cast.
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<I>::max());
    if (d <= lo)
        return std::numeric_limits<I>::min();
    if (d >= hi)
        return std::numeric_limits<I>::max();
    return static_cast<I>(d);
}

/// The lenient integer conversion: an integer as it is, a number rounded,
/// a numeric string as its number, anything else 0.
template <std::integral I>
I to_integer(lua_State* L, int index) noexcept
{
    // Integers, floats with an integral value and integral numeric strings.
    int isint = 0;
    const lua_Integer i = lua_tointegerx(L, index, &isint);
    if (isint)
        return saturate<I>(i);
    int isnum = 0;
    const lua_Number d = lua_tonumberx(L, index, &isnum);
    if (!isnum)
        return 0;
    return round_to<I>(d);
}

/// The strict integer conversion: an integral number or numeric string
/// gives its value; a number with a fraction or any other value gives 0.
template <std::integral I>
I to_strict_integer(lua_State* L, int index) noexcept
{
    int isint = 0;
    const lua_Integer i = lua_tointegerx(L, index, &isint);
    return isint ? saturate<I>(i) : I{0};
}


/// The head of every userdata that holds a bound C++ object: a pointer to
/// the object, and the function that destroys it when Lua owns it (null for
/// an object that Lua only refers to).
struct UserdataHeader
{
    void* object;
    void (*destroy)(void*);
};

/// One registry key per C++ type: the address of this variable.
template <class T>
struct TypeKey
{
    static inline const char key = 0;
};

template <class T>
const void* type_key() noexcept
{
    return &TypeKey<T>::key;
}

/// Pushes the instance metatable registered for the type key; nil when the
/// type is not registered in this state.
inline int push_type_metatable(lua_State* L, const void* key)
{
    return lua_rawgetp(L, LUA_REGISTRYINDEX, key);
}

/// Pushes the metatable kept in the registry under `key`, made on first use
/// with `gc` as its only metamethod (the finaliser of the layer's boxes).
inline void push_finaliser_metatable(lua_State* L, const void* key, lua_CFunction gc)
{
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) != LUA_TTABLE)
    {
        lua_pop(L, 1);
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, gc);
        lua_setfield(L, -2, "__gc");
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, key);
    }
}

/// The object of a userdata whose metatable is the one registered for
/// `key`; null for any other value.
void* userdata_object(lua_State* L, int index, const void* key);

} // namespace detail
} // namespace quarn::lua
