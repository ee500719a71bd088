#pragma once

#include <cstddef>
#include <memory>

#include "app/filesystem.hpp"
#include "lua_env/binding/fwd.hpp"

namespace quarn::lua
{

class APIManager;
class ConfigManager;
class Console;
class DataManager;
class EventManager;
class ExportManager;
class HandleManager;
class Host;
class I18NManager;
class ModManager;

/// The limits of the one Lua state, well above what the core mod needs
/// (see the README): the memory the state may hold, and the instructions
/// that one call from the game into Lua may run (an event with all its
/// handlers, an export, a mod's script), calls back into Lua included.
inline constexpr std::size_t lua_memory_limit = std::size_t{1} << 30;
inline constexpr long long lua_instruction_budget = 200'000'000;

/// The root of the scripting layer: the one Lua state and the managers
/// through which the game and Lua meet.
class LuaEnv
{
public:
    /// Creates the state (standard libraries, package path) and the
    /// managers, with the kernel and prelude scripts of the install's data
    /// directory and the API that `host` binds (lua_env/host.hpp); the host
    /// outlives the environment. If a step throws, what was built is torn
    /// down again.
    explicit LuaEnv(const Host& host);

    /// The same with the scripts of another data directory (its
    /// "script/kernel" and "script/prelude" folders).
    LuaEnv(const Host& host, lib::filesystem::path data_dir);

    /// Destroys the managers in reverse member order, then lets go of the
    /// state, which closes when no other holder is left.
    ~LuaEnv();

    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    /// Reads the mod list, indexes, resolves and loads the installed mods.
    void load_mods();

    /// Drops the Lua side of a running game: handles, event handlers, mod
    /// stores and the data registry, then collects garbage.
    void clear();

    /// What the game gave this environment.
    const Host& host() const noexcept
    {
        return _host;
    }

    /// The shared owner of the state; code that builds Lua values outside
    /// a manager keeps a copy while it works.
    const std::shared_ptr<State>& get_state() const noexcept
    {
        return _state;
    }

    /// The data directory whose scripts this environment runs.
    const lib::filesystem::path& get_data_dir() const noexcept
    {
        return _data_dir;
    }

    ModManager& get_mod_manager()
    {
        return *_mod_manager;
    }
    APIManager& get_api_manager()
    {
        return *_api_manager;
    }
    EventManager& get_event_manager()
    {
        return *_event_manager;
    }
    ExportManager& get_export_manager()
    {
        return *_export_manager;
    }
    HandleManager& get_handle_manager()
    {
        return *_handle_manager;
    }
    DataManager& get_data_manager()
    {
        return *_data_manager;
    }
    I18NManager& get_i18n_manager()
    {
        return *_i18n_manager;
    }
    Console& get_console()
    {
        return *_console;
    }
    ConfigManager& get_config_manager()
    {
        return *_config_manager;
    }

private:
    lib::filesystem::path _data_dir;
    const Host& _host;
    // Declaration order is the member order: destruction runs from the last
    // manager back to the state.
    std::shared_ptr<State> _state;
    std::unique_ptr<ModManager> _mod_manager;
    std::unique_ptr<APIManager> _api_manager;
    std::unique_ptr<EventManager> _event_manager;
    std::unique_ptr<ExportManager> _export_manager;
    std::unique_ptr<HandleManager> _handle_manager;
    std::unique_ptr<DataManager> _data_manager;
    std::unique_ptr<I18NManager> _i18n_manager;
    std::unique_ptr<Console> _console;
    std::unique_ptr<ConfigManager> _config_manager;
};

/// The one environment of the game; empty until start-up creates it.
extern std::unique_ptr<LuaEnv> lua;

} // namespace quarn::lua
