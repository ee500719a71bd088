#include "i18n/i18n.hpp"

#include <stdexcept>

#include "app/log.hpp"
#include "game/variables.hpp"
#include "i18n/mod_locales.hpp"
#include "lua_env/i18n_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::i18n
{

namespace
{

lua::I18NManager& manager_or_throw()
{
    if (!lua::lua)
    {
        throw std::runtime_error(
            "The localisation store needs the Lua environment");
    }
    return lua::lua->get_i18n_manager();
}


/// The environment that a mod's locale text runs in, with its `QUARN`
/// table. Each mod gets its own environment from the mod manager once
/// mods are loaded there; until then a fresh one is made for the run.
lua::Table mod_environment(lua::State& state, const std::string& mod_id)
{
    (void)mod_id;
    lua::Table env = state.create_environment(state.globals());
    env.raw_set("QUARN", state.create_table());
    return env;
}

} // namespace



namespace detail
{

namespace
{

template <class F>
std::optional<std::string>
guarded(const std::string& key, OnLuaError on_error, F&& lookup)
{
    if (!lua::lua)
    {
        // Without the Lua environment there are no texts.
        return std::nullopt;
    }
    if (on_error == OnLuaError::raise)
    {
        return lookup(lua::lua->get_i18n_manager());
    }
    try
    {
        return lookup(lua::lua->get_i18n_manager());
    }
    catch (const lua::Error& e)
    {
        // A text that cannot be built shows as missing; the game goes on.
        log::error("i18n") << "Failed building the text '" << key
                           << "': " << e.text();
        return std::nullopt;
    }
}

} // namespace


std::optional<std::string>
get_optional(const std::string& key, Args args, OnLuaError on_error)
{
    return guarded(key, on_error, [&](lua::I18NManager& m) {
        return m.get_optional_packed(key, args);
    });
}


std::optional<std::string>
get_data_text_optional(const std::string& key, OnLuaError on_error)
{
    return guarded(key, on_error, [&](lua::I18NManager& m) {
        return m.get_data_text_optional(key);
    });
}


std::string missing_text(std::string_view key)
{
    std::string text = "<Unknown ID: ";
    text += key;
    text += '>';
    return text;
}


std::string enum_key(const std::string& key, int index)
{
    return key + "._" + std::to_string(index);
}


std::string enum_property_key(
    const std::string& key,
    const std::string& property,
    int index)
{
    return enum_key(key, index) + "." + property;
}


std::string data_text_key(
    const std::string& prototype_id,
    const std::string& instance_id,
    const std::string& property)
{
    return prototype_id + "#" + instance_id + "." + property;
}

} // namespace detail



std::function<std::vector<ModLocale>()>& loaded_mods_source()
{
    static std::function<std::vector<ModLocale>()> source = [] {
        return std::vector<ModLocale>{
            {"core", filesystem::dirs::for_mod("core", "0.2.6")}};
    };
    return source;
}


void load_mod_locales(const std::vector<ModLocale>& mods)
{
    auto& manager = manager_or_throw();
    for (const auto& mod : mods)
    {
        manager.load(
            mod.id, mod.folder, mod_environment(manager.state(), mod.id));
    }
}


void Store::init() const
{
    const auto& source = loaded_mods_source();
    load_mod_locales(source ? source() : std::vector<ModLocale>{});
}


void Store::load_from_string(const std::string& code, const std::string& mod_id)
    const
{
    auto& manager = manager_or_throw();
    manager.load_string(
        code, mod_id, mod_environment(manager.state(), mod_id));
}


std::string space_if_needed()
{
    return jp ? "" : " ";
}

} // namespace quarn::i18n
