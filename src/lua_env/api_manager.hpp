#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

/// Owns `api_table`, through which Lua reaches the game (`api_table.core`)
/// and mods offer functions to each other (`api_table.<mod id>`); loads the
/// prelude and the kernel's support libraries, defines the `api` object
/// that mods publish through, and locks the table at the end of start-up.
class APIManager : public LuaSubmodule
{
public:
    explicit APIManager(LuaEnv& lua);

    /// Does nothing; start-up calls it before `init_from_mods`.
    void clear();

    /// Runs every loaded mod's `api.lua` in load order; `_MOD_ID` is nil
    /// afterwards.
    void init_from_mods();

    /// The work for one mod: its `QUARN.api` is set; with a folder, its
    /// `api.lua` (if any) runs in the mod's environment with `_MOD_ID` set,
    /// and a failure raises `Error` with the Lua error text.
    void init_from_mod(
        const std::string& mod_id,
        const Table& mod_env,
        const std::optional<lib::filesystem::path>& folder);

    /// Runs Lua text as if it were the mod's `api.lua` (`_MOD_ID` is set
    /// and left set); a failure raises `Error` with the Lua error text.
    void load_script(const std::string& mod_id, const Table& mod_env, std::string_view code);

    /// The table published under "<mod id>.<name>" (split at the first
    /// dot), when the mod's entry and the value are both tables; the table
    /// itself, for the game's own use.
    std::optional<Table> try_find_api(const std::string& name) const;

    /// The read-only view of a table that mods receive (`QUARN.require`):
    /// every write at every depth is refused; the same table gives the same
    /// view.
    Table read_only_view(const Table& table) const;

    Table get_core_api_table() const;

    /// `api_table` (its read-only view once locked).
    Table get_master_api_table() const;

    /// True when `_LOADED` of the API environment is true.
    bool is_loaded() const;

    /// Replaces `api_table` by a read-only view of it.
    void lock();

    /// Gives `target` a new `QUARN` table holding `require`.
    static void bind(LuaEnv& lua, const Table& target);

    /// `bind` on the global table of the state.
    static void set_on(LuaEnv& lua);

private:
    Table api_object_view() const;
    void load_prelude();
    void define_api_object();
    void load_lua_support_libraries();
};

} // namespace quarn::lua
