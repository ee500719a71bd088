/*
 * Builds the Lua state and the managers that work on it, loads the mods into it, and resets it
 * between uses without replacing it. The constructor prepares the state first, since each manager
 * receives this environment while it is still being built and can rely only on what was made
 * before it. load_mods then resolves the mod list against the mods found on disk and passes the
 * outcome to the mod manager.
 */
#include "lua_env/lua_env.hpp"

#include <stdexcept>

#include "app/filesystem.hpp"
#include "game/chara/character.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/config_manager.hpp"
#include "lua_env/console.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/i18n_manager.hpp"
#include "lua_env/mod_index.hpp"
#include "lua_env/mod_list.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_resolver.hpp"

namespace quarn::lua
{

std::unique_ptr<LuaEnv> lua;

namespace
{
/// `require` finds kernel modules first, prelude modules next, then the
/// default search path. Set through the C API: a path is never spliced
/// into Lua text.
void set_package_path(State& state, const lib::filesystem::path& data_dir)
{
    const auto script = data_dir / "script";
    const Table package = state.globals().get<Table>("package");
    // Lua tries the templates from left to right, so a kernel script hides a prelude script of the
    // same name.
    const std::string path =
        lib::filesystem::to_u8string(script / "kernel") + "/?.lua;" +
        lib::filesystem::to_u8string(script / "prelude") + "/?.lua;" +
        package.get<std::string>("path");
    package.set("path", path);
}
} // namespace

LuaEnv::LuaEnv()
    : LuaEnv(filesystem::dirs::data())
{
}

LuaEnv::LuaEnv(lib::filesystem::path data_dir)
    : _data_dir(std::move(data_dir))
{
    _state = std::make_shared<State>();
    // Both limits are set before the libraries are opened and any manager is made, so they already
    // hold for that work.
    _state->set_memory_limit(lua_memory_limit);
    _state->set_instruction_budget(lua_instruction_budget);
    _state->open_libraries();
    set_package_path(*_state, _data_dir);
    detail::set_library_source(
        _state->lua_state(), lib::filesystem::to_u8string(_data_dir / "script") + "/");

    // The API manager comes first: the event manager installs `Event` into
    // its core table and the localisation manager reads `Config` from it.
    _api_manager = std::make_unique<APIManager>(*this);
    _event_manager = std::make_unique<EventManager>(*this);
    _mod_manager = std::make_unique<ModManager>(*this);
    _handle_manager = std::make_unique<HandleManager>(*this);
    _data_manager = std::make_unique<DataManager>(*this);
    _export_manager = std::make_unique<ExportManager>(*this);
    _i18n_manager = std::make_unique<I18NManager>(*this);
    _console = std::make_unique<Console>(*this);
    _config_manager = std::make_unique<ConfigManager>(*this);
}

LuaEnv::~LuaEnv() = default;

void LuaEnv::load_mods()
{
    const auto list = ModList::from_file(filesystem::files::mod_list());
    const auto index = ModIndex::traverse(filesystem::dirs::mod());
    const auto resolved = ModVersionResolver{}.resolve(list, ModLock{}, index);
    // The left side carries the resolver's error, which is thrown before any mod is loaded.
    if (resolved.is_left())
        throw std::runtime_error{resolved.left()};
    _mod_manager->load_mods(resolved.right());
}

void LuaEnv::clear()
{
    // Handles of characters in use are removed one by one while the handle manager still has them;
    // empty slots are skipped.
    for (auto& chara : cdata)
    {
        if (chara.state() != Character::State::empty)
            _handle_manager->remove_chara_handle(chara);
    }
    _event_manager->clear();
    _mod_manager->clear_mod_stores();
    _data_manager->clear();
    _handle_manager->clear_all_handles();
    // Collected last, when the steps above have dropped their references and what they held can be
    // freed.
    _state->collect_garbage();
}

} // namespace quarn::lua
