#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "lua_env/binding/binding.hpp"

namespace quarn::lua
{

/// Shows a report of a failed Lua callback: in red in the message window,
/// then on standard error. Nothing is logged.
void report_script_callback_error(const std::string& message);

namespace detail
{

template <class R>
struct IsOptionalTable : std::false_type
{
};
template <>
struct IsOptionalTable<std::optional<Table>> : std::true_type
{
};

/// Reads the first result as R by the callback rules: a bool only from a
/// boolean, an integer from a number (a float rounded to the nearest
/// integer), a text only from a string, an optional table from a table or a
/// userdata (nil or nothing is the empty optional). Nothing when the result
/// is of another kind.
template <class R>
std::optional<R> read_callback_result(const Result& result)
{
    const Type type = result.return_count() > 0 ? result.type(0) : Type::none;
    if constexpr (std::is_same_v<R, bool>)
    {
        if (type != Type::boolean)
            return std::nullopt;
        return result.get<bool>(0);
    }
    else if constexpr (std::is_integral_v<R>)
    {
        if (type == Type::integer)
            return result.get<R>(0);
        if (type == Type::number)
            return static_cast<R>(std::llround(result.get<double>(0)));
        return std::nullopt;
    }
    else if constexpr (std::is_same_v<R, std::string>)
    {
        if (type != Type::string)
            return std::nullopt;
        return result.get<std::string>(0);
    }
    else if constexpr (IsOptionalTable<R>::value)
    {
        if (type == Type::nil || type == Type::none)
            return R{std::nullopt};
        if (type == Type::table || type == Type::userdata)
            return R{result.get<Table>(0)};
        return std::nullopt;
    }
    else
    {
        static_assert(!sizeof(R), "no callback result rule for this type");
    }
}

} // namespace detail



/// A Lua function together with the name that identifies it in error
/// reports (an export's name, or the id of the record holding it). Every
/// call is a protected call.
class WrappedFunction
{
public:
    WrappedFunction() = default;
    WrappedFunction(std::string name_, ProtectedFunction function_)
        : name(std::move(name_))
        , function(std::move(function_))
    {
    }

    /// Raises `Error` carrying the Lua error text when the call fails.
    template <class... A>
    void call_unsafely(A&&... args) const
    {
        auto result = function.call(std::forward<A>(args)...);
        if (!result.valid())
            throw Error{result.error()};
    }

    /// Reports a Lua failure and goes on.
    template <class... A>
    void call(A&&... args) const
    {
        try
        {
            call_unsafely(std::forward<A>(args)...);
        }
        catch (const Error& e)
        {
            report_script_callback_error(
                name + ": Script callback error: " + e.text());
        }
    }

    /// The first result as R, or `default_value` after reporting a failure
    /// or a result of the wrong kind.
    template <class R, class... A>
    R call_with_result(R default_value, A&&... args) const
    {
        auto result = function.call(std::forward<A>(args)...);
        if (!result.valid())
        {
            report_script_callback_error(
                name + ": Script callback error: " + result.error());
            return default_value;
        }
        try
        {
            if (auto value = detail::read_callback_result<R>(result))
                return std::move(*value);
            report_script_callback_error(
                name + ": Script callback error: incorrect type returned");
        }
        catch (const std::exception& e)
        {
            report_script_callback_error(
                name + ": Script callback error: " + e.what());
        }
        return default_value;
    }

    std::string name;
    ProtectedFunction function;
};

} // namespace quarn::lua
