/*
 * Ties a mod's manifest to its Lua environment and reaches the mod's two stores through the
 * `mod.store` table inside that environment.
 */
#include "lua_env/mod_env.hpp"

namespace quarn::lua
{

ModEnv::ModEnv(
    const ModManifest& manifest_,
    Table env_,
    std::weak_ptr<State> state)
    : manifest(manifest_)
    , env(std::move(env_))
{
    if (manifest.path)
    {
        // The state is passed on as a weak pointer, so this constructor adds no lasting owner of
        // its own.
        chunk_cache =
            std::make_shared<LoadedChunkCache>(*manifest.path, std::move(state));
    }
}



void ModEnv::set_store(StoreType type, const Object& value) const
{
    // The tables `mod` and `store` must already be in the environment; only the last step is raw.
    env.get<Table>("mod").get<Table>("store").raw_set(get_store_field(type), value);
}



Object ModEnv::get_store(StoreType type) const
{
    return env.get<Table>("mod").get<Table>("store").get<Object>(
        get_store_field(type));
}



std::string get_store_name(ModEnv::StoreType type)
{
    switch (type)
    {
    case ModEnv::StoreType::global: return "global";
    case ModEnv::StoreType::map: return "map local";
    }
    return "";
}



const char* get_store_field(ModEnv::StoreType type)
{
    return type == ModEnv::StoreType::map ? "map" : "global";
}

} // namespace quarn::lua
