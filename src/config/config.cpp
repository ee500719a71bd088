/*
 * Connects the option store held by the Lua environment with g_config and the other globals the
 * game reads directly. Loading options first binds a setter for each entry of setter_bindings and
 * supplies the values known only at run time, then hands the option text to the manager, and last
 * settles the language, which may open a chooser on the screen. Access to the store goes through
 * config_manager(), which throws while there is no Lua environment.
 */
#include "config/config.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <variant>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "legacy/globals.hpp"
#include "lua_env/config_manager.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "media/application.hpp"
#include "media/hsp_routines.hpp"
#include "media/renderer.hpp"
#include "app/save_folder_names.hpp"
#include "i18n/language.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{



lua::ConfigManager& config_manager()
{
    // A call made too early ends in an exception that names the cause, not in a null dereference.
    if (!lua::lua)
        throw std::runtime_error{"The option store is not ready: no Lua environment"};
    return lua::lua->get_config_manager();
}

} // namespace



template <typename T>
T config_get(const std::string& key)
{
    return config_manager().get<T>(key);
}

template <typename T>
void config_set(const std::string& key, const T& value)
{
    config_manager().set(key, value);
}

// The templates are defined in this source file, so other files can link only to the types
// instantiated here. A further value type needs its own lines for get and set.
template bool config_get<bool>(const std::string&);
template int config_get<int>(const std::string&);
template std::string config_get<std::string>(const std::string&);
template void config_set<bool>(const std::string&, const bool&);
template void config_set<int>(const std::string&, const int&);
template void config_set<std::string>(const std::string&, const std::string&);



// Judges the text of the path alone, without asking the disk. "sub/a.ttf" passes; "/a.ttf" does
// not, and neither does "sub/../a.ttf", because ".." is refused wherever it stands. An empty value
// has no parts and passes.
bool is_contained_relative_path(const std::string& value)
{
    // A NUL would end the name early once it is handed on as a C string, so the name checked and
    // the name opened could differ.
    if (value.find('\0') != std::string::npos)
        return false;
    const auto path = lib::filesystem::from_u8string(value);
    // is_absolute alone is not enough: on Windows "C:a.ttf" has only a root name and "\a.ttf" only
    // a root directory, and neither counts as absolute.
    if (path.has_root_name() || path.has_root_directory() || path.is_absolute())
        return false;
    for (const auto& part : path)
    {
        if (part == "..")
            return false;
    }
    return true;
}



namespace
{

// A file name taken from an option: kept when it stays inside its folder,
// else refused with a warning and left empty.
std::string checked_file_option(const std::string& key, const std::string& value)
{
    if (is_contained_relative_path(value))
        return value;
    log::warn("config") << "Refused the value of " << key
                        << ": it must name a file inside its folder: " << value;
    return {};
}

} // namespace



namespace setters
{

// "low" renders text without smoothing; "high" smooths and blends.
void font_quality(const std::string& value)
{
    bool high = true;
    if (value == "low")
    {
        high = false;
    }
    else if (value != "high")
    {
        // Only a warning: an unknown value goes on as "high".
        log::warn("config") << "Unsupported font quality: " << value;
    }
    // This function keeps no copy of the value, so a call made while there is no renderer applies
    // nothing.
    if (auto* renderer = snail::Application::instance().get_renderer())
    {
        renderer->set_text_quality(high);
    }
}

// The destination is a global outside Config, which is why this option and the next need a
// function where others use a member pointer.
void font_size_adjustment(const int& value)
{
    sizefix = value;
}

void font_vertical_offset(const int& value)
{
    vfix = value;
}

void game_default_save(const std::string& value)
{
    // A refused name empties defload; it does not keep its former value.
    defload = checked_file_option("core.game.default_save", value);
}

// Whether the counter is drawn is read at every frame; setting the option
// starts a fresh measurement.
void vantor_show_fps(const bool& value)
{
    g_config.show_fps = value;
    lib::g_fps_counter.reset();
}

// Takes effect when the window opens at the next start.
void screen_fullscreen(const std::string& value)
{
    // Any other text, unknown ones included, ends as 0 without a warning.
    if (value == "fullscreen")
        g_config.fullscreen = 1;
    else if (value == "desktop_fullscreen")
        g_config.fullscreen = 4097;
    else
        g_config.fullscreen = 0;
}

void font_file(const std::string& value)
{
    g_config.font_file = checked_file_option("core.font.file", value);
}

void vantor_startup_script(const std::string& value)
{
    g_config.startup_script = checked_file_option("core.vantor.startup_script", value);
}

} // namespace setters



