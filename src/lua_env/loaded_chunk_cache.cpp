/*
 * Runs the files a mod requires and keeps their results by normalised path, so "a/../b.lua" and
 * "b.lua" in one folder share an entry. A name is resolved first, then looked up, and only a path
 * inside `_root` is run. The state is held weakly, so it has to be locked before each run.
 */
#include "lua_env/loaded_chunk_cache.hpp"

#include <stdexcept>

#include "lua_env/binding/environment.hpp"

namespace quarn::lua
{

LoadedChunkCache::LoadedChunkCache(
    lib::filesystem::path root,
    std::weak_ptr<State> state)
    : _root(std::move(root))
    , _state(std::move(state))
{
}



lib::filesystem::path LoadedChunkCache::resolve_path(
    const std::string& name,
    lua_State* L) const
{
    if (name.empty())
        return {};
    if (name.front() == '/')
    {
        const auto rest = name.find_first_not_of('/');
        // The leading slashes are stripped because joining an absolute path would replace `_root`
        // instead of extending it.
        return _root /
            lib::filesystem::from_u8string(
                rest == std::string::npos ? std::string{} : name.substr(rest));
    }
    // Relative to the folder of the file that calls `require`.
    const auto source = calling_source(L, 1);
    // Lua marks a chunk loaded from a file with "@" before its path; for other callers a relative
    // name has no folder to start from.
    if (source.size() > 1 && source.front() == '@')
    {
        return lib::filesystem::from_u8string(source.substr(1)).parent_path() /
            lib::filesystem::from_u8string(name);
    }
    return {};
}



Object LoadedChunkCache::require(
    const std::string& name,
    const Table& env,
    lua_State* L)
{
    // Keyed by the resolved file: a relative name means another file in
    // each folder that requires it.
    const auto path = resolve_path(name, L);
    const auto key = lib::filesystem::to_u8string(path.lexically_normal());
    if (const auto it = _chunks.find(key); it != _chunks.end())
        return it->second;
    if (!lib::filesystem::file_contained_in_dir(path, _root))
        return Object{};

    const auto state = _state.lock();
    if (!state)
        throw std::runtime_error{"require: the Lua state is gone"};
    auto result = state->safe_script_file(lib::filesystem::to_u8string(path), env);
    Object value = result.get<Object>(0);
    // A nil result is not kept, so such a file runs again at the next `require`.
    if (value.get_type() != Type::nil && value.get_type() != Type::none)
        _chunks.emplace(key, value);
    return value;
}

} // namespace quarn::lua
