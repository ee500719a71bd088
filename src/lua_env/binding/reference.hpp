#pragma once

// Values of a Lua state held from C++: registry references (objects,
// tables, functions), the result of a protected call, and the two special
// parameter kinds of bound functions (the calling state and the trailing
// variadic arguments). Template members are defined in function.hpp.

#include <cstddef>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "lua_env/binding/core.hpp"

namespace quarn::lua
{

/// The nil value, for pushing and comparing.
struct Nil
{
};
inline constexpr Nil nil{};


/// A registry reference to one Lua value. Copying makes a new reference to
/// the same value, destroying releases it; both do nothing once the state
/// has been closed. An empty reference stands for nil.
class Reference
{
public:
    Reference() noexcept = default;

    /// Refers to the value at `index` of `L`'s stack (the stack is left as
    /// it was).
    Reference(lua_State* L, int index);

    /// Takes the value on top of `L`'s stack and pops it.
    static Reference pop_from(lua_State* L);

    Reference(const Reference& other);
    Reference(Reference&& other) noexcept;
    Reference& operator=(const Reference& other);
    Reference& operator=(Reference&& other) noexcept;
    ~Reference();

    /// Pushes the value onto `L` (a thread of the same state). Throws
    /// `Error` when the state is closed.
    void push(lua_State* L) const
    {
        if (_token && _ref != LUA_REFNIL && _ref != LUA_NOREF && _token->alive())
            lua_rawgeti(L, LUA_REGISTRYINDEX, _ref);
        else
            push_nil_or_throw(L);
    }

    /// Pushes the value onto the main thread of its state.
    void push() const
    {
        push(lua_state());
    }

    /// The main thread of the state, or null when empty or closed.
    lua_State* lua_state() const noexcept
    {
        return _token ? _token->L : nullptr;
    }

    /// True while the state that this reference belongs to is open.
    bool state_alive() const noexcept
    {
        return _token && _token->alive();
    }

    /// True when it refers to a value other than nil in an open state.
    bool valid() const noexcept
    {
        return state_alive() && _ref != LUA_REFNIL && _ref != LUA_NOREF;
    }

    explicit operator bool() const noexcept
    {
        return valid();
    }

    Type get_type() const;

    /// True for a function or a value whose metatable has `__call`.
    bool is_callable() const;

    /// For a string value: its bytes, embedded zeros included.
    std::optional<std::string> string_value() const;

    /// Lenient conversion of the value (the rules of bound arguments).
    template <class T>
    T as() const;

    /// Whether the value passes the strict check of `T`.
    template <class T>
    bool is() const;

    /// Raw equality of the two values.
    bool operator==(const Reference& other) const;

    /// The address Lua gives the value (`lua_topointer`): the same for two
    /// references to one table or function; null for other values.
    const void* pointer() const;

    void reset() noexcept;

protected:
    detail::StateToken* _token = nullptr;
    int _ref = LUA_NOREF;

private:
    void push_nil_or_throw(lua_State* L) const;
};


/// Any Lua value.
class Object : public Reference
{
public:
    using Reference::Reference;
    Object() noexcept = default;
    Object(Reference r) noexcept
        : Reference(std::move(r))
    {
    }
    static Object pop_from(lua_State* L)
    {
        return Object{Reference::pop_from(L)};
    }
};


/// A table (or any value indexed like one). Reads and writes that may run
/// metamethods go through a protected call; a failure throws `Error`.
class Table : public Reference
{
public:
    using Reference::Reference;
    Table() noexcept = default;
    explicit Table(Reference r) noexcept
        : Reference(std::move(r))
    {
    }
    static Table pop_from(lua_State* L)
    {
        return Table{Reference::pop_from(L)};
    }

    /// `t[key]`, `__index` honoured, converted leniently to `V`.
    template <class V = Object, class K>
    V get(const K& key) const;

    /// `t[key]` without metamethods.
    template <class V = Object, class K>
    V raw_get(const K& key) const;

    /// The value at the end of a chain of keys when every step before it is
    /// a table and the last value passes the check of `V`; else nothing.
    template <class V, class... K>
    std::optional<V> get_optional(const K&... keys) const;

    /// `t[key] = value`, `__newindex` honoured.
    template <class K, class V>
    void set(const K& key, V&& value) const;

    template <class K, class V>
    void raw_set(const K& key, V&& value) const;

    /// Binds a C++ callable or overload set under `key` (recorded in the
    /// catalogue with the line that binds it, when that is on).
    template <class K, class F>
    void set_function(
        const K& key,
        F&& f,
        std::source_location where = std::source_location::current()) const;

    /// Creates an empty table under `key` and returns it.
    template <class K>
    Table create_named(const K& key) const;

    /// The metatable, if any.
    std::optional<Table> metatable() const;
    void set_metatable(const Table& mt) const;
    void clear_metatable() const;

    /// The length operator, `__len` honoured.
    std::size_t length() const;

    /// The raw length of the array part (the border).
    std::size_t raw_length() const;

    /// Calls `f(Object key, Object value)` for every entry, without
    /// metamethods, in the order of `next`.
    template <class F>
    void for_each(F&& f) const;
};


/// A callable value called without protection from the caller's point of
/// view: the call is protected, and a failure throws `Error` carrying the
/// Lua error text (and the error value, which travels back into Lua
/// unchanged when the exception crosses a binding boundary).
class Function : public Reference
{
public:
    using Reference::Reference;
    Function() noexcept = default;
    explicit Function(Reference r) noexcept
        : Reference(std::move(r))
    {
    }

