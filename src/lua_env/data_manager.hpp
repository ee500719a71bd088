#pragma once

// The data registry: the mods' data scripts define their prototypes and
// entries through the registry (`QUARN.data` of every mod), in load order;
// then the storage is sealed and read through the data table.

#include <optional>
#include <string>

#include "lua_env/config_table.hpp"
#include "lua_env/data_table.hpp"
#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

class DataManager : public LuaSubmodule
{
public:
    explicit DataManager(LuaEnv& lua);
    ~DataManager() override;

    /// A fresh, unsealed registry and storage from the kernel's data.lua.
    void clear();

    /// Runs every loaded mod's data.lua and data-update.lua in load order,
    /// then seals the storage; `_MOD_ID` is nil afterwards.
    void init_from_mods();

    /// The work for one mod: its `QUARN.data` is set; with a folder, its
    /// data.lua and then its data-update.lua (each if present) run in the
    /// mod's environment with `_MOD_ID` set, and a failure raises `Error`
    /// with the Lua error text.
    void _init_from_mod(
        const std::string& mod_id,
        const Table& mod_env,
        const std::optional<lib::filesystem::path>& folder);

    /// Makes the storage refuse new top-level keys.
    void seal();

    DataTable& get_data_table() noexcept
    {
        return _data_table;
    }

    /// The registry that mods write through.
    const Table& registry() const noexcept
    {
        return _registry;
    }

private:
    Table _registry;
    DataTable _data_table;
};



/// The definition of an entry from the data table of `lua::lua`, named
/// "<Lua table>"; empty when there is none (or no environment).
std::optional<ConfigTable> get_data(data::PrototypeId prototype, data::InstanceId id);

/// The same by the entry's legacy id.
std::optional<ConfigTable> get_data(data::PrototypeId prototype, int legacy_id);

} // namespace quarn::lua
