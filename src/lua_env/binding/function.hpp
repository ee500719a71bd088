#pragma once

// C++ callables as Lua closures. Every closure runs its C++ code inside a
// boundary that turns any C++ exception into a Lua error carrying its text
// (the Lua error itself, when the Lua library is built as C++, is let
// through). The call policies decide how arguments are matched:
//
// - a plain callable reads its arguments by position with no check of their
//   number or kinds (missing ones read as nil);
// - an overload set of one member checks the argument count only;
// - an overload set of several members picks the first member, in
//   registration order, whose count and argument kinds match.
//
// Usertype arguments are always checked. A failed match raises the layer's
// no-matching-call error.

#include <array>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "lua_env/binding/catalogue.hpp"
#include "lua_env/binding/convert.hpp"

namespace quarn::lua
{

enum class CallPolicy
{
    unchecked,
    count,
    strict,
};

template <class... F>
struct OverloadSet
{
    std::tuple<F...> functions;
};

/// Binds several callables under one name (or one callable whose argument
/// count is checked).
template <class... F>
OverloadSet<std::decay_t<F>...> overload(F&&... f)
{
    return OverloadSet<std::decay_t<F>...>{
        std::tuple<std::decay_t<F>...>{std::forward<F>(f)...}};
}


namespace detail
{

/// Turns the current exception into the Lua error value pushed on `L`; lets
/// Lua's own error (the C++ build's unwinding) pass by rethrowing it. Call
/// only from inside a catch block.
void push_current_exception(lua_State* L);

/// The boundary of every C function of the layer: runs `body()` and gives
/// its result count; a C++ exception becomes the Lua error carrying its
/// text.
template <class Body>
[[gnu::always_inline]] inline int guarded_call(lua_State* L, Body&& body)
{
    try
    {
        return body();
    }
    catch (...)
    {
        push_current_exception(L);
    }
    // No C++ object of this frame is alive here (the body is a reference),
    // so the error may leave by longjmp as well as by unwinding.
    return lua_error(L);
}

template <class... A>
struct TypeList
{
    static constexpr std::size_t size = sizeof...(A);
};

template <class M>
struct CallOperatorTraits;

#define QUARN_LUA_CALL_OPERATOR_TRAITS(QUALIFIERS) \
    template <class R, class C, class... A> \
    struct CallOperatorTraits<R (C::*)(A...) QUALIFIERS> \
    { \
        using Ret = R; \
        using Args = TypeList<A...>; \
    };
QUARN_LUA_CALL_OPERATOR_TRAITS()
QUARN_LUA_CALL_OPERATOR_TRAITS(const)
QUARN_LUA_CALL_OPERATOR_TRAITS(noexcept)
QUARN_LUA_CALL_OPERATOR_TRAITS(const noexcept)
#undef QUARN_LUA_CALL_OPERATOR_TRAITS

template <class F>
struct FunctionTraits : CallOperatorTraits<decltype(&F::operator())>
{
};

template <class R, class... A>
struct FunctionTraits<R (*)(A...)>
{
    using Ret = R;
    using Args = TypeList<A...>;
};

template <class R, class... A>
struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)>
{
};

#define QUARN_LUA_MEMBER_TRAITS(QUALIFIERS, SELF) \
    template <class R, class C, class... A> \
    struct FunctionTraits<R (C::*)(A...) QUALIFIERS> \
    { \
        using Ret = R; \
        using Args = TypeList<SELF, A...>; \
    };
QUARN_LUA_MEMBER_TRAITS(, C&)
QUARN_LUA_MEMBER_TRAITS(const, const C&)
QUARN_LUA_MEMBER_TRAITS(noexcept, C&)
QUARN_LUA_MEMBER_TRAITS(const noexcept, const C&)
#undef QUARN_LUA_MEMBER_TRAITS


template <class A>
using Bare = std::remove_cvref_t<A>;

template <class A>
inline constexpr bool is_this_state_v = std::is_same_v<Bare<A>, ThisState>;

template <class A>
inline constexpr bool is_variadic_v = std::is_same_v<Bare<A>, VariadicArgs>;

/// How many Lua arguments a parameter takes (the calling state none).
template <class A>
inline constexpr int lua_width_v = is_this_state_v<A> || is_variadic_v<A> ? 0 : 1;

template <class List>
struct Signature;

template <class... A>
struct Signature<TypeList<A...>>
{
    static constexpr int fixed = (0 + ... + lua_width_v<A>);
    static constexpr bool variadic = (false || ... || is_variadic_v<A>);

