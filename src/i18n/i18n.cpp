/*
 * Forwards text lookups to the localisation manager inside the Lua environment and builds the
 * composite keys they use. Single lookups pass through one guard that decides what a missing
 * environment or a Lua failure becomes, while list lookups log failures entry by entry. Without
 * the Lua environment lookups give no text, but loading throws. The mods' environments must exist
 * before their texts are loaded, because loading hands each one to the manager.
 */
#include "i18n/i18n.hpp"

#include <stdexcept>

#include "app/log.hpp"
#include "legacy/globals.hpp"
#include "lua_env/i18n_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"

namespace quarn::i18n
{

namespace
{

lua::LuaEnv& lua_env_or_throw()
{
    if (!lua::lua)
    {
        throw std::runtime_error(
            "The localisation store needs the Lua environment");
    }
    return *lua::lua;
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
    // Called outside the try block, so a lua::Error reaches the caller unlogged.
    if (on_error == OnLuaError::raise)
    {
        return lookup(lua::lua->get_i18n_manager());
    }
    // Only lua::Error counts as a missing text; other exceptions still pass through.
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
    // Capturing by reference is enough, as guarded runs the lambda before it returns and never
    // stores it.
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


// Key "a.b" with index 3 gives "a.b._3"; a negative index keeps its sign, as in "a.b._-1".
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



void Store::init() const
{
    auto& env = lua_env_or_throw();
    auto& mods = env.get_mod_manager();
    auto& manager = env.get_i18n_manager();
    for (const auto& id : mods.load_order)
    {
        const auto it = mods.mod_envs.find(id);
        if (it == mods.mod_envs.end())
        {
            // Mods earlier in the order have been loaded by now, and nothing here undoes that.
            throw std::runtime_error("Mod '" + id + "' has no environment");
        }
        manager.load(it->second);
    }
}


void Store::load_from_string(const std::string& code, const std::string& mod_id)
    const
{
    auto& env = lua_env_or_throw();
    auto& mods = env.get_mod_manager();
    const auto it = mods.mod_envs.find(mod_id);
    if (it == mods.mod_envs.end())
    {
        throw std::runtime_error("Mod '" + mod_id + "' is not loaded");
    }
    env.get_i18n_manager().load_string(code, it->second);
}


std::vector<std::optional<std::string>>
get_optional_many(const std::vector<ListedLookup>& lookups)
{
    // Sized up front so that position i answers lookup i, even on the early return without Lua.
    std::vector<std::optional<std::string>> texts(lookups.size());
    if (!lua::lua)
    {
        return texts;
    }
    auto listed = lua::lua->get_i18n_manager().get_optional_many(lookups);
    // The same i indexes all three lists, so the manager must not return more entries than there
    // are lookups.
    for (std::size_t i = 0; i < listed.size(); ++i)
    {
        if (listed[i].error)
        {
            log::error("i18n") << "Failed building the text '"
                               << lookups[i].key << "': " << *listed[i].error;
        }
        texts[i] = std::move(listed[i].text);
    }
    return texts;
}


std::uint64_t last_listed_lookup()
{
    return lua::lua ? lua::lua->get_i18n_manager().last_listed_call() : 0;
}


bool listed_lookup_would_repeat(std::uint64_t call)
{
    // Zero is what last_listed_lookup gives without Lua, so it must not match a manager's number.
    if (!lua::lua || call == 0)
    {
        return false;
    }
    auto& manager = lua::lua->get_i18n_manager();
    // The manager can only vouch for its latest call: if that is 7, asking about 6 gives false.
    return manager.last_listed_call() == call &&
        manager.last_listed_call_would_repeat();
}


std::string space_if_needed()
{
    return jp ? "" : " ";
}

} // namespace quarn::i18n
