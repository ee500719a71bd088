#pragma once

#include <memory>
#include <string>

#include "lua_env/binding/binding.hpp"
#include "lua_env/loaded_chunk_cache.hpp"
#include "lua_env/mod_manifest.hpp"

namespace quarn::lua
{

/// One loaded mod: its manifest, its environment and, for a mod with a
/// folder, the cache behind its `require`.
class ModEnv
{
public:
    /// The two stores of a mod: `mod.store.global` travels with the game,
    /// `mod.store.map` with the current map.
    enum class StoreType
    {
        global = 0,
        map = 1,
    };

    ModEnv(const ModManifest& manifest, Table env, std::weak_ptr<State> state);

    /// Sets `mod.store.global` or `mod.store.map` (without consulting the
    /// store table's guard).
    void set_store(StoreType type, const Object& value) const;

    /// `mod.store.global` or `mod.store.map`.
    Object get_store(StoreType type) const;

    ModManifest manifest;
    /// Present exactly when the manifest has a folder. Shared with the
    /// mod's `require`, which holds it weakly.
    std::shared_ptr<LoadedChunkCache> chunk_cache;
    Table env;
};

/// "global" or "map local", as log lines name the stores; empty for any
/// other value.
std::string get_store_name(ModEnv::StoreType type);

/// The field of `mod.store` that holds the store.
const char* get_store_field(ModEnv::StoreType type);

} // namespace quarn::lua