    /// Stack offset (from the first argument) of each parameter.
    static constexpr std::array<int, sizeof...(A)> offsets()
    {
        std::array<int, sizeof...(A)> result{};
        constexpr std::array<int, sizeof...(A)> widths{lua_width_v<A>...};
        int position = 0;
        for (std::size_t i = 0; i < sizeof...(A); ++i)
        {
            result[i] = position;
            position += widths[i];
        }
        return result;
    }
};

template <class A>
decltype(auto) get_arg(lua_State* L, int index)
{
    if constexpr (is_this_state_v<A>)
        return ThisState{L};
    else if constexpr (is_variadic_v<A>)
        return VariadicArgs{L, index, lua_gettop(L) - index + 1};
    else
        return Convert<Bare<A>>::get(L, index);
}

template <class A>
bool check_arg(lua_State* L, int index)
{
    if constexpr (is_this_state_v<A> || is_variadic_v<A>)
        return true;
    else
        return Convert<Bare<A>>::check(L, index);
}

template <class A>
using Stored = decltype(get_arg<A>(nullptr, 0));

template <class T>
struct IsTuple : std::false_type
{
};
template <class... T>
struct IsTuple<std::tuple<T...>> : std::true_type
{
};
template <class A, class B>
struct IsTuple<std::pair<A, B>> : std::true_type
{
};

template <class T>
inline constexpr bool is_overload_set_v = false;
template <class... F>
inline constexpr bool is_overload_set_v<OverloadSet<F...>> = true;

template <class T>
concept FunctionObject = std::is_class_v<T> && requires
{
    &T::operator();
};

/// What `push_value` binds as a closure rather than converts.
template <class T>
inline constexpr bool is_bindable_v = is_overload_set_v<T> ||
    (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>> &&
     !std::is_same_v<T, lua_CFunction>) ||
    FunctionObject<T>;


// ---- What the catalogue says of a bound value (lua_env/binding/catalogue.hpp)

template <class T>
struct IsOptional : std::false_type
{
};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type
{
};

template <class T>
struct IsVector : std::false_type
{
};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type
{
};

template <class T>
struct IsReferenceWrapper : std::false_type
{
};
template <class T>
struct IsReferenceWrapper<std::reference_wrapper<T>> : std::true_type
{
};

template <class T>
std::string usertype_kind()
{
    auto name = catalogue::usertype_name(type_key<std::remove_const_t<T>>());
    return name.empty() ? std::string{"userdata"} : name;
}

/// The Lua kind of a value of `T` as the catalogue names it.
template <class T>
std::string lua_kind()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return "boolean";
    else if constexpr (std::is_same_v<U, StrictInteger> || std::is_enum_v<U> || std::is_integral_v<U>)
        return "integer";
    else if constexpr (std::is_floating_point_v<U>)
        return "number";
    else if constexpr (
        std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
        std::is_same_v<U, const char*> || std::is_same_v<U, char*> || std::is_array_v<U>)
        return "string";
    else if constexpr (std::is_same_v<U, Table>)
        return "table";
    else if constexpr (
        std::is_same_v<U, Function> || std::is_same_v<U, ProtectedFunction> ||
        std::is_same_v<U, lua_CFunction> || is_bindable_v<U>)
        return "function";
    else if constexpr (std::is_same_v<U, Nil>)
        return "nil";
    else if constexpr (IsOptional<U>::value)
        return lua_kind<typename U::value_type>() + "|nil";
    else if constexpr (IsVector<U>::value)
        return "{" + lua_kind<typename U::value_type>() + "}";
    else if constexpr (IsReferenceWrapper<U>::value)
        return usertype_kind<typename U::type>();
    else if constexpr (std::is_pointer_v<U> && is_usertype_v<std::remove_cv_t<std::remove_pointer_t<U>>>)
        return usertype_kind<std::remove_pointer_t<U>>() + "|nil";
    else if constexpr (is_usertype_v<U>)
        return usertype_kind<U>();
    else
        return "any";
}

