/*
 * Gives scripts the localized texts of the game. Each text getter first builds the full key, with
 * an enum index or property worked into it where needed, and then takes one of two paths: the
 * optional getters return nil when there is no text, the others return a placeholder made from the
 * key. Data texts and the registration of locale functions bypass this lookup and go to the text
 * store and the I18N manager directly.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lua_env/data_id.hpp"
#include "i18n/i18n.hpp"
#include "lua_api/modules/modules.hpp"
#include "lua_env/i18n_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua::api::modules::module_I18N
{

namespace
{

// Trailing values beyond this count are dropped without an error.
constexpr int i18n_max_values = 6;

// A lookup with at most six of the trailing values, each passed on as the
// Lua value itself; a failure of the locale scripts reaches the script.
std::optional<std::string> i18n_lookup(const std::string& key, const VariadicArgs& values)
{
    // With eight values given, n is 6 and the last two are ignored; with none, both lists stay
    // empty and the lookup runs on the key alone.
    const int n = std::min(values.size(), i18n_max_values);
    // The objects are kept in this vector until the lookup has returned, so they outlive the
    // arguments built from them.
    std::vector<Object> held;
    held.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        held.push_back(values[i]);
    std::vector<i18n::detail::Arg> args;
    args.reserve(held.size());
    for (const auto& value : held)
        args.emplace_back(value);
    return i18n::detail::get_optional(key, args, i18n::detail::OnLuaError::raise);
}

// Only an absent text leads to the placeholder. An error raised by a locale script passes through
// here as an exception and is not turned into a missing text.
std::string i18n_or_missing(const std::string& key, const VariadicArgs& values)
{
    if (auto text = i18n_lookup(key, values))
        return *text;
    return i18n::detail::missing_text(key);
}

} // namespace

std::string I18N_get(const std::string& key, VariadicArgs values)
{
    return i18n_or_missing(key, values);
}

std::optional<std::string> I18N_get_optional(const std::string& key, VariadicArgs values)
{
    return i18n_lookup(key, values);
}

// The index becomes part of the key before the lookup, so a placeholder names the complete enum
// key and not just the base key.
std::string I18N_get_enum(const std::string& key, int index, VariadicArgs values)
{
    return i18n_or_missing(i18n::detail::enum_key(key, index), values);
}

std::optional<std::string> I18N_get_enum_optional(const std::string& key, int index, VariadicArgs values)
{
    return i18n_lookup(i18n::detail::enum_key(key, index), values);
}

std::string I18N_get_enum_property(
    const std::string& key,
    const std::string& property,
    int index,
    VariadicArgs values)
{
    return i18n_or_missing(i18n::detail::enum_property_key(key, property, index), values);
}

std::optional<std::string> I18N_get_enum_property_optional(
    const std::string& key,
    const std::string& property,
    int index,
    VariadicArgs values)
{
    return i18n_lookup(i18n::detail::enum_property_key(key, property, index), values);
}

// Takes no trailing values and uses the raising view of the text store, in line with the lookups
// above, which also ask for Lua errors to be raised.
std::string I18N_get_data_text(
    const std::string& prototype_id,
    const std::string& instance_id,
    const std::string& property)
{
    return i18n::s.raising().get_data_text(
        data::PrototypeId{prototype_id}.get(), data::InstanceId{instance_id}.get(), property);
}

void I18N_register_function(const std::string& ns, const std::string& name, ProtectedFunction fn)
{
    lua->get_i18n_manager().register_function(ns, name, fn);
}

void bind(const Table& module)
{
    module.set_function("get", overload(&I18N_get));
    module.set_function("get_optional", overload(&I18N_get_optional));
    module.set_function("get_enum", overload(&I18N_get_enum));
    module.set_function("get_enum_optional", overload(&I18N_get_enum_optional));
    module.set_function("get_enum_property", overload(&I18N_get_enum_property));
    module.set_function("get_enum_property_optional", overload(&I18N_get_enum_property_optional));
    module.set_function("get_data_text", overload(&I18N_get_data_text));
    module.set_function("register_function", overload(&I18N_register_function));
}

} // namespace quarn::lua::api::modules::module_I18N
