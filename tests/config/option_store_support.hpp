/*
 * Runs each test against new folders, a reset configuration mirror and a new Lua environment with
 * the schemas loaded, and undoes this afterwards. Option values are not loaded here: a test calls
 * config_load_options itself, with a text or from config_json(). The input object and the window
 * outlive a single test, so keys held by one have to be released before the next.
 */
#pragma once

// A running option store for the configuration tests: a window, a Lua
// environment with the core mod's schema, a scratch profile folder and a
// log of its own.

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <SDL.h>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "config/config.hpp"
#include "game/state/variables.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/config_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/input.hpp"
#include "lua_api/game_host.hpp"

namespace quarn::testing
{

class OptionStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device device;
        // Two random numbers in the name keep runs that happen at the same time out of each
        // other's files.
        dir = boost::filesystem::temp_directory_path() /
            ("quarn-options-" + std::to_string(device()) + "-" + std::to_string(device()));
        boost::filesystem::create_directories(dir / "log");
        boost::filesystem::create_directories(dir / "profile" / "save");
        log::Logger::instance().init(dir / "log");
        filesystem::dirs::set_profile_directory(dir / "profile");

        // The window is opened by the first test that finds no renderer or no texture in buffer 0,
        // and is then reused.
        const auto& buffers = snail::hsp::detail::tex_buffers;
        if (!snail::Application::instance().get_renderer() || buffers.empty() || !buffers[0].texture)
            snail::hsp::title("test", "", snail::Window::FullscreenMode::windowed);

        // The mirror and the language flags are reset before the schemas are loaded, so no value
        // of an earlier test shows through.
        g_config = Config{};
        jp = 0;
        en = 0;
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
        lua::lua->load_mods();
        config_load_all_schema();
    }

    void TearDown() override
    {
        release_keys();
        lua::lua.reset();
        g_config = Config{};
        filesystem::dirs::set_profile_directory({});
        boost::system::error_code ignored;
        // With an error code remove_all does not throw, so a folder that stays behind does not
        // fail the test.
        boost::filesystem::remove_all(dir, ignored);
    }

    lua::ConfigManager& manager()
    {
        return lua::lua->get_config_manager();
    }

    // Runs Lua code in the API environment, where the module tables live
    // under `api_table.core`; gives the first result.
    lua::Result lua_run(const std::string& code)
    {
        auto& api = lua::lua->get_api_manager();
        return api.safe_script(code, api.env());
    }

    // The same, giving back the error text of a failure.
    std::string lua_error(const std::string& code)
    {
        auto& api = lua::lua->get_api_manager();
        auto result = api.safe_script(code, api.env(), lua::script_pass_on_error);
        // A fixed text marks success, so a test can compare against it or search the error.
        return result.valid() ? std::string{"(no error)"} : result.error();
    }

    lib::filesystem::path config_json() const
    {
        return dir / "profile" / "config.json";
    }

    std::string read(const lib::filesystem::path& path) const
    {
        // A file that is missing or cannot be opened reads as an empty string, not as an error.
        // Binary mode keeps line ends as they are.
        std::ifstream in{path.string(), std::ios::binary};
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void write(const lib::filesystem::path& path, const std::string& text) const
    {
        // Replaces the whole file. The folder must exist; otherwise nothing is written and no
        // error is given.
        std::ofstream out{path.string(), std::ios::binary};
        out << text;
    }

    std::string log_text() const
    {
        // Holds what was logged since SetUp, so a search also finds messages from earlier steps of
        // the same test.
        return read(dir / "log" / "0.log");
    }

    // Holds keys down as the event pump would.
    static void hold(SDL_Keycode code)
    {
        SDL_KeyboardEvent event{};
        event.type = SDL_KEYDOWN;
        event.state = SDL_PRESSED;
        event.keysym.sym = code;
        snail::Input::instance()._handle_event(event);
        held.push_back(code);
    }

    static void release_keys()
    {
        for (const auto code : held)
        {
            SDL_KeyboardEvent event{};
            event.type = SDL_KEYUP;
            event.state = SDL_RELEASED;
            event.keysym.sym = code;
            snail::Input::instance()._handle_event(event);
        }
        held.clear();
        snail::Input::instance()._update();
        snail::Input::instance()._update();
    }

    // Static because hold and release_keys are; it carries the codes from one to the other.
    static inline std::vector<SDL_Keycode> held;
    boost::filesystem::path dir;
};

} // namespace quarn::testing