template <class A>
void add_argument_kind(std::vector<std::string>& out)
{
    if constexpr (is_this_state_v<A>)
        return;
    else if constexpr (is_variadic_v<A>)
        out.emplace_back("...");
    else
        out.push_back(lua_kind<A>());
}

template <class Tuple, std::size_t... I>
std::vector<std::string> tuple_kinds(std::index_sequence<I...>)
{
    return {lua_kind<std::tuple_element_t<I, Tuple>>()...};
}

template <class R>
std::vector<std::string> result_kinds()
{
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_void_v<U>)
        return {};
    else if constexpr (IsTuple<U>::value)
        return tuple_kinds<U>(std::make_index_sequence<std::tuple_size_v<U>>{});
    else
        return {lua_kind<U>()};
}

/// Whether the parameter is the object a method is called on.
template <class Self, class A>
inline constexpr bool is_self_v = !std::is_void_v<Self> &&
    (std::is_same_v<Bare<A>, Self> || std::is_same_v<Bare<A>, Self*> ||
     std::is_same_v<Bare<A>, const Self*>);

template <class Self, class First, class... Rest>
void add_method_arguments(std::vector<std::string>& out, TypeList<First, Rest...>)
{
    if constexpr (!is_self_v<Self, First>)
        add_argument_kind<First>(out);
    (add_argument_kind<Rest>(out), ...);
}

template <class Self>
void add_method_arguments(std::vector<std::string>&, TypeList<>)
{
}

/// The signature of one callable; a method's object (`Self`) is left out.
template <class F, class Self>
catalogue::Signature describe_callable()
{
    using Traits = FunctionTraits<F>;
    catalogue::Signature signature;
    add_method_arguments<Self>(signature.arguments, typename Traits::Args{});
    signature.results = result_kinds<typename Traits::Ret>();
    return signature;
}

template <class Self, class... F>
std::vector<catalogue::Describe> describe_members(TypeList<F...>)
{
    return {&describe_callable<F, Self>...};
}

/// One signature per way of calling `F` (each member of an overload set).
template <class F, class Self = void>
std::vector<catalogue::Describe> describe_bound()
{
    using C = std::decay_t<F>;
    if constexpr (std::is_same_v<C, lua_CFunction>)
        return {};
    else if constexpr (is_overload_set_v<C>)
        return []<class... M>(std::tuple<M...>*) {
            return describe_members<Self>(TypeList<M...>{});
        }(static_cast<decltype(C::functions)*>(nullptr));
    else
        return {&describe_callable<C, Self>};
}

template <class R>
catalogue::Signature describe_value()
{
    return catalogue::Signature{{}, result_kinds<R>()};
}

/// Records a registration when the catalogue is on.
void record_in_catalogue(
    const void* owner,
    std::string_view name,
    catalogue::Kind kind,
    std::vector<catalogue::Describe> signatures,
    const std::source_location& where,
    bool writable = false,
    bool readable = true);


template <class F>
void push_function(lua_State* L, F&& f);

/// Pushes any C++ value: callables become closures, string literals
/// strings, everything else goes through `Convert`.
template <class T>
void push_value(lua_State* L, T&& value)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (is_bindable_v<U>)
        push_function(L, std::forward<T>(value));
    else if constexpr (std::is_array_v<U>)
        Convert<const char*>::push(L, value);
    else
        Convert<U>::push(L, std::forward<T>(value));
}

/// Pushes what a bound function returned; gives the number of results.
template <class R, class V>
int push_return(lua_State* L, V&& value)
{
    using U = std::remove_cvref_t<R>;
    if constexpr (IsTuple<U>::value)
    {
        std::apply(
            [L](auto&&... e) { (push_value(L, std::forward<decltype(e)>(e)), ...); },
            std::forward<V>(value));
        return static_cast<int>(std::tuple_size_v<U>);
    }
    else if constexpr (
        std::is_lvalue_reference_v<R> && is_usertype_v<U> &&
        !is_bindable_v<U>)
    {
        push_ref(L, &value);
        return 1;
    }
    else
    {
        push_value(L, std::forward<V>(value));
        return 1;
    }
}