namespace
{

using Target = std::variant<
    bool Config::*,
    int Config::*,
    std::string Config::*,
    void (*)(const bool&),
    void (*)(const int&),
    void (*)(const std::string&)>;

// Ties one option key to the place that receives its value. A member pointer means a plain copy
// into g_config; a function serves values that need a check, a translation or another destination.
// The alternative held by target also fixes the C++ type the Lua value is converted to.
struct SetterBinding
{
    const char* name; // the key without "core."
    Target target;
};

// The type of each right-hand side picks the alternative of Target, so a Config member must be
// exactly bool, int or std::string; another type needs a new alternative there and perhaps a new
// branch in make_setter. An option left out of this table is not pushed into C++ by it and has to
// be asked for with config_get.
const SetterBinding setter_bindings[] = {
    {"anime.alert_wait", &Config::alert_wait},
    {"anime.always_center", &Config::always_center},
    {"anime.anime_wait", &Config::anime_wait},
    {"anime.attack_anime", &Config::attack_anime},
    {"anime.auto_turn_speed", &Config::auto_turn_speed},
    {"anime.general_wait", &Config::general_wait},
    {"anime.screen_refresh", &Config::screen_refresh},
    {"anime.scroll", &Config::anime_scroll},
    {"anime.scroll_when_run", &Config::scroll_when_run},
    {"anime.title_effect", &Config::title_effect},
    {"anime.weather_effect", &Config::weather_effect},
    {"anime.window_anime", &Config::window_anime},
    {"balance.extra_class", &Config::extra_class},
    {"balance.extra_race", &Config::extra_race},
    {"balance.restock_interval", &Config::restock_interval},
    {"font.file", &setters::font_file},
    {"vantor.allow_enhanced_skill_tracking", &Config::allow_enhanced_skill_tracking},
    {"vantor.autopick", &Config::autopick},
    {"vantor.autosave", &Config::autosave},
    {"vantor.auto_target", &Config::auto_target},
    {"vantor.damage_popup", &Config::damage_popup},
    {"vantor.digital_clock", &Config::digital_clock},
    {"vantor.enhanced_skill_tracking_lowerbound", &Config::enhanced_skill_tracking_lowerbound},
    {"vantor.enhanced_skill_tracking_upperbound", &Config::enhanced_skill_tracking_upperbound},
    {"vantor.hp_bar_position", &Config::hp_bar_position},
    {"vantor.leash_icon", &Config::leash_icon},
    {"vantor.max_damage_popup", &Config::max_damage_popup},
    {"vantor.pcc_graphic_scale", &Config::pcc_graphic_scale},
    {"vantor.skip_confirm_at_shop", &Config::skip_confirm_at_shop},
    {"vantor.skip_overcasting_warning", &Config::skip_overcasting_warning},
    {"vantor.startup_script", &setters::vantor_startup_script},
    {"game.attack_neutral_npcs", &Config::attack_neutral_npcs},
    {"game.extra_help", &Config::extra_help},
    {"game.hide_autoidentify", &Config::hide_autoidentify},
    {"game.hide_shop_updates", &Config::hide_shop_updates},
    {"game.story", &Config::story},
    {"input.attack_wait", &Config::attack_wait},
    {"input.autodisable_numlock", &Config::autodisable_numlock},
    {"input.initial_key_repeat_wait", &Config::initial_key_repeat_wait},
    {"input.joypad", &Config::joypad},
    {"input.key_repeat_wait", &Config::key_repeat_wait},
    {"input.key_wait", &Config::input_key_wait},
    {"input.run_wait", &Config::run_wait},
    {"input.select_fast_start_wait", &Config::select_fast_start_wait},
    {"input.select_fast_wait", &Config::select_fast_wait},
    {"input.select_wait", &Config::select_wait},
    {"input.start_run_wait", &Config::start_run_wait},
    {"input.walk_wait", &Config::walk_wait},
    {"language.language", &Config::language},
    {"message.add_timestamps", &Config::message_add_timestamps},
    {"message.transparency", &Config::message_transparency},
    {"net.is_enabled", &Config::net_enabled},
    {"screen.display_mode", &Config::display_mode},
    {"screen.heartbeat", &Config::heartbeat},
    {"screen.high_quality_shadows", &Config::high_quality_shadows},
    {"screen.music", &Config::music},
    {"screen.music_volume", &Config::music_volume},
    {"screen.object_shadows", &Config::object_shadows},
    {"screen.skip_random_event_popups", &Config::skip_random_event_popups},
    {"screen.sound", &Config::screen_sound},
    {"screen.sound_volume", &Config::sound_volume},
    {"screen.stereo_sound", &Config::stereo_sound},
    {"font.quality", &setters::font_quality},
    {"font.size_adjustment", &setters::font_size_adjustment},
    {"font.vertical_offset", &setters::font_vertical_offset},
    {"game.default_save", &setters::game_default_save},
    {"vantor.show_fps", &setters::vantor_show_fps},
    {"screen.fullscreen", &setters::screen_fullscreen},
};

// A Lua function taking the option's value, converted as bound arguments
// are, and handing it to the target.
lua::ProtectedFunction make_setter(lua::State& state, const Target& target)
{
    // The lambda is instantiated once for each alternative, so inside it target has a concrete
    // type and the branch is chosen at compile time.
    return std::visit(
        [&state](auto target) -> lua::ProtectedFunction {
            using T = decltype(target);
            if constexpr (std::is_member_object_pointer_v<T>)
            {
                using Value = std::remove_cvref_t<decltype(g_config.*target)>;
                // The member pointer is captured by value because the Lua function outlives this
                // call. It is applied to the global g_config each time the setter runs, so
                // replacing the contents of g_config does not leave the setter with a stale
                // address.
                return state.create_function(
                    [target](const Value& value) { g_config.*target = value; });
            }
            else
            {
                return state.create_function(target);
            }
        },
        target);
}

void bind_setters()
{
    auto& manager = config_manager();
    for (const auto& binding : setter_bindings)
    {
        // The table leaves out the common prefix: "font.file" is bound as "core.font.file".
        manager.bind_setter(
            std::string{"core."} + binding.name,
            make_setter(manager.state(), binding.target));
    }
}

void inject_display_modes(lua::ConfigManager& manager)
{
    auto& app = snail::Application::instance();
    const auto modes = app.get_display_modes();
    // With no modes reported there is nothing to offer, so the option's values are left untouched.
    if (modes.empty())
        return;
    std::vector<std::string> names;
    names.reserve(modes.size());
    for (const auto& [name, mode] : modes)
        names.push_back(name);
    manager.inject_enum("core.screen.display_mode", names, app.get_default_display_mode());
}

void inject_save_folders(lua::ConfigManager& manager)
{
    std::vector<std::string> folders{""};
    const auto save_dir = filesystem::dirs::save();
    boost::system::error_code ec;
    // With an error code, is_directory answers false for a missing folder and does not throw, so a
    // start without a save folder just adds no names.
    if (!save_dir.empty() && boost::filesystem::is_directory(save_dir, ec))
    {
        for (const auto& entry : lib::filesystem::iter_dir(save_dir))
        {
            const auto name = lib::filesystem::to_u8string(entry.path().filename());
            // Plain files and work folders are left out, so neither is offered as a default save.
            if (boost::filesystem::is_directory(entry.path(), ec) && !is_save_work_folder(name))
                folders.push_back(name);
        }
    }
    manager.inject_enum("core.game.default_save", folders, "");
}

void size_scratch_arrays()
{
    allocate_and_clear_vector(s, 40);
    allocate_and_clear_vector(p, 100);
    allocate_and_clear_vector(rtval, 10);
    allocate_and_clear_vector(key_select, 20);
    clear_texts_with_buffer(buff, 10'000);
}

// The two names must agree with the list given to inject_enum in load_options_internal and with
// what query_language returns; a new language has to be added in all three places.
bool is_known_language(const std::string& language)
{
    return language == "en" || language == "jp";
}

// Shared by both config_load_options overloads, which differ only in where the text comes from.
// The steps depend on their order: window size, setters and enum values come before the load, and
// the language is settled after it.
void load_options_internal(std::istream& in, const std::string& name)
{
    auto& manager = config_manager();
    auto& app = snail::Application::instance();

    // query_language clears the screen using these two, so they must be set before the language is
    // settled below.
    windoww = app.width();
    windowh = app.height();
    time_warn = static_cast<int>(timeGetTime() / 1000);
    time_begin = time_warn;
    // Set before the load, so that "core.input.key_wait" can still replace it through its setter.
    g_config.input_key_wait = 30;
    mesbox(keylog(0), false);
    size_scratch_arrays();

    // The setters must be bound before load_options, since the values read reach g_config through
    // them and the language test below looks there.
    bind_setters();
    inject_display_modes(manager);
    // The default is neither of the two listed languages, so while it is in force
    // is_known_language fails and the chooser opens.
    manager.inject_enum("core.language.language", {"en", "jp"}, "__unknown__");
    inject_save_folders(manager);

    manager.load_options(in, name);

    // Any language but the two the game has names no locale folder: ask.
    if (!is_known_language(g_config.language))
    {
        // Set through the manager so that the store holds the choice too; the bound setter copies
        // it to g_config.language, which the lines below read.
        manager.set("core.language.language", query_language());
    }

    if (g_config.language == "jp")
        jp = 1;
    else
        en = 1;
    i18n::set_running_language(g_config.language);
}

} // namespace



// Keeps the order of load_order, so schemas are loaded in the order of the mods. An id with no
// entry in mod_envs is skipped.
std::vector<ModWithOptions> loaded_mods_with_options()
{
    std::vector<ModWithOptions> result;
    const auto& mods = config_manager().lua_env().get_mod_manager();
    for (const auto& id : mods.load_order)
    {
        const auto found = mods.mod_envs.find(id);
        if (found != mods.mod_envs.end())
            result.push_back({id, found->second.manifest.path});
    }
    return result;
}








void config_load_all_schema()
{
    auto& manager = config_manager();
    for (const auto& mod : loaded_mods_with_options())
    {
        // folder is optional, and without one there is no place to look for a schema file.
        if (!mod.folder)
            continue;
        const auto path = *mod.folder / "config-schema.lua";
        boost::system::error_code ec;
        // A schema file is not required. A failed query is treated like a missing file: the mod is
        // passed over without a message.
        if (!boost::filesystem::exists(path, ec) || ec)
            continue;
        // native() keeps the system's own path encoding, wide characters on Windows, so folders
        // with non-ASCII names open; the UTF-8 form serves as the name given to the manager.
        // Binary mode passes line ends on as they are stored.
        std::ifstream in{path.native(), std::ios::binary};
        manager.load_schema(in, lib::filesystem::to_u8string(path), mod.id);
    }
}

void config_load_schema(const std::string& source, const std::string& mod_id)
{
    config_manager().load_schema(source, "[string stream]", mod_id);
}

void config_load_options()
{
    const auto path = filesystem::files::profile_local_config();
    // The stream is not tested here, so a profile without an option file reaches load_options as a
    // stream that failed to open.
    std::ifstream in{path.native(), std::ios::binary};
    load_options_internal(in, lib::filesystem::to_u8string(path));
}

void config_load_options(const std::string& source)
{
    std::istringstream in{source};
    load_options_internal(in, "[string stream]");
}

void config_save()
{
    config_manager().save(filesystem::files::profile_local_config());
}

void config_clear()
{
    // Resets only the members of Config; sizefix, vfix and defload, which other setters write, lie
    // outside it.
    g_config = Config{};
    i18n::set_running_language("");
    config_manager().clear();
}



// Runs its own loop of drawing and polling and blocks the caller until a key confirms; there is no
// way to cancel. The texts are fixed in both languages, because none has been settled when
// load_options_internal calls this.
std::string query_language()
{
    static const snail::Color bg_color{160, 145, 128, 255};
    static const snail::Color fg_color{71, 64, 55, 255};

    gsel(0);
    gmode(0, 255);
    // The option's font is set aside for this screen and put back after the loop. The swap has to
    // come before font(), so that the chooser's font is the one in place when it is called.
    const auto kept_font = g_config.font_file;
    g_config.font_file = language_chooser_font;
    font(16, 0);

    bool english = false;
    while (true)
    {
        // The whole window is repainted in each round; otherwise the old ">" would stay beside the
        // other entry after a move.
        boxf(0, 0, windoww, windowh, bg_color);
        mes(40, 40, "Choose your language and press Enter key.", fg_color);
        mes(40, 60, "言語を選びENTERキーを押してください。", fg_color);
        mes(50, 90, "Japanese (日本語)", fg_color);
        mes(50, 110, "English", fg_color);
        // 90 and 110 are the rows of the two entries above and must move with them.
        mes(35, english ? 110 : 90, ">", fg_color);
        redraw();
        await(30);

        // The keys set the choice and do not toggle it, so a key held over several rounds does not
        // make the marker jump back and forth.
        if (getkey(snail::Key::down) || getkey(snail::Key::keypad_2))
            english = true;
        if (getkey(snail::Key::up) || getkey(snail::Key::keypad_8))
            english = false;
        if (getkey(snail::Key::enter) || getkey(snail::Key::keypad_enter) ||
            getkey(snail::Key::space))
        {
            break;
        }
    }

    g_config.font_file = kept_font;
    return english ? "en" : "jp";
}

} // namespace quarn
