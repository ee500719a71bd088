#pragma once

// Usertypes: C++ records seen by Lua as userdata with fields and methods.
//
//     auto ut = state.new_usertype<Position>("LuaPosition");
//     ut.constructors<Position(), Position(int, int)>()
//         .member("x", &Position::x)
//         .member("y", &Position::y)
//         .to_string(&Position::to_string)
//         .equality_by_operator();
//
// The usertype's class table becomes a global of the state under its name;
// it holds `new` (refusing to construct unless constructors are given), the
// methods, and every property as a function (getter with the object alone,
// setter with the object and a value). Values of the usertype read a key
// that is not bound as nil and refuse to assign one. A value pushed by value
// is owned by Lua and destroyed by its finaliser; a pointer or reference is
// pushed as a non-owning view; a member that is itself a usertype reads as
// a view into the record that holds it (keeping that record alive).

#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "lua_env/binding/function.hpp"

namespace quarn::lua
{

/// Constructor signatures for `Usertype::constructors`, as `T(int, int)`.
template <class... Sig>
struct Constructors
{
};

namespace detail
{

inline constexpr const char* readonly_member_text =
    "sol: cannot write to a sol::readonly variable";
inline constexpr const char* readonly_property_text =
    "sol: cannot write to a readonly property";
inline constexpr const char* writeonly_property_text =
    "sol: cannot read from a writeonly property";
inline constexpr const char* non_constructible_text =
    "sol: cannot call this constructor (tagged as non-constructible)";
inline constexpr const char* new_index_text =
    "sol: cannot set (new_index) into this object: no defined new_index "
    "operation on usertype";

/// A field of a usertype: how to read and write it. `self` is the stack
/// index of the userdata, `value` that of the value assigned.
struct MemberEntry
{
    virtual ~MemberEntry() = default;
    virtual int get(lua_State* L, void* object, int self) = 0;
    virtual void set(lua_State* L, void* object, int self, int value) = 0;
};

/// Pushes a userdata that owns `entry` (deleted by its finaliser).
void push_member_entry(lua_State* L, MemberEntry* entry);

/// Creates the class table (as the global `name`), the instance metatable
/// and the member table of a usertype and registers the metatable under
/// `key`. Pushes class table, metatable and member table.
void create_usertype(lua_State* L, const void* key, std::string_view name);

/// Makes the instance metatable's `__index` the function that also serves
/// fields and fallbacks (a usertype with methods only indexes its member
/// table directly).
void use_index_function(lua_State* L, int metatable, int members);

/// Keys of the member table under which the fallbacks for unbound keys are
/// kept.
const void* index_fallback_key() noexcept;
const void* new_index_fallback_key() noexcept;

template <class T, class M>
struct DataMember final : MemberEntry
{
    M T::*member;
    bool readonly;

    DataMember(M T::*m, bool ro)
        : member(m)
        , readonly(ro)
    {
    }

    int get(lua_State* L, void* object, int self) override
    {
        auto& field = static_cast<T*>(object)->*member;
        using U = std::remove_cv_t<M>;
        if constexpr (is_usertype_v<U> && !is_bindable_v<U>)
            push_ref(L, &field, self);
        else
            push_value(L, field);
        return 1;
    }

    void set(lua_State* L, void* object, int, int value) override
    {
        if (readonly)
            throw ScriptError(readonly_member_text);
        if constexpr (std::is_const_v<M>)
            throw ScriptError(readonly_member_text);
        else
            static_cast<T*>(object)->*member = Convert<M>::get(L, value);
    }
};

struct NoAccessor
{
};

template <class S>
struct SetterValue;
template <class S>
requires(FunctionTraits<S>::Args::size == 2) struct SetterValue<S>
{
    template <class Self, class V>
    static V second(TypeList<Self, V>);
    using type = decltype(second(typename FunctionTraits<S>::Args{}));
};

template <class T, class G, class S>
struct PropertyEntry final : MemberEntry
{
    G getter;
    S setter;

    PropertyEntry(G g, S s)
        : getter(std::move(g))
        , setter(std::move(s))
    {
    }

    int get(lua_State* L, void* object, int self) override
    {
        if constexpr (std::is_same_v<G, NoAccessor>)
        {
            throw ScriptError(writeonly_property_text);
        }
        else
        {
            T& obj = *static_cast<T*>(object);
            using R = decltype(std::invoke(getter, obj));
            using U = std::remove_cvref_t<R>;
            if constexpr (std::is_lvalue_reference_v<R> && is_usertype_v<U> && !is_bindable_v<U>)
            {
                push_ref(L, &std::invoke(getter, obj), self);
                return 1;
            }
            else
            {
                return push_return<R>(L, std::invoke(getter, obj));
            }
        }
    }