template <class F, class... A, std::size_t... I>
int invoke_with(
    lua_State* L,
    F& f,
    [[maybe_unused]] int base,
    TypeList<A...>,
    std::index_sequence<I...>)
{
    using Ret = typename FunctionTraits<F>::Ret;
    [[maybe_unused]] constexpr auto offsets = Signature<TypeList<A...>>::offsets();
    std::tuple<Stored<A>...> args{get_arg<A>(L, base + offsets[I])...};
    if constexpr (std::is_void_v<Ret>)
    {
        std::invoke(f, std::get<I>(std::move(args))...);
        return 0;
    }
    else
    {
        return push_return<Ret>(
            L, std::invoke(f, std::get<I>(std::move(args))...));
    }
}

template <class F>
int invoke(lua_State* L, F& f, int base)
{
    using Args = typename FunctionTraits<F>::Args;
    using Sig = Signature<Args>;
    if constexpr (Sig::fixed > LUA_MINSTACK - 4)
        luaL_checkstack(L, Sig::fixed + 4, "too many arguments");
    return invoke_with(
        L, f, base, Args{}, std::make_index_sequence<Args::size>{});
}

template <class F>
bool count_matches(int nargs)
{
    using Sig = Signature<typename FunctionTraits<F>::Args>;
    return Sig::variadic ? nargs >= Sig::fixed : nargs == Sig::fixed;
}

template <class... A, std::size_t... I>
bool check_all(
    [[maybe_unused]] lua_State* L,
    [[maybe_unused]] int base,
    TypeList<A...>,
    std::index_sequence<I...>)
{
    [[maybe_unused]] constexpr auto offsets = Signature<TypeList<A...>>::offsets();
    return (true && ... && check_arg<A>(L, base + offsets[I]));
}

template <class F>
bool arguments_match(lua_State* L, int base, int nargs)
{
    using Args = typename FunctionTraits<F>::Args;
    return count_matches<F>(nargs) &&
        check_all(L, base, Args{}, std::make_index_sequence<Args::size>{});
}

/// Calls `f` with the arguments from stack index `base` on.
template <CallPolicy P, class F>
int dispatch(lua_State* L, F& f, int base)
{
    if constexpr (is_overload_set_v<F>)
    {
        constexpr std::size_t n = std::tuple_size_v<decltype(f.functions)>;
        const int nargs = lua_gettop(L) - base + 1;
        if constexpr (n == 1 && P != CallPolicy::strict)
        {
            auto& only = std::get<0>(f.functions);
            if (!count_matches<std::remove_cvref_t<decltype(only)>>(nargs))
                throw_no_match();
            return invoke(L, only, base);
        }
        else
        {
            int results = -1;
            std::apply(
                [&](auto&... member) {
                    (void)((results < 0 &&
                            arguments_match<std::remove_cvref_t<decltype(member)>>(
                                L, base, nargs) &&
                            ((results = invoke(L, member, base)), true)) ||
                           ...);
                },
                f.functions);
            if (results < 0)
                throw_no_match();
            return results;
        }
    }
    else
    {
        if constexpr (P == CallPolicy::strict)
        {
            if (!arguments_match<F>(L, base, lua_gettop(L) - base + 1))
                throw_no_match();
        }
        else if constexpr (P == CallPolicy::count)
        {
            if (!count_matches<F>(lua_gettop(L) - base + 1))
                throw_no_match();
        }
        return invoke(L, f, base);
    }
}

template <class C>
int box_gc(lua_State* L) noexcept
{
    static_cast<C*>(lua_touserdata(L, 1))->~C();
    return 0;
}

/// Pushes a userdata holding the callable (with a finaliser when it has a
/// destructor to run).
template <class C, class F>
C* push_box(lua_State* L, F&& f)
{
    void* mem = lua_newuserdata(L, sizeof(C));
    C* box = ::new (mem) C(std::forward<F>(f));
    if constexpr (!std::is_trivially_destructible_v<C>)
    {
        push_finaliser_metatable(L, type_key<C>(), &box_gc<C>);
        lua_setmetatable(L, -2);
    }
    return box;
}

template <class C, CallPolicy P>
int closure_entry(lua_State* L)
{
    return guarded_call(L, [L] {
        C& callable = *static_cast<C*>(lua_touserdata(L, lua_upvalueindex(1)));
        return dispatch<P>(L, callable, 1);
    });
}

template <class F>
void push_function(lua_State* L, F&& f)
{
    using C = std::decay_t<F>;
    if constexpr (std::is_same_v<C, lua_CFunction>)
    {
        lua_pushcfunction(L, f);
    }
    else
    {
        constexpr CallPolicy policy =
            is_overload_set_v<C> ? CallPolicy::count : CallPolicy::unchecked;
        push_box<C>(L, std::forward<F>(f));
        lua_pushcclosure(L, &closure_entry<C, policy>, 1);
    }
}

