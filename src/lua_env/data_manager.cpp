/*
 * Builds the data registry from a kernel script, lets the mods fill it in load order and then
 * closes its storage to new top-level keys. The constructor already makes the first registry, and
 * `clear` replaces registry and storage together. The free `get_data` functions read entries
 * through the global environment and give an empty result when a step finds nothing.
 */
#include "lua_env/data_manager.hpp"

#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"

namespace quarn::lua
{

namespace
{
// Used as the name in errors whichever entry was looked up, as in `<Lua table>: Expected required
// field "level"`.
constexpr const char* lua_table_name = "<Lua table>";
} // namespace

DataManager::DataManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
    clear();
}

DataManager::~DataManager() = default;

void DataManager::clear()
{
    auto result =
        safe_script_file_in_global_env(_lua.get_data_dir() / "script" / "kernel" / "data.lua");
    const auto module = result.get<Table>(0);
    auto made = module.get<Function>("new_registry").call();
    // Registry and storage come from the same `new_registry` call, so they belong together. A mod
    // given an earlier registry keeps that one until `_init_from_mod` runs for it again.
    _registry = made.get<Table>(0);
    _data_table.set_storage(made.get<Table>(1));
}

void DataManager::init_from_mods()
{
    auto& mods = _lua.get_mod_manager();
    for (const auto& id : mods.load_order)
    {
        const auto& mod = mods.mod_envs.at(id);
        _init_from_mod(id, mod.env, mod.manifest.path);
    }
    state().globals().set("_MOD_ID", nil);
    seal();
}

void DataManager::_init_from_mod(
    const std::string& mod_id,
    const Table& mod_env,
    const std::optional<lib::filesystem::path>& folder)
{
    // Done before the folder check, so a mod without scripts gets the registry too.
    mod_env.get<Table>("QUARN").set("data", _registry);
    if (!folder)
    {
        return; // a mod built in memory has no scripts
    }
    state().globals().set("_MOD_ID", mod_id);
    run_mod_script_if_present(mod_id, *folder / "data.lua", mod_env);
    // Runs before the data.lua of mods later in the load order, so it cannot count on their
    // entries.
    run_mod_script_if_present(mod_id, *folder / "data-update.lua", mod_env);
}

void DataManager::seal()
{
    const Table* storage = _data_table.storage();
    if (!storage)
    {
        return;
    }
    // Only new keys are refused. Absent keys read as nil: the metatable has
    // no `__index`, so a read of a key the storage lacks cannot chase
    // itself round a loop.
    const Table metatable = state().create_table();
    // Lua calls `__newindex` only for a key the table lacks, so existing top-level keys can still
    // be assigned, and the tables under them are not covered. A key that is neither string nor
    // number appears as empty text in the message.
    metatable.set_function("__newindex", [](const Object&, const Object& key, const Object&) {
        throw std::runtime_error{
            "the data storage is sealed: cannot add the key " + to_string_unchecked(key)};
    });
    storage->set_metatable(metatable);
}



std::optional<ConfigTable> get_data(data::PrototypeId prototype, data::InstanceId id)
{
    if (!lua)
    {
        return std::nullopt;
    }
    auto table = lua->get_data_manager().get_data_table().raw(prototype, id);
    if (!table)
    {
        return std::nullopt;
    }
    return ConfigTable{std::move(*table), lua_table_name};
}

std::optional<ConfigTable> get_data(data::PrototypeId prototype, int legacy_id)
{
    if (!lua)
    {
        return std::nullopt;
    }
    const auto id =
        lua->get_data_manager().get_data_table().instance_id_of_legacy_id(prototype, legacy_id);
    if (!id)
    {
        return std::nullopt;
    }
    return get_data(prototype, *id);
}

} // namespace quarn::lua
