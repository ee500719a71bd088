#pragma once

// What the wired suites share: the core mod as start-up loads it, in a
// scratch program folder of the suite's own, and the message log read back
// as one text.

#include <string>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "config/config.hpp"
#include "draw/core_mod_support.hpp"
#include "i18n/i18n.hpp"
#include "input/keybind.hpp"
#include "input/keybind_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "text/message_log.hpp"

namespace quarn_test
{

/// The core mod's data and its texts in the configured language, with the
/// mod enabled so that its files (the talk file, the books) resolve; the
/// program's files then read through links from `folder`, beside a tmp/ and
/// a save folder of its own; the default key bindings. The log goes to
/// `folder`/log.
inline void start_wired_program(const lib::filesystem::path& folder)
{
    namespace fs = boost::filesystem;
    using namespace quarn;
    log::Logger::instance().init(folder / "log");
    g_config.font_file = "VL-Gothic-Regular.ttf";
    open_test_window();
    load_core_mod_data();
    const auto core = lua::ModManifest::load(filesystem::dirs::mod() / "core-0.2.6" / "mod.json");
    lua::lua->get_mod_manager().mod_versions.emplace(core.id, core.version);
    i18n::s.init();
    config_load_all_schema();

    const auto program = filesystem::dirs::mod().parent_path();
    for (const auto& entry : fs::directory_iterator{program})
    {
        const auto name = entry.path().filename().string();
        if (name != "tmp" && name != "profile" && name != "log")
            fs::create_symlink(entry.path(), folder / name);
    }
    fs::create_directories(folder / "tmp");
    fs::create_directories(folder / "profile" / "save");
    filesystem::testing::override_program_folder(folder);
    filesystem::dirs::set_base_save_directory(folder / "profile" / "save");

    initialize_keybind_actions(keybind::actions);
    KeybindManager::instance().clear();
    KeybindManager::instance().load_default_bindings(keybind::actions);
}

/// The program folder and the save folder back to the real ones, and the Lua
/// environment gone.
inline void stop_wired_program()
{
    using namespace quarn;
    filesystem::dirs::set_base_save_directory({});
    filesystem::testing::override_program_folder(std::nullopt);
    lua::lua.reset();
}

/// The message window's history as one text: the test window is too narrow
/// for whole lines, so the lines are joined with nothing between.
inline std::string message_history()
{
    std::string all;
    for (std::size_t i = 0; i < quarn::message_log.size(); ++i)
    {
        for (const auto& span : quarn::message_log.line(i).spans)
            all += span.text;
    }
    return all;
}

} // namespace quarn_test
