/*
 * Builds the Lua table shared by the game's modules and the mods, then fills, serves and locks it.
 * The constructor binds the game's side and loads the support scripts; init_from_mods then lets
 * each mod publish through `api`. Locking has to follow, since publishing writes through the name
 * `api_table`. Lookups use `api_table_raw`, a second name for the same table that stays writable
 * after the lock, and `require` wraps what it finds in a read-only view.
 */
#include "lua_env/api_manager.hpp"

#include <stdexcept>

#include "app/log.hpp"
#include "app/strutil.hpp"
#include "lua_env/api/classes/classes.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"

namespace quarn::lua
{

namespace
{

// `add` copies the string keys of a table into the mod's table of
// `api_table`, refusing every other key.
constexpr const char* api_object_code = R"lua(
api = {}

function api.add(self, t)
    local mod_id = _MOD_ID
    local mod_table = api_table[mod_id]
    if type(mod_table) ~= "table" then
        mod_table = {}
        api_table[mod_id] = mod_table
    end
    for k, v in pairs(t) do
        if type(k) ~= "string" then
            error("Error loading mod '" .. tostring(mod_id) ..
                "': mod API tables must only have string keys.", 0)
        end
        mod_table[k] = v
    end
end

-- What mods receive of the shared API: read-only views at every depth, one
-- view per table, so that no mod can change what another mod sees.
local api_views = setmetatable({}, { __mode = "k" })

function api_view(t)
    local v = api_views[t]
    if v == nil then
        v = api_table_raw.core.ReadOnly.make_read_only(t, math.huge)
        api_views[t] = v
    end
    return v
end
)lua";

// The right side is evaluated while `api_table` still names the writable table; the assignment
// then rebinds that name alone and leaves `api_table_raw` as it was.
constexpr const char* lock_code =
    "api_table = api_table.core.ReadOnly.make_read_only(api_table, math.huge)";
} // namespace

APIManager::APIManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
    Table api_table = _env.create_named("api_table");
    Table core = api_table.create_named("core");
    api::modules::bind(core);
    api::classes::bind(state());
    api::classes::bind_api(state(), core);
    // The same table, not a copy, so what mods publish later shows up here too. `api_view` finds
    // ReadOnly through this name.
    _env.set("api_table_raw", api_table);
    load_prelude();
    define_api_object();
    load_lua_support_libraries();
}

void APIManager::clear()
{
}

// Order matters: a mod's script can `require` what earlier mods published, but gets nil for a
// table that a later mod has yet to add.
void APIManager::init_from_mods()
{
    auto& mods = _lua.get_mod_manager();
    for (const auto& id : mods.load_order)
    {
        const auto& mod = mods.mod_envs.at(id);
        init_from_mod(id, mod.env, mod.manifest.path);
    }
    // With no current mod, `api.add` raises an error, because Lua refuses nil as the key of an
    // assignment.
    state().globals().set("_MOD_ID", nil);
}

void APIManager::init_from_mod(
    const std::string& mod_id,
    const Table& mod_env,
    const std::optional<lib::filesystem::path>& folder)
{
    // Set ahead of the folder check, so that a mod without scripts gets `api` too. The environment
    // must already hold a `QUARN` table.
    mod_env.get<Table>("QUARN").set("api", api_object_view());
    if (!folder)
        return; // a mod built in memory has no scripts
    // `api.add` reads `_MOD_ID` at each call to choose the entry it fills, so this must come
    // before the script runs.
    state().globals().set("_MOD_ID", mod_id);
    run_mod_script_if_present(mod_id, *folder / "api.lua", mod_env);
}

void APIManager::load_script(
    const std::string& mod_id,
    const Table& mod_env,
    std::string_view code)
{
    mod_env.get<Table>("QUARN").set("api", api_object_view());
    state().globals().set("_MOD_ID", mod_id);
    auto result = safe_script(code, mod_env, script_pass_on_error);
    if (!result.valid())
        throw Error(result.error());
}

std::optional<Table> APIManager::try_find_api(const std::string& name) const
{
    // "core.Iter" becomes the entry "core" and the name "Iter" within it.
    const auto [mod_id, api_name] = strutil::split_on_string(name, ".");
    auto value = _env.raw_get<Table>("api_table_raw").get_optional<Object>(mod_id, api_name);
    if (!value || value->get_type() != Type::table)
        return std::nullopt;
    return Table{*value};
}

Table APIManager::read_only_view(const Table& table) const
{
    // Works only once the kernel's ReadOnly is in `core`, since `api_view` calls it for a table it
    // has not seen yet.
    return Function{_env.raw_get<Object>("api_view")}.call<Table>(table);
}

Table APIManager::api_object_view() const
{
    return read_only_view(_env.raw_get<Table>("api"));
}

Table APIManager::get_core_api_table() const
{
    // After the lock this yields a read-only view, so additions to `core` have to be made earlier.
    return _env.raw_get<Table>("api_table").get<Table>("core");
}

Table APIManager::get_master_api_table() const
{
    return _env.raw_get<Table>("api_table");
}

bool APIManager::is_loaded() const
{
    const Object loaded = _env.raw_get<Object>("_LOADED");
    // The type is tested first, so a missing or non-boolean `_LOADED` counts as not loaded.
    return loaded.get_type() == Type::boolean && loaded.as<bool>();
}

void APIManager::lock()
{
    safe_script(lock_code, _env);
}

void APIManager::bind(LuaEnv& lua, const Table& target)
{
    Table quarn = lua.get_state()->create_table();
    // Replaces any earlier `QUARN` table along with its `api`, so binding has to precede
    // init_from_mod and load_script.
    target.set("QUARN", quarn);
    LuaEnv* env = &lua;
    // The closure holds a plain pointer, so the LuaEnv must outlive it; the manager is fetched at
    // each call, not at binding.
    quarn.set_function("require", [env](std::string name) -> std::optional<Table> {
        // A name without "." makes the split throw: a Lua error for the
        // caller carrying its text. Mods receive read-only views, from the
        // first init.lua on.
        auto& apis = env->get_api_manager();
        const auto found = apis.try_find_api(name);
        if (!found)
            return std::nullopt;
        return apis.read_only_view(*found);
    });
}

void APIManager::set_on(LuaEnv& lua)
{
    bind(lua, lua.get_state()->globals());
}

void APIManager::load_prelude()
{
    auto result =
        safe_script_file(_lua.get_data_dir() / "script" / "prelude" / "init.lua", _env, script_pass_on_error);
    if (!result.valid())
        throw std::runtime_error("Failed to load prelude library: " + result.error());
    state().globals().set("prelude", result.get<Object>(0));
}

void APIManager::define_api_object()
{
    safe_script(api_object_code, _env);
}

void APIManager::load_lua_support_libraries()
{
    if (is_loaded())
        return;
    auto result =
        safe_script_file(_lua.get_data_dir() / "script" / "kernel" / "init.lua", _env, script_pass_on_error);
    if (!result.valid())
    {
        // The Lua error text goes to the log alone; the exception carries a general message.
        log::fatal("lua.core") << result.error();
        throw std::runtime_error("Failed initializing Lua support libraries.");
    }
    const Table libraries = result.get<Table>(0);
    const Table core = get_core_api_table();
    core.set("Iter", libraries.get<Object>("Iter"));
    // Both `api_view` and the lock code look for ReadOnly in `core`.
    core.set("ReadOnly", libraries.get<Object>("ReadOnly"));
}

} // namespace quarn::lua