    void set(lua_State* L, void* object, int, int value) override
    {
        if constexpr (std::is_same_v<S, NoAccessor>)
        {
            throw ScriptError(readonly_property_text);
        }
        else
        {
            using V = typename SetterValue<S>::type;
            T& obj = *static_cast<T*>(object);
            std::invoke(setter, obj, Convert<Bare<V>>::get(L, value));
        }
    }
};

template <class Sig>
struct Factory;
template <class T, class... A>
struct Factory<T(A...)>
{
    T operator()(A... args) const
    {
        return T(std::forward<A>(args)...);
    }
};

/// `new` of a class table: skips a first argument that is the class table
/// itself (a call with a colon), then picks a constructor strictly.
template <class C>
int constructor_entry(lua_State* L)
{
    return guarded_call(L, [L] {
        int base = 1;
        if (lua_gettop(L) >= 1 && lua_rawequal(L, 1, lua_upvalueindex(2)))
            base = 2;
        C& set = *static_cast<C*>(lua_touserdata(L, lua_upvalueindex(1)));
        return dispatch<CallPolicy::strict>(L, set, base);
    });
}

/// `__eq` with a comparison: false whenever either operand is not a `T`.
template <class T, class F>
int equality_entry(lua_State* L)
{
    return guarded_call(L, [L] {
        F& f = *static_cast<F*>(lua_touserdata(L, lua_upvalueindex(1)));
        T* a = get_usertype<T>(L, 1);
        T* b = get_usertype<T>(L, 2);
        lua_pushboolean(L, a && b && static_cast<bool>(std::invoke(f, *a, *b)));
        return 1;
    });
}

} // namespace detail


template <class T>
class Usertype
{
public:
    /// Registers the usertype `name` in the state (the class table becomes
    /// a global). Without `constructors`, `new` refuses to construct.
    Usertype(lua_State* L, std::string_view name)
        : _L(L)
    {
        detail::create_usertype(L, detail::type_key<T>(), name);
        if (catalogue::enabled())
            catalogue::name_usertype(detail::type_key<T>(), name);
        _members = Table::pop_from(L);
        _metatable = Table::pop_from(L);
        _class = Table::pop_from(L);
    }

    /// The class table (the global of the usertype's name).
    const Table& class_table() const noexcept
    {
        return _class;
    }

    /// `new` builds a value owned by Lua with one of the signatures, chosen
    /// by argument count and kinds.
    template <class... Sig>
    Usertype& constructors(std::source_location where = std::source_location::current())
    {
        using Set = OverloadSet<detail::Factory<Sig>...>;
        note("new", catalogue::Kind::constructor, detail::describe_bound<Set>(), where);
        _class.push(_L);
        const int cls = lua_gettop(_L);
        lua_pushliteral(_L, "new");
        detail::push_box<Set>(_L, Set{});
        lua_pushvalue(_L, cls);
        lua_pushcclosure(_L, &detail::constructor_entry<Set>, 2);
        lua_rawset(_L, cls);
        lua_pop(_L, 1);
        return *this;
    }

    /// A data member, read and written directly.
    template <class M>
    Usertype& member(
        std::string_view name,
        M T::*m,
        std::source_location where = std::source_location::current())
    {
        note(name, catalogue::Kind::field, {&detail::describe_value<M>}, where, !std::is_const_v<M>);
        add_entry(name, new detail::DataMember<T, M>(m, false));
        return *this;
    }

    /// A data member that refuses writes.
    template <class M>
    Usertype& readonly_member(
        std::string_view name,
        M T::*m,
        std::source_location where = std::source_location::current())
    {
        note(name, catalogue::Kind::field, {&detail::describe_value<M>}, where);
        add_entry(name, new detail::DataMember<T, M>(m, true));
        return *this;
    }

    /// A read-only property (getter called with the object).
    template <class G>
    Usertype& property(
        std::string_view name,
        G getter,
        std::source_location where = std::source_location::current())
    {
        note(name, catalogue::Kind::property, {&describe_getter<G>}, where);
        add_entry(
            name,
            new detail::PropertyEntry<T, G, detail::NoAccessor>(
                getter, detail::NoAccessor{}));
        set_class_function(name, overload(getter_form(getter)));
        return *this;
    }

    /// A read-write property (setter called with the object and the value
    /// converted to the setter's parameter type).
    template <class G, class S>
    Usertype& property(
        std::string_view name,
        G getter,
        S setter,
        std::source_location where = std::source_location::current())
    {
        note(name, catalogue::Kind::property, {&describe_getter<G>}, where, true);
        add_entry(name, new detail::PropertyEntry<T, G, S>(getter, setter));
        set_class_function(
            name, overload(getter_form(getter), setter_form(setter)));
        return *this;
    }

    template <class S>
    Usertype& writeonly_property(
        std::string_view name,
        S setter,
        std::source_location where = std::source_location::current())
    {
        note(name, catalogue::Kind::property, {&describe_setter<S>}, where, true, false);
        add_entry(
            name,
            new detail::PropertyEntry<T, detail::NoAccessor, S>(
                detail::NoAccessor{}, setter));
        set_class_function(name, overload(setter_form(setter)));
        return *this;
    }

