#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "lua_env/lua_submodule.hpp"
#include "lua_env/wrapped_function.hpp"

namespace quarn::lua
{

/// Functions that mods export through the API table, collected once at
/// start-up and called by the game by their full names, such as
/// "core.Impl.chara_drop.drop_from_chara".
class ExportManager : public LuaSubmodule
{
public:
    explicit ExportManager(LuaEnv& lua);
    ~ExportManager() override;

    /// Fills `Exports` from the API table. Throws std::runtime_error
    /// "Failed loading function export data: " and the Lua error text.
    void register_all_exports();

    /// The export of that full name when it is callable.
    std::optional<WrappedFunction> get_exported_function(
        const std::string& name) const;

    /// Throws for a missing export; raises a Lua failure.
    template <class... A>
    void call_unsafely(const std::string& name, A&&... args) const
    {
        const auto function = get_exported_function(name);
        if (!function)
            throw std::runtime_error{_missing(name)};
        function->call_unsafely(std::forward<A>(args)...);
    }

    /// Reports any failure and goes on.
    template <class... A>
    void call(const std::string& name, A&&... args) const
    {
        try
        {
            call_unsafely(name, std::forward<A>(args)...);
        }
        catch (const std::exception& e)
        {
            report_script_callback_error(
                "Script callback error (" + name + "): " + e.what());
        }
    }

    /// The first result as R, or `default_value` after a report.
    template <class R, class... A>
    R call_with_result(const std::string& name, R default_value, A&&... args) const
    {
        const auto function = get_exported_function(name);
        if (!function)
        {
            report_script_callback_error(_missing(name));
            return default_value;
        }
        return function->call_with_result<R>(
            std::move(default_value), std::forward<A>(args)...);
    }

private:
    static std::string _missing(const std::string& name)
    {
        return "Script callback error (" + name +
            "): no such exported function was found";
    }
};

} // namespace quarn::lua
