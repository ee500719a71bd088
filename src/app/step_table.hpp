#pragma once

// Step and hook tables: the structs of function objects through which one
// subsystem calls another where a test must observe or replace the side
// effect (a prompt, a sound, the screen, a file), or where a direct call
// would tie two folders in a circle.
//
// Every table lists its members by name through a member template
//
//     template <class V> void each(V&& v)
//     {
//         v("refresh_speed", refresh_speed);
//         v("heal_sp", heal_sp);
//         ...
//     }
//
// and registers itself once with `register_table` (see `connect_step_tables`
// in app/step_tables.cpp). After the program's wiring has run, start-up
// calls `guard_all_tables()`: every member still empty is given a stand-in
// that logs an ERROR naming the table and the member and returns a value of
// its result type. So an unconnected step is never skipped silently and
// never throws std::bad_function_call. The wiring test calls
// `empty_members()` over every registered table before the guard and fails
// on every member it finds, apart from the observers that may stay empty by
// design.
//
// Adding a table: give it `each`, and add one `register_table` line.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace quarn::step_table
{

// Logs "<table>.<member> is not connected" at ERROR level.
void log_unconnected(std::string_view table, std::string_view member);

namespace detail
{

template <class T>
struct StandIn;

template <class R, class... Args>
struct StandIn<std::function<R(Args...)>>
{
    static std::function<R(Args...)> make(std::string table, std::string member)
    {
        return [table = std::move(table), member = std::move(member)](Args...) -> R {
            log_unconnected(table, member);
            if constexpr (std::is_void_v<R>)
            {
                return;
            }
            else if constexpr (std::is_reference_v<R>)
            {
                static std::remove_cvref_t<R> value{};
                return value;
            }
            else
            {
                return R{};
            }
        };
    }
};

template <class F>
void for_member(F& member, std::string_view name, auto&& fn)
{
    fn(name, member);
}

template <class F, std::size_t N>
void for_member(std::array<F, N>& members, std::string_view name, auto&& fn)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        fn(std::string{name} + "[" + std::to_string(i) + "]", members[i]);
    }
}

} // namespace detail

// The names of the members of `table` that are empty.
template <class Table>
std::vector<std::string> empty_members(Table& table)
{
    std::vector<std::string> names;
    table.each([&](std::string_view name, auto& member) {
        detail::for_member(member, name, [&](auto&& n, auto& f) {
            if (!f)
                names.emplace_back(n);
        });
    });
    return names;
}

// Gives every empty member of `table` a stand-in that logs an ERROR naming
// it, apart from the `observers`: members that a caller tests before calling
// and that may stay empty by design (the wiring test lists each with its
// reason).
template <class Table>
void guard_empty(Table& table, std::string_view table_name,
                 const std::vector<std::string>& observers = {})
{
    table.each([&](std::string_view name, auto& member) {
        detail::for_member(member, name, [&](auto&& n, auto& f) {
            for (const auto& observer : observers)
            {
                if (observer == n)
                    return;
            }
            if (!f)
                f = detail::StandIn<std::remove_cvref_t<decltype(f)>>::make(
                    std::string{table_name}, std::string{n});
        });
    });
}

struct Registered
{
    std::string name;
    std::function<std::vector<std::string>()> empty_members;
    std::function<void()> guard;
};

std::vector<Registered>& registry();

// Registers the table that `get` returns under `name` (the accessor's name,
// as "combat_steps()"), with the members that the guard leaves alone
// (`observers`, see guard_empty). Registering a name again replaces the
// entry.
template <class Table>
void register_table(std::string name, Table& (*get)(),
                    std::vector<std::string> observers = {})
{
    Registered entry{
        name,
        [get] { return empty_members(get()); },
        [get, name, observers = std::move(observers)] { guard_empty(get(), name, observers); },
    };
    for (auto& r : registry())
    {
        if (r.name == entry.name)
        {
            r = std::move(entry);
            return;
        }
    }
    registry().push_back(std::move(entry));
}

// "table.member" for every empty member of every registered table.
std::vector<std::string> all_empty_members();

// guard_empty over every registered table.
void guard_all_tables();

} // namespace quarn::step_table