/// Pushes the function and the arguments onto `L` for a call and gives the
/// stack top from before; the stack is left as it was when pushing throws.
template <class... A>
[[gnu::always_inline]] inline int push_call(lua_State* L, const Reference& fn, A&&... args)
{
    const int top = lua_gettop(L);
    // Every frame has LUA_MINSTACK free slots above its first value; grow
    // the stack only past them.
    constexpr int needed = static_cast<int>(sizeof...(A)) + 1;
    if (top + needed > LUA_MINSTACK && !lua_checkstack(L, needed))
        throw Error("Lua stack overflow");
    try
    {
        fn.push(L);
        (push_value(L, std::forward<A>(args)), ...);
    }
    catch (...)
    {
        lua_settop(L, top);
        throw;
    }
    return top;
}

/// Pushes the function and the arguments, makes the protected call and
/// gives its result.
template <class... A>
Result protected_call(const Reference& fn, A&&... args)
{
    lua_State* L = fn.lua_state();
    if (!L)
        throw Error("call into a closed Lua state");
    const int top = push_call(L, fn, std::forward<A>(args)...);
    CallBudget budget{L};
    const int code = pcall_with_position(L, static_cast<int>(sizeof...(A)), LUA_MULTRET);
    return Result{L, top + 1, lua_gettop(L) - top, status_from_code(code)};
}

} // namespace detail


// Template members of the reference types.

template <class T>
T Reference::as() const
{
    lua_State* L = lua_state();
    if (!L)
        throw Error("use of a value of a closed Lua state");
    const int top = lua_gettop(L);
    push(L);
    // The result (a copy, for a usertype read by value) is made before the
    // value is popped.
    detail::StackRestore restore{L, top};
    return Convert<T>::get(L, -1);
}

template <class T>
bool Reference::is() const
{
    lua_State* L = lua_state();
    if (!L)
        return false;
    push(L);
    const bool result = Convert<T>::check(L, -1);
    lua_pop(L, 1);
    return result;
}

template <class V, class K>
V Table::get(const K& key) const
{
    lua_State* L = lua_state();
    if (!L)
        throw Error("use of a table of a closed Lua state");
    const int top = lua_gettop(L);
    detail::StackRestore restore{L, top};
    push(L);
    detail::push_value(L, key);
    detail::safe_gettable(L, -2);
    if constexpr (std::is_same_v<V, Object>)
        return Object{L, -1};
    else
        return V(Convert<V>::get(L, -1));
}

template <class V, class K>
V Table::raw_get(const K& key) const
{
    lua_State* L = lua_state();
    if (!L)
        throw Error("use of a table of a closed Lua state");
    detail::StackRestore restore{L, lua_gettop(L)};
    push(L);
    if (lua_type(L, -1) != LUA_TTABLE)
        throw Error("raw access to a value that is not a table");
    detail::push_value(L, key);
    lua_rawget(L, -2);
    return V(Convert<V>::get(L, -1));
}

template <class V, class... K>
std::optional<V> Table::get_optional(const K&... keys) const
{
    lua_State* L = lua_state();
    if (!L)
        return std::nullopt;
    const int top = lua_gettop(L);
    detail::StackRestore restore{L, top};
    push(L);
    bool ok = true;
    auto step = [&](const auto& key) {
        if (!ok)
            return;
        if (lua_type(L, -1) != LUA_TTABLE)
        {
            ok = false;
            return;
        }
        detail::push_value(L, key);
        detail::safe_gettable(L, -2);
        lua_remove(L, -2);
    };
    (step(keys), ...);
    if (!ok || !Convert<V>::check(L, -1))
        return std::nullopt;
    return std::optional<V>{V(Convert<V>::get(L, -1))};
}

template <class K, class V>
void Table::set(const K& key, V&& value) const
{
    lua_State* L = lua_state();
    if (!L)
        throw Error("use of a table of a closed Lua state");
    const int top = lua_gettop(L);
    detail::StackRestore restore{L, top};
    push(L);
    detail::push_value(L, key);
    detail::push_value(L, std::forward<V>(value));
    detail::safe_settable(L, top + 1);
}