    /// Calls with the arguments; gives the result object, or the first
    /// result converted leniently when `R` is another type.
    template <class R = Result, class... A>
    R call(A&&... args) const;
};


/// A callable value called in protected mode: the call never throws for a
/// Lua error, the result tells the status.
class ProtectedFunction : public Reference
{
public:
    using Reference::Reference;
    ProtectedFunction() noexcept = default;
    explicit ProtectedFunction(Reference r) noexcept
        : Reference(std::move(r))
    {
    }

    template <class... A>
    Result call(A&&... args) const;

    template <class... A>
    Result operator()(A&&... args) const;
};


/// The outcome of a protected call: its status and the values it returned
/// (or the error value), kept on the stack of the state until the result is
/// destroyed. Results are destroyed in the reverse order of their creation.
class Result
{
public:
    Result(lua_State* L, int base, int count, CallStatus status) noexcept
        : _L(L)
        , _base(base)
        , _count(count)
        , _status(status)
    {
    }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result(Result&& other) noexcept;
    Result& operator=(Result&& other) noexcept;
    ~Result()
    {
        if (_count > 0 && _L)
        {
            if (lua_gettop(_L) == _base + _count - 1)
                lua_settop(_L, _base - 1);
            else
                pop_values();
        }
    }

    bool valid() const noexcept
    {
        return _status == CallStatus::ok;
    }
    CallStatus status() const noexcept
    {
        return _status;
    }

    /// Number of returned values (1, the error value, for a failed call).
    int return_count() const noexcept
    {
        return _count;
    }

    /// The error text of a failed call ("" for a successful one).
    std::string error() const;

    Type type(int i = 0) const;

    /// Returned value `i` converted leniently (missing values read as nil).
    template <class T>
    T get(int i = 0) const;

    /// Returned value `i` when it passes the check of `T`, else nothing.
    template <class T>
    std::optional<T> get_if(int i = 0) const;

    /// Stack index of returned value `i`.
    int stack_index(int i) const noexcept
    {
        return _base + i;
    }
    lua_State* lua_state() const noexcept
    {
        return _L;
    }

    /// Keeps the values on the stack: the result no longer pops them.
    void release() noexcept
    {
        _count = 0;
    }

private:
    void pop_values() noexcept;

    lua_State* _L;
    int _base;
    int _count;
    CallStatus _status;
};


/// Parameter kind: the Lua state (thread) of the call. Takes no argument.
struct ThisState
{
    lua_State* L;
    operator lua_State*() const noexcept
    {
        return L;
    }
};


/// Parameter kind: every remaining argument of the call.
class VariadicArgs
{
public:
    VariadicArgs(lua_State* L, int start, int count) noexcept
        : _L(L)
        , _start(start)
        , _count(count < 0 ? 0 : count)
    {
    }

    int size() const noexcept
    {
        return _count;
    }
    bool empty() const noexcept
    {
        return _count == 0;
    }
    lua_State* lua_state() const noexcept
    {
        return _L;
    }
    int stack_index(int i) const noexcept
    {
        return _start + i;
    }
    Type type(int i) const noexcept
    {
        return i < _count ? detail::type_at(_L, _start + i) : Type::none;
    }

    template <class T>
    T get(int i) const;

    Object operator[](int i) const
    {
        if (i < 0 || i >= _count)
            return Object{};
        return Object{_L, _start + i};
    }

private:
    lua_State* _L;
    int _start;
    int _count;
};


/// Parameter kind: an integer read with the strict conversion (an integral
/// number or numeric string gives its value, anything else 0).
struct StrictInteger
{
    int value = 0;
    operator int() const noexcept
    {
        return value;
    }
};


namespace detail
{
/// `t[key]` for the table at `t` and the key on top, which it replaces by the
/// value; metamethods run under protection. Throws `Error` on failure.
void safe_gettable(lua_State* L, int t);

/// `t[key] = value` for the key and the value on top (both popped).
void safe_settable(lua_State* L, int t);

/// Builds the `Error` of a failed call whose error value is on top of `L`,
/// and pops the value.
Error pop_call_error(lua_State* L, CallStatus status, bool with_status_name);

/// `lua_pcall` of the function below the `nargs` arguments on top of `L`,
/// whose error text, when it carries no position and was raised while a
/// Lua file ran (a C++ function called from a mod's file, say), begins with
/// the file and line of the innermost Lua code ("mod/x-1.0.0/init.lua:12:"),
/// as Lua's own errors do. Text run from a string keeps its text.
int pcall_with_position(lua_State* L, int nargs, int nresults);

/// The folder of the program's own Lua scripts (the kernel, whose read-only
/// views wrap the game's functions): `pcall_with_position` names the mod's
/// code that called through them rather than the script.
void set_library_source(lua_State* L, const std::string& folder);

inline CallStatus status_from_code(int code) noexcept
{
    static_assert(LUA_OK == 0 && LUA_YIELD == 1 && LUA_ERRRUN == 2 &&
        LUA_ERRSYNTAX == 3 && LUA_ERRMEM == 4 && LUA_ERRGCMM == 5 &&
        LUA_ERRERR == 6);
    return code >= 0 && code <= 7 ? static_cast<CallStatus>(code) : CallStatus::runtime;
}

/// Text of the error value at `index` (a string, a number, or a note on the
/// value's kind).
std::string error_text_at(lua_State* L, int index);
} // namespace detail

} // namespace quarn::lua