    /// A method: a plain callable (arguments unchecked) or an overload set.
    /// Scripts call it with the object as first argument.
    template <class F>
    Usertype& method(
        std::string_view name,
        F&& f,
        std::source_location where = std::source_location::current())
    {
        note(name, catalogue::Kind::method, detail::describe_bound<F, T>(), where);
        detail::push_function(_L, std::forward<F>(f));
        Reference fn = Reference::pop_from(_L);
        _members.raw_set(name, fn);
        _class.raw_set(name, fn);
        return *this;
    }

    /// `__tostring`.
    template <class F>
    Usertype& to_string(F&& f, std::source_location where = std::source_location::current())
    {
        return meta("__tostring", std::forward<F>(f), where);
    }

    /// `__eq` by a comparison of two objects; without it, two values are
    /// equal only when they stand for the same object.
    template <class F>
    Usertype& equality(F f, std::source_location where = std::source_location::current())
    {
        note("__eq", catalogue::Kind::metamethod, {}, where);
        _metatable.push(_L);
        lua_pushliteral(_L, "__eq");
        detail::push_box<F>(_L, std::move(f));
        lua_pushcclosure(_L, &detail::equality_entry<T, F>, 1);
        lua_rawset(_L, -3);
        lua_pop(_L, 1);
        return *this;
    }

    Usertype& equality_by_operator(std::source_location where = std::source_location::current())
    {
        return equality(
            [](const T& a, const T& b) { return static_cast<bool>(a == b); }, where);
    }

    /// Any other metamethod (`__len`, `__pairs`, `__call`, `__lt`...).
    template <class F>
    Usertype& meta(
        std::string_view name,
        F&& f,
        std::source_location where = std::source_location::current())
    {
        note(name, catalogue::Kind::metamethod, detail::describe_bound<F, T>(), where);
        detail::push_function(_L, std::forward<F>(f));
        Reference fn = Reference::pop_from(_L);
        _metatable.raw_set(name, fn);
        return *this;
    }

    /// Called as `f(object, key)` for a key that is not bound (integer keys
    /// of an array view, say); without it such a key reads as nil.
    template <class F>
    Usertype& index_fallback(F&& f, std::source_location where = std::source_location::current())
    {
        note("__index", catalogue::Kind::metamethod, detail::describe_bound<F, T>(), where);
        set_fallback(detail::index_fallback_key(), std::forward<F>(f));
        return *this;
    }

    /// Called as `f(object, key, value)` for an assignment to an unbound
    /// key; without it such an assignment raises the new_index error.
    template <class F>
    Usertype& new_index_fallback(F&& f, std::source_location where = std::source_location::current())
    {
        note("__newindex", catalogue::Kind::metamethod, detail::describe_bound<F, T>(), where);
        set_fallback(detail::new_index_fallback_key(), std::forward<F>(f));
        return *this;
    }

private:
    lua_State* _L;
    Table _class;
    Table _metatable;
    Table _members;

    bool _index_function = false;

    void note(
        std::string_view name,
        catalogue::Kind kind,
        std::vector<catalogue::Describe> signatures,
        const std::source_location& where,
        bool writable = false,
        bool readable = true)
    {
        if (catalogue::enabled())
        {
            detail::record_in_catalogue(
                detail::type_key<T>(), name, kind, std::move(signatures), where, writable, readable);
        }
    }

    template <class G>
    static catalogue::Signature describe_getter()
    {
        using R = decltype(std::invoke(std::declval<G&>(), std::declval<T&>()));
        return catalogue::Signature{{}, detail::result_kinds<R>()};
    }

    template <class S>
    static catalogue::Signature describe_setter()
    {
        using V = typename detail::SetterValue<S>::type;
        return catalogue::Signature{{}, {detail::lua_kind<V>()}};
    }

    void need_index_function()
    {
        if (_index_function)
            return;
        _metatable.push(_L);
        _members.push(_L);
        detail::use_index_function(_L, -2, -1);
        lua_pop(_L, 2);
        _index_function = true;
    }

    void add_entry(std::string_view name, detail::MemberEntry* entry)
    {
        need_index_function();
        _members.push(_L);
        lua_pushlstring(_L, name.data(), name.size());
        detail::push_member_entry(_L, entry);
        lua_rawset(_L, -3);
        lua_pop(_L, 1);
        // A member replaces a method or property function of the same name.
        _class.raw_set(name, nil);
    }

    template <class F>
    void set_class_function(std::string_view name, F&& f)
    {
        _class.raw_set(name, std::forward<F>(f));
    }

    template <class F>
    void set_fallback(const void* key, F&& f)
    {
        need_index_function();
        _members.push(_L);
        detail::push_function(_L, std::forward<F>(f));
        lua_rawsetp(_L, -2, key);
        lua_pop(_L, 1);
    }

    template <class G>
    static auto getter_form(G getter)
    {
        return [getter](T& self) -> decltype(auto) {
            return std::invoke(getter, self);
        };
    }

    template <class S>
    static auto setter_form(S setter)
    {
        using V = typename detail::SetterValue<S>::type;
        return [setter](T& self, V value) {
            std::invoke(setter, self, std::forward<V>(value));
        };
    }
};

} // namespace quarn::lua
