#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "database/data_id.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/i18n_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua::api::modules::module_I18N
{

namespace
{

constexpr int i18n_max_values = 6;

// A lookup with at most six of the trailing values, each passed on as the
// Lua value itself; a failure of the locale scripts reaches the script.
std::optional<std::string> i18n_lookup(const std::string& key, const VariadicArgs& values)
{
    const int n = std::min(values.size(), i18n_max_values);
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

std::string i18n_or_missing(const std::string& key, const VariadicArgs& values)
{
    if (auto text = i18n_lookup(key, values))
        return *text;
    return i18n::detail::missing_text(key);
}

} // namespace

/// The text of the locale key (a full key, "<mod id>.<key>") in the current
/// language, with the further arguments put into its `{$1}`, `{$2}`...
/// (characters and items are welcome: `{name($1)}`); "<Unknown ID: key>" when
/// no locale file gives it.
std::string I18N_get(const std::string& key, VariadicArgs values)
{
    return i18n_or_missing(key, values);
}

/// As `get`, but nil when the key has no text.
std::optional<std::string> I18N_get_optional(const std::string& key, VariadicArgs values)
{
    return i18n_lookup(key, values);
}

/// The text of the key "<key>._<index>" (one of a numbered list of texts), with
/// the arguments.
std::string I18N_get_enum(const std::string& key, int index, VariadicArgs values)
{
    return i18n_or_missing(i18n::detail::enum_key(key, index), values);
}

/// As `get_enum`, but nil when the key has no text.
std::optional<std::string> I18N_get_enum_optional(const std::string& key, int index, VariadicArgs values)
{
    return i18n_lookup(i18n::detail::enum_key(key, index), values);
}

/// The text of the key "<key>._<index>.<property>", with the arguments.
std::string I18N_get_enum_property(
    const std::string& key,
    const std::string& property,
    int index,
    VariadicArgs values)
{
    return i18n_or_missing(i18n::detail::enum_property_key(key, property, index), values);
}

/// As `get_enum_property`, but nil when the key has no text.
std::optional<std::string> I18N_get_enum_property_optional(
    const std::string& key,
    const std::string& property,
    int index,
    VariadicArgs values)
{
    return i18n_lookup(i18n::detail::enum_property_key(key, property, index), values);
}

/// A data entry's text: `property` ("name", "description") of the entry
/// `instance_id` of the prototype, as `QUARN.i18n.add_data_text` gave it.
std::string I18N_get_data_text(
    const std::string& prototype_id,
    const std::string& instance_id,
    const std::string& property)
{
    return i18n::s.raising().get_data_text(
        data::PrototypeId{prototype_id}.get(), data::InstanceId{instance_id}.get(), property);
}

/// Adds a formatting function that texts can call as `{ns.name($1)}`.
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
