#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "app/filesystem.hpp"
#include "lua_env/binding/binding.hpp"

namespace quarn::lua
{

/// What stands behind one mod's `require`: files are found relative to the
/// requiring file (or to the mod's folder for a name beginning with "/"),
/// only inside the mod's folder, and the first non-nil value each name
/// returned is kept.
class LoadedChunkCache
{
public:
    LoadedChunkCache(lib::filesystem::path root, std::weak_ptr<State> state);

    /// The value of the file `name` run in `env`: the kept value, or the
    /// file's first result (nil when it is outside the mod's folder or the
    /// name cannot be placed). A load or run error throws `Error`.
    Object require(const std::string& name, const Table& env, lua_State* L);

    /// The file that `name`, required from the Lua function calling into
    /// `L`, stands for; empty when it cannot be placed.
    lib::filesystem::path resolve_path(const std::string& name, lua_State* L) const;

    const lib::filesystem::path& root() const noexcept
    {
        return _root;
    }

private:
    lib::filesystem::path _root;
    std::weak_ptr<State> _state;
    std::unordered_map<std::string, Object> _chunks;
};

} // namespace quarn::lua