template <class K, class V>
void Table::raw_set(const K& key, V&& value) const
{
    lua_State* L = lua_state();
    if (!L)
        throw Error("use of a table of a closed Lua state");
    detail::StackRestore restore{L, lua_gettop(L)};
    push(L);
    if (lua_type(L, -1) != LUA_TTABLE)
        throw Error("raw access to a value that is not a table");
    detail::push_value(L, key);
    detail::push_value(L, std::forward<V>(value));
    lua_rawset(L, -3);
}

template <class K, class F>
void Table::set_function(const K& key, F&& f, std::source_location where) const
{
    static_assert(detail::is_bindable_v<std::remove_cvref_t<F>>);
    if constexpr (std::is_convertible_v<const K&, std::string_view>)
    {
        if (catalogue::enabled())
        {
            detail::record_in_catalogue(
                pointer(), key, catalogue::Kind::function, detail::describe_bound<F>(), where);
        }
    }
    set(key, std::forward<F>(f));
}

template <class K>
Table Table::create_named(const K& key) const
{
    lua_State* L = lua_state();
    if (!L)
        throw Error("use of a table of a closed Lua state");
    lua_newtable(L);
    Table t = Table::pop_from(L);
    set(key, t);
    return t;
}

template <class F>
void Table::for_each(F&& f) const
{
    lua_State* L = lua_state();
    if (!L)
        throw Error("use of a table of a closed Lua state");
    detail::StackRestore restore{L, lua_gettop(L)};
    push(L);
    if (lua_type(L, -1) != LUA_TTABLE)
        return;
    const int t = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, t) != 0)
    {
        Object key{L, -2};
        Object value{L, -1};
        lua_pop(L, 1);
        f(std::move(key), std::move(value));
    }
}

template <class R, class... A>
R Function::call(A&&... args) const
{
    if constexpr (!std::is_same_v<R, Result> && !std::is_void_v<R> && !std::is_reference_v<decltype(Convert<R>::get(nullptr, 0))>)
    {
        // One result wanted: read it and restore the stack, with no result
        // object in between.
        lua_State* L = lua_state();
        if (!L)
            throw Error("call into a closed Lua state");
        const int top = detail::push_call(L, *this, std::forward<A>(args)...);
        detail::CallBudget budget{L};
        const int code = detail::pcall_with_position(L, static_cast<int>(sizeof...(A)), 1);
        if (code != LUA_OK)
            throw detail::pop_call_error(L, detail::status_from_code(code), false);
        detail::StackRestore restore{L, top};
        return R(Convert<R>::get(L, -1));
    }
    Result result = detail::protected_call(*this, std::forward<A>(args)...);
    if (!result.valid())
    {
        lua_State* L = result.lua_state();
        const CallStatus status = result.status();
        result.release();
        throw detail::pop_call_error(L, status, false);
    }
    if constexpr (std::is_same_v<R, Result>)
        return result;
    else if constexpr (!std::is_void_v<R>)
        return R(result.template get<R>(0));
}

template <class... A>
Result ProtectedFunction::call(A&&... args) const
{
    return detail::protected_call(*this, std::forward<A>(args)...);
}

template <class... A>
Result ProtectedFunction::operator()(A&&... args) const
{
    return call(std::forward<A>(args)...);
}

namespace detail
{
// Reads value i of a run of `count` stack slots from `first`; a value past
// the run reads as nil, converted like any other.
template <class T>
T read_stack_run(lua_State* L, int first, int count, int i)
{
    if (i < 0 || i >= count)
    {
        StackRestore restore{L, lua_gettop(L)};
        lua_pushnil(L);
        return T(Convert<T>::get(L, -1));
    }
    return T(Convert<T>::get(L, first + i));
}
} // namespace detail

template <class T>
T Result::get(int i) const
{
    return detail::read_stack_run<T>(_L, _base, _count, i);
}

template <class T>
std::optional<T> Result::get_if(int i) const
{
    if (i < 0 || i >= _count || !Convert<T>::check(_L, _base + i))
        return std::nullopt;
    return std::optional<T>{T(Convert<T>::get(_L, _base + i))};
}

template <class T>
T VariadicArgs::get(int i) const
{
    return detail::read_stack_run<T>(_L, _start, _count, i);
}

} // namespace quarn::lua
