/*
 * Checks the path of an option value from the schema and the option file, through the Lua option
 * store, into g_config and a few plain globals, and back into the file. Values enter by
 * config_load_options, config_set or a script's Config.set, and each way has rules of its own for
 * bounds and wrong types. Schemas come first and options second, since a load fills in defaults
 * and holds the file to the schema. A load without a known language asks for one and waits for a
 * key, so the tests give a language in the text or hold keys down beforehand.
 */
#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "startup/init_stages.hpp"
#include "app/json5.hpp"
#include "config/config.hpp"
#include "i18n/i18n.hpp"
#include "media/configured_options.hpp"
#include "media/hsp_routines.hpp"
#include "media/renderer.hpp"
#include "media/media_support.hpp"
#include "option_store_support.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn;
using quarn::testing::OptionStore;

namespace quarn::setters
{
// Declared here so that a test can call the setter directly, with a value that the option itself
// would refuse.
void font_quality(const std::string& value);
}

namespace
{

// The language is given so that no prompt appears.
const std::string english = R"({core: {language: {language: "en"}}})";

// Ties an option key to the g_config member that follows it. The kind chooses the type used to
// reach the option, and read gives the member as text, so one loop can compare members of
// different types.
struct Mirror
{
    const char* key;
    enum Kind
    {
        boolean,
        integer,
        text,
    } kind;
    std::function<std::string()> read;
};

// The lambda captures nothing and looks at g_config when it is called. The table can therefore be
// built once at program start and still follow each reset and load.
#define QUARN_BOOL(key, member) \
    Mirror{key, Mirror::boolean, [] { return std::string{g_config.member ? "true" : "false"}; }}
#define QUARN_INT(key, member) \
    Mirror{key, Mirror::integer, [] { return std::to_string(g_config.member); }}
#define QUARN_TEXT(key, member) Mirror{key, Mirror::text, [] { return g_config.member; }}

// Every option that a member of the mirror follows by copying.
const std::vector<Mirror> mirrors = {
    QUARN_INT("core.anime.alert_wait", alert_wait),
    QUARN_BOOL("core.anime.always_center", always_center),
    QUARN_INT("core.anime.anime_wait", anime_wait),
    QUARN_BOOL("core.anime.attack_anime", attack_anime),
    QUARN_TEXT("core.anime.auto_turn_speed", auto_turn_speed),
    QUARN_INT("core.anime.general_wait", general_wait),
    QUARN_INT("core.anime.screen_refresh", screen_refresh),
    QUARN_BOOL("core.anime.scroll", anime_scroll),
    QUARN_BOOL("core.anime.scroll_when_run", scroll_when_run),
    QUARN_BOOL("core.anime.title_effect", title_effect),
    QUARN_BOOL("core.anime.weather_effect", weather_effect),
    QUARN_BOOL("core.anime.window_anime", window_anime),
    QUARN_BOOL("core.balance.extra_class", extra_class),
    QUARN_BOOL("core.balance.extra_race", extra_race),
    QUARN_INT("core.balance.restock_interval", restock_interval),
    QUARN_TEXT("core.font.file", font_file),
    QUARN_BOOL("core.vantor.allow_enhanced_skill_tracking", allow_enhanced_skill_tracking),
    QUARN_BOOL("core.vantor.autopick", autopick),
    QUARN_BOOL("core.vantor.autosave", autosave),
    QUARN_BOOL("core.vantor.auto_target", auto_target),
    QUARN_BOOL("core.vantor.damage_popup", damage_popup),
    QUARN_BOOL("core.vantor.digital_clock", digital_clock),
    QUARN_INT("core.vantor.enhanced_skill_tracking_lowerbound", enhanced_skill_tracking_lowerbound),
    QUARN_INT("core.vantor.enhanced_skill_tracking_upperbound", enhanced_skill_tracking_upperbound),
    QUARN_TEXT("core.vantor.hp_bar_position", hp_bar_position),
    QUARN_BOOL("core.vantor.leash_icon", leash_icon),
    QUARN_INT("core.vantor.max_damage_popup", max_damage_popup),
    QUARN_TEXT("core.vantor.pcc_graphic_scale", pcc_graphic_scale),
    QUARN_BOOL("core.vantor.skip_confirm_at_shop", skip_confirm_at_shop),
    QUARN_BOOL("core.vantor.skip_overcasting_warning", skip_overcasting_warning),
    QUARN_TEXT("core.vantor.startup_script", startup_script),
    QUARN_BOOL("core.game.attack_neutral_npcs", attack_neutral_npcs),
    QUARN_BOOL("core.game.extra_help", extra_help),
    QUARN_BOOL("core.game.hide_autoidentify", hide_autoidentify),
    QUARN_BOOL("core.game.hide_shop_updates", hide_shop_updates),
    QUARN_BOOL("core.game.story", story),
    QUARN_INT("core.input.attack_wait", attack_wait),
    QUARN_BOOL("core.input.autodisable_numlock", autodisable_numlock),
    QUARN_INT("core.input.initial_key_repeat_wait", initial_key_repeat_wait),
    QUARN_BOOL("core.input.joypad", joypad),
    QUARN_INT("core.input.key_repeat_wait", key_repeat_wait),
    QUARN_INT("core.input.key_wait", input_key_wait),
    QUARN_INT("core.input.run_wait", run_wait),
    QUARN_INT("core.input.select_fast_start_wait", select_fast_start_wait),
    QUARN_INT("core.input.select_fast_wait", select_fast_wait),
    QUARN_INT("core.input.select_wait", select_wait),
    QUARN_INT("core.input.start_run_wait", start_run_wait),
    QUARN_INT("core.input.walk_wait", walk_wait),
    QUARN_TEXT("core.language.language", language),
    QUARN_BOOL("core.message.add_timestamps", message_add_timestamps),
    QUARN_INT("core.message.transparency", message_transparency),
    QUARN_BOOL("core.net.is_enabled", net_enabled),
    QUARN_TEXT("core.screen.display_mode", display_mode),
    QUARN_BOOL("core.screen.heartbeat", heartbeat),
    QUARN_BOOL("core.screen.high_quality_shadows", high_quality_shadows),
    QUARN_BOOL("core.screen.music", music),
    QUARN_INT("core.screen.music_volume", music_volume),
    QUARN_BOOL("core.screen.object_shadows", object_shadows),
    QUARN_BOOL("core.screen.skip_random_event_popups", skip_random_event_popups),
    QUARN_BOOL("core.screen.sound", screen_sound),
    QUARN_INT("core.screen.sound_volume", sound_volume),
    QUARN_BOOL("core.screen.stereo_sound", stereo_sound),
};

// Gives the stored option in the same text form as Mirror::read, with "true" and "false" for
// booleans, so the two can be compared as strings.
std::string option_text(lua::ConfigManager& manager, const Mirror& m)
{
    switch (m.kind)
    {
    case Mirror::boolean: return manager.get<bool>(m.key) ? "true" : "false";
    case Mirror::integer: return std::to_string(manager.get<int>(m.key));
    default: return manager.get<std::string>(m.key);
    }
}

} // namespace



// SetUp has loaded the schemas but no option values. The members still hold false, 0 or an empty
// text, not the schema's defaults, which arrive with config_load_options.
TEST_F(OptionStore, BeforeLoadingTheMirrorHoldsItsStartValues)
{
    for (const auto& m : mirrors)
    {
        SCOPED_TRACE(m.key);
        const auto value = m.read();
        EXPECT_TRUE(value == "false" || value == "0" || value.empty()) << value;
    }
}

TEST_F(OptionStore, EveryMirrorMemberFollowsItsOption)
{
    config_load_options(english);
    auto& store = manager();
    for (const auto& m : mirrors)
    {
        SCOPED_TRACE(m.key);
        // Compared before anything is set, so this covers the defaults that the load copied into
        // the mirror.
        EXPECT_EQ(m.read(), option_text(store, m));
        switch (m.kind)
        {
        case Mirror::boolean:
            // Setting true, false and true again makes at least two real changes whatever the
            // default was, so a member that never follows cannot pass by chance.
            for (const bool value : {true, false, true})
            {
                config_set<bool>(m.key, value);
                EXPECT_EQ(m.read(), value ? "true" : "false");
            }
            break;
        case Mirror::integer:
            // Two different values, so at least one of them differs from the default.
            for (const int value : {3, 9})
            {
                config_set<int>(m.key, value);
                EXPECT_EQ(m.read(), std::to_string(value));
                EXPECT_EQ(config_get<int>(m.key), value);
            }
            break;
        case Mirror::text:
            // An enum option takes just its listed values, so these are tried one by one. The list
            // is asserted to have entries, as an empty one would pass without testing anything.
            if (store.is_enum_option(m.key))
            {
                const auto values = store.get_enum(m.key).as<std::vector<std::string>>();
                ASSERT_FALSE(values.empty());
                for (const auto& value : values)
                {
                    config_set<std::string>(m.key, value);
                    EXPECT_EQ(m.read(), value);
                }
            }
            else
            {
                // Some of the free texts are file names that have to stay inside a folder, so the
                // sample is a relative path that such an option accepts too.
                config_set<std::string>(m.key, "sub/name.txt");
                EXPECT_EQ(m.read(), "sub/name.txt");
            }
            break;
        }
    }
}

// The sound choice reads its switches and volumes from the mirror.
TEST_F(OptionStore, TheSoundChoiceReadsTheSoundOptions)
{
    // music is left out on purpose: it has to come out as true, its default, while the options
    // named beside it change.
    config_load_options(R"({core: {language: {language: "en"}, screen: {sound: false, sound_volume: 5, music_volume: 3, stereo_sound: false}}})");
    const auto options = seams::audio_options();
    EXPECT_FALSE(options.sound);
    EXPECT_EQ(options.sound_volume, 5);
    EXPECT_TRUE(options.music);
    EXPECT_EQ(options.music_volume, 3);
    EXPECT_FALSE(options.stereo_sound);
    // Loading again with nothing but the language brings the defaults back: a load starts from the
    // schema and does not add to the values of the load before.
    config_load_options(english);
    const auto defaults = seams::audio_options();
    EXPECT_TRUE(defaults.sound);
    EXPECT_EQ(defaults.sound_volume, 8);
    EXPECT_EQ(defaults.music_volume, 8);
    EXPECT_TRUE(defaults.stereo_sound);
}

TEST_F(OptionStore, LoadedValuesReachTheMirror)
{
    config_load_options(R"({
        core: {
            anime: {alert_wait: 70, scroll: false, auto_turn_speed: "highest"},
            input: {key_wait: 7, joypad: true},
            screen: {fullscreen: "desktop_fullscreen", music_volume: 6},
            font: {size_adjustment: 2, vertical_offset: -4},
            language: {language: "en"},
        },
    })");
    EXPECT_EQ(g_config.alert_wait, 70);
    EXPECT_FALSE(g_config.anime_scroll);
    EXPECT_EQ(g_config.auto_turn_speed, "highest");
    EXPECT_EQ(g_config.input_key_wait, 7);
    EXPECT_TRUE(g_config.joypad);
    // The name is turned into SDL's window flag: SDL_WINDOW_FULLSCREEN_DESKTOP is 0x1001, which is
    // 4097.
    EXPECT_EQ(g_config.fullscreen, 4097);
    EXPECT_EQ(g_config.music_volume, 6);
    // The two font adjustments and the language flags are plain globals outside g_config, so the
    // table of mirrors does not cover them.
    EXPECT_EQ(sizefix, 2);
    EXPECT_EQ(vfix, -4);
    EXPECT_EQ(en, 1);
    EXPECT_EQ(jp, 0);
    // Untouched options have their defaults.
    EXPECT_TRUE(g_config.always_center);
    EXPECT_EQ(g_config.hp_bar_position, "right");
    // Goes over the whole table, so an option that the text does not name is checked against the
    // store as well.
    for (const auto& m : mirrors)
    {
        SCOPED_TRACE(m.key);
        EXPECT_EQ(m.read(), option_text(manager(), m));
    }

    // The legacy scratch arrays are sized whatever they held.
    EXPECT_EQ(s.size(), 40u);
    EXPECT_EQ(p.size(), 100u);
    EXPECT_EQ(buff(0).size(), 10000u);
}

TEST_F(OptionStore, NumbersConvertByOneRule)
{
    // A mod of its own with one option of each kind needed, so that the conversions can be tried
    // without a setter or mirror member behind them.
    config_load_schema(R"(
        return {
            section "s" {
                integer "n" { default = 1, min = 0, max = 10, step = 1 },
                string "t" { default = "" },
                boolean "flag" { default = true },
            },
        })",
        "probe");
    config_load_options(english);

    struct Case
    {
        const char* lua_value;
        int as_int;
        // Null where the text form is not checked, as for NaN and -1e300.
        const char* as_text;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A numeric text is converted,
    // NaN gives 0, and what does not fit an int is held to its limits: 1 << 40 is 1099511627776,
    // far above INT_MAX.
    const Case cases[] = {
        {"2.5", 3, "2.5"},
        {"-2.5", -3, "-2.5"},
        {"5", 5, "5"},
        {"'7'", 7, "7"},
        {"0/0", 0, nullptr},
        {"1 << 40", INT_MAX, "1099511627776"},
        {"-1e300", INT_MIN, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lua_value);
        // Setting does not hold a number to the schema's bounds: n has a maximum of 10, yet 1 <<
        // 40 is stored whole, as its text form shows. Bounds are applied to the option file.
        lua_run(std::string{"api_table.core.Config.set('probe.s.n', "} + c.lua_value + ")");
        EXPECT_EQ(config_get<int>("probe.s.n"), c.as_int);
        if (c.as_text)
        {
            EXPECT_EQ(config_get<std::string>("probe.s.n"), c.as_text);
        }
    }
    config_set<int>("probe.s.n", 0);
    EXPECT_TRUE(config_get<bool>("probe.s.n")); // 0 is true in Lua
    // A boolean read as text gives an empty string and raises no error.
    EXPECT_EQ(config_get<std::string>("probe.s.flag"), "");

    // The same conversion from Lua reaches a mirror member.
    lua_run("api_table.core.Config.set('core.input.key_wait', 2.5)");
    // 2.5 reaches the member rounded to 3, by the same rule as the int read above.
    EXPECT_EQ(g_config.input_key_wait, 3);
    lua_run("api_table.core.Config.set('core.input.key_wait', '7')");
    EXPECT_EQ(g_config.input_key_wait, 7);
    EXPECT_EQ(lua_run("return api_table.core.Config.get('core.input.key_wait')").get<int>(), 7);

    // And from the option file.
    // And from the option file, held to the schema: clamped to the
    // bounds; NaN and values of another kind give way to the default.
    config_load_options(R"({core: {language: {language: "en"}, input: {key_wait: 1e12, walk_wait: NaN, joypad: 1}}})");
    // 1e12 is held to the maximum of 20, while NaN has no nearest bound and so walk_wait falls
    // back to its default of 5.
    EXPECT_EQ(g_config.input_key_wait, 20);
    EXPECT_EQ(g_config.walk_wait, 5);
    EXPECT_FALSE(g_config.joypad); // not a boolean: the default
}

TEST_F(OptionStore, OptionObjectErrorsComeOutAsLuaErrors)
{
    config_load_options(english);
    // An unknown key, a value of the wrong type and a name outside the enum each raise an error
    // that C++ code can catch as lua::Error.
    EXPECT_THROW(config_get<int>("core.input.no_such_option"), lua::Error);
    EXPECT_THROW(config_set<bool>("core.input.key_wait", true), lua::Error);
    EXPECT_THROW(config_set<std::string>("core.screen.fullscreen", "huge"), lua::Error);
    // The refused "huge" has left the mirror at the windowed value.
    EXPECT_EQ(g_config.fullscreen, 0);

    // A table that contains itself is refused with an error, and so is a call without a value
    // below. Both go through lua_error, which gives the error as text and does not throw.
    EXPECT_NE(lua_error("local t = {}; t.t = t; api_table.core.Config.set('core.font.file', t)"),
              "(no error)");
    EXPECT_NE(lua_error("api_table.core.Config.set('core.input.key_wait')"), "(no error)");
}

TEST_F(OptionStore, RarelyReadOptionsAreDeclared)
{
    config_load_options(english);
    for (const char* key :
         {"core.vantor.show_fps", "core.vantor.run_script_in_save", "core.screen.stereo_sound",
          "core.wizard.is_enabled", "core.wizard.can_cast_all_spells",
          "core.wizard.can_unlock_all_keys", "core.wizard.no_hp_damage", "core.wizard.no_hungry",
          "core.wizard.no_mp_damage", "core.wizard.no_sleepy", "core.wizard.no_sp_damage",
          "core.wizard.no_spellstock_cost", "core.net.is_alias_vote_enabled",
          "core.net.hide_your_alias", "core.net.hide_your_name"})
    {
        SCOPED_TRACE(key);
        // Checks the declared type, not a value: an option missing from the schema would otherwise
        // show up just when the rare code that reads it runs.
        EXPECT_TRUE(manager().is_boolean_option(key));
    }
    EXPECT_TRUE(manager().is_integer_option("core.screen.heartbeat_threshold"));
    EXPECT_TRUE(manager().is_integer_option("core.net.chat_receive_interval"));
    for (const char* key : {"core.net.chat", "core.net.death", "core.net.wish", "core.net.news"})
    {
        SCOPED_TRACE(key);
        ASSERT_TRUE(manager().is_enum_option(key));
        EXPECT_EQ(manager().get_enum(key).as<std::vector<std::string>>(),
                  (std::vector<std::string>{"disabled", "receive", "send_receive"}));
    }
    // Hidden concerns the menu. The options of the section can be set and read like others, as the
    // end of this test does.
    EXPECT_TRUE(manager().is_hidden("core.wizard"));
    // The children come in the order of the schema, not sorted, with "screen" first.
    EXPECT_EQ(manager().get_children_keys("core").as<std::vector<std::string>>().front(), "screen");

    config_set<bool>("core.wizard.is_enabled", true);
    EXPECT_TRUE(config_get<bool>("core.wizard.is_enabled"));
    EXPECT_TRUE(config_get<bool>("core.wizard.is_enabled"));
}

TEST_F(OptionStore, NamedSetters)
{
    config_load_options(english);
    // The renderer belongs to the application and is not owned here. Its state shows whether the
    // setter has acted beyond the store.
    auto* renderer = snail::Application::instance().get_renderer();

    config_set<std::string>("core.font.quality", "low");
    EXPECT_FALSE(renderer->text_quality());
    config_set<std::string>("core.font.quality", "high");
    EXPECT_TRUE(renderer->text_quality());

    // The frame overlay reads the mirror at every frame.
    config_set<bool>("core.vantor.show_fps", true);
    EXPECT_TRUE(configured_options::show_fps());
    // The count is set to 5 so that the reset can be seen: changing the option starts the counter
    // again at 1.
    lib::g_fps_counter.frames = 5;
    config_set<bool>("core.vantor.show_fps", false);
    EXPECT_EQ(lib::g_fps_counter.frames, 1);
    EXPECT_FALSE(configured_options::show_fps());

    config_set<std::string>("core.screen.fullscreen", "fullscreen");
    // 1 is SDL_WINDOW_FULLSCREEN, and 0 stands for a plain window.
    EXPECT_EQ(g_config.fullscreen, 1);
    config_set<std::string>("core.screen.fullscreen", "windowed");
    EXPECT_EQ(g_config.fullscreen, 0);

    config_set<int>("core.font.size_adjustment", -3);
    EXPECT_EQ(sizefix, -3);
}

TEST_F(OptionStore, AnUnsupportedFontQualityWarnsAndSmooths)
{
    config_load_options(english);
    auto* renderer = snail::Application::instance().get_renderer();
    // Smoothing is turned off first, so finding it on afterwards can only come from the setter.
    renderer->set_text_quality(false);
    // Called directly because the enum check of the option would stop "medium" before it got here.
    // The setter warns and falls back to smooth text instead of raising an error.
    setters::font_quality("medium");
    EXPECT_TRUE(renderer->text_quality());
    EXPECT_NE(log_text().find("WARN  [config] Unsupported font quality: medium"), std::string::npos);
    // The option itself only takes the two qualities.
    EXPECT_THROW(config_set<std::string>("core.font.quality", "medium"), lua::Error);
}

TEST_F(OptionStore, FileNamesMustStayInsideTheirFolder)
{
    // One path is absolute and the other climbs out with "..". Neither stops the load: the mirror
    // gets an empty name and the log a warning that names the option.
    config_load_options(R"({core: {
        language: {language: "en"},
        font: {file: "/etc/passwd"},
        vantor: {startup_script: "../../profile/other/evil.lua"},
    }})");
    EXPECT_EQ(g_config.font_file, "");
    EXPECT_EQ(g_config.startup_script, "");
    const auto log = log_text();
    EXPECT_NE(log.find("WARN  [config] Refused the value of core.font.file"), std::string::npos) << log;
    EXPECT_NE(log.find("Refused the value of core.vantor.startup_script"), std::string::npos) << log;

    // A subfolder and a space in the name are both accepted.
    config_set<std::string>("core.font.file", "extra/My Font.ttf");
    EXPECT_EQ(g_config.font_file, "extra/My Font.ttf");
    // Entering a and going up twice ends one level above the start, so the path is refused even
    // though it does not begin with "..". Setting it raises no error; the mirror is left with an
    // empty name.
    config_set<std::string>("core.vantor.startup_script", "a/../../b.lua");
    EXPECT_EQ(g_config.startup_script, "");

    // The empty name is accepted, as are dots inside a name: "a..b.ttf" has no ".." as a part of
    // its path.
    for (const char* good : {"", "a.ttf", "dir/a.ttf", "./a.ttf", "a..b.ttf"})
        EXPECT_TRUE(is_contained_relative_path(good)) << good;
    for (const char* bad : {"/a.ttf", "..", "../a.ttf", "a/../../b"})
        EXPECT_FALSE(is_contained_relative_path(bad)) << bad;
    // The length of 3 is given because a plain literal would end at the zero character and be
    // tested as "a", which is accepted.
    EXPECT_FALSE(is_contained_relative_path(std::string{"a\0b", 3}));
}

TEST_F(OptionStore, TheProgramSuppliesTheLanguagesDisplayModesAndSaveFolders)
{
    // Created after SetUp has loaded the schema, so the choices cannot be fixed at that point. The
    // plain file beside the folders must not be offered as a save.
    boost::filesystem::create_directories(dir / "profile" / "save" / "sav_one");
    boost::filesystem::create_directories(dir / "profile" / "save" / "two");
    write(dir / "profile" / "save" / "note.txt", "x");
    config_load_options(english);

    EXPECT_EQ(manager().get_enum("core.language.language").as<std::vector<std::string>>(),
              (std::vector<std::string>{"en", "jp"}));
    const auto saves = manager().get_enum("core.game.default_save").as<std::vector<std::string>>();
    ASSERT_EQ(saves.size(), 3u);
    // The empty entry comes first and stands for no default save.
    EXPECT_EQ(saves[0], "");
    // Compared as sets, because the order in which a directory is listed is not specified.
    EXPECT_EQ((std::set<std::string>{saves[1], saves[2]}), (std::set<std::string>{"sav_one", "two"}));

    const auto modes = manager().get_enum("core.screen.display_mode").as<std::vector<std::string>>();
    const auto offered = snail::Application::instance().get_display_modes();
    EXPECT_EQ(modes.size(), offered.size());
    // A machine without a display may offer no modes; then there is no default mode to compare.
    if (!offered.empty())
    {
        EXPECT_EQ(g_config.display_mode, snail::Application::instance().get_default_display_mode());
    }

    config_set<std::string>("core.game.default_save", "two");
    // The choice is also copied to the global defload.
    EXPECT_EQ(defload, "two");
    // A path is refused because it is not in the list of folders found.
    EXPECT_THROW(config_set<std::string>("core.game.default_save", "../two"), lua::Error);
    config_set<std::string>("core.game.default_save", "");
    EXPECT_EQ(defload, "");
}

TEST_F(OptionStore, LanguagePromptOnTheFirstRun)
{
    struct Case
    {
        const char* name;
        std::string options;
        std::vector<SDL_Keycode> keys;
        const char* language;
    };
    // Japanese is the first choice, so Enter alone gives "jp" and one step down gives "en". Up and
    // Down together cancel out and leave the first. A stored language that is known is taken
    // without asking; "fr" and "__unknown__" bring the prompt up.
    const Case cases[] = {
        {"no option file, Enter at once", "", {SDLK_RETURN}, "jp"},
        {"Down then Enter", "", {SDLK_DOWN, SDLK_RETURN}, "en"},
        {"keypad 2 and keypad Enter", "", {SDLK_KP_2, SDLK_KP_ENTER}, "en"},
        {"Up and Down held together", "", {SDLK_UP, SDLK_DOWN, SDLK_SPACE}, "jp"},
        {"a stored English", english, {SDLK_RETURN}, "en"},
        {"a stored unknown language asks", R"({core: {language: {language: "fr"}}})", {SDLK_DOWN, SDLK_RETURN}, "en"},
        {"a stored __unknown__ asks", R"({core: {language: {language: "__unknown__"}}})", {SDLK_RETURN}, "jp"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_config.font_file = "kept.ttf";
        // The flags are cleared in each round, or the answer of the case before could pass for
        // this one.
        jp = 0;
        en = 0;
        // The prompt runs inside config_load_options, so the keys have to be down before the call.
        // They are held at the same time, which means that Down has to take effect before Enter
        // closes the prompt.
        for (const auto key : c.keys)
            hold(key);
        config_load_options(c.options);
        // Released before the next round, as a key still held would answer its prompt as well.
        release_keys();
        EXPECT_EQ(g_config.language, c.language);
        EXPECT_EQ(config_get<std::string>("core.language.language"), c.language);
        EXPECT_EQ(jp, std::string{c.language} == "jp" ? 1 : 0);
        EXPECT_EQ(en, std::string{c.language} == "en" ? 1 : 0);
    }
}

TEST_F(OptionStore, SavingWritesTheWholeFileOrNothing)
{
    // other_mod has no schema in this store; its entry is there to show that a save keeps what it
    // does not know.
    write(config_json(), R"({core: {language: {language: "en"}, input: {key_wait: 9}}, other_mod: {sec: {x: 1}}})");
    config_load_options();
    EXPECT_EQ(g_config.input_key_wait, 9);
    config_set<int>("core.input.walk_wait", 11);
    config_save();

    const auto text = read(config_json());
    // The file is written with bare keys, two spaces for each level and a comma after the last
    // member, which JSON5 allows.
    EXPECT_NE(text.find("  core: {\n"), std::string::npos) << text;
    EXPECT_NE(text.find("      walk_wait: 11,\n"), std::string::npos) << text;
    const auto saved = json5::parse(text).get<json5::object_type>();
    // A mod that declares no options here keeps what the file held.
    EXPECT_EQ(json5::stringify(saved.at("other_mod")), R"({"sec":{"x":1}})");
    EXPECT_EQ(saved.at("core").get<json5::object_type>().at("input").get<json5::object_type>().at("key_wait"),
              json5::value{9});

    // A failed serialisation leaves the old file as it was.
    manager().option_object().set("serialize", lua::nil);
    EXPECT_THROW(config_save(), lua::Error);
    EXPECT_EQ(read(config_json()), text);
    // The save must not leave a temporary file behind either. rfind with position 0 looks just at
    // the start, so an extension such as ".tmp123" is caught too.
    for (const auto& entry : boost::filesystem::directory_iterator(dir / "profile"))
        EXPECT_EQ(entry.path().extension().string().rfind(".tmp", 0), std::string::npos) << entry.path();

    // Loading a reset store from the saved text gives the same values.
    lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
    lua::lua->load_mods();
    config_load_all_schema();
    config_load_options();
    EXPECT_EQ(g_config.walk_wait, 11);
    EXPECT_EQ(g_config.input_key_wait, 9);
    config_save();
    // Loading and saving again gives the same text byte for byte, so repeated saves do not alter
    // the file.
    EXPECT_EQ(read(config_json()), text);
}

TEST_F(OptionStore, SavingIntoAMissingFolderFails)
{
    config_load_options(english);
    const auto missing = dir / "nowhere" / "config.json";
    try
    {
        // save does not create missing folders; it raises an error with the full path in it.
        manager().save(missing);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string{e.what()}, "Failed to open: " + missing.string());
    }
}

TEST_F(OptionStore, AnOptionFileThatCannotBeReadEndsLoadingAndIsKept)
{
    // An object cut short, and two well-formed values that are not objects. Each ends the load
    // with an error and leaves the file's text alone, so a player can still mend it by hand.
    for (const char* bad : {"{core: ", "[1, 2]", "42"})
    {
        SCOPED_TRACE(bad);
        write(config_json(), bad);
        EXPECT_THROW(config_load_options(), lua::Error);
        EXPECT_EQ(read(config_json()), bad);
    }
    // Empty is no error: the defaults.
    write(config_json(), "  \n");
    g_config.font_file = "x";
    // An empty file holds no language, so the prompt comes up and needs a held key. TearDown
    // releases it.
    hold(SDLK_RETURN);
    config_load_options();
    EXPECT_EQ(g_config.input_key_wait, 5);
}

TEST_F(OptionStore, ClearResetsTheMirrorAndTheValues)
{
    config_load_options(R"({core: {language: {language: "en"}, input: {key_wait: 9}}})");
    config_clear();
    // Clearing sets the mirror to its start values but the store to the schema's defaults, so
    // key_wait is 0 in one and 5 in the other until the next load.
    EXPECT_EQ(g_config.input_key_wait, 0);
    EXPECT_EQ(g_config.language, "");
    EXPECT_EQ(config_get<int>("core.input.key_wait"), 5);
}

TEST_F(OptionStore, FaultySchemasAddNothing)
{
    // The failures come at different stages: while the source is parsed, while it runs, and while
    // the declared options are checked. The last source begins with the signature of a Lua binary
    // chunk, so it shows that just text is accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"a syntax error", "return {"},
        {"an error raised", "error('no')"},
        {"a default outside the bounds", R"(return { section "s" { integer "n" { default = 50, min = 0, max = 10, step = 1 } } })"},
        {"an enum default not listed", R"(return { section "s" { enum "e" { values = { "a" }, default = "b" } } })"},
        {"a name declared twice", R"(return { section "s" { boolean "b" { default = true }, boolean "b" { default = true } } })"},
        {"no globals of the game", R"(return { section "s" { string "t" { default = tostring(os) } } })"},
        {"precompiled code", "\x1bLua\x53"},
    };
    for (const auto& [name, source] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_THROW(config_load_schema(source, "probe"), lua::Error);
        EXPECT_FALSE(manager().is_section("probe"));
        // In the case of the name declared twice, the first "b" is valid by itself. It must not
        // stay behind when the second one fails.
        EXPECT_FALSE(manager().is_boolean_option("probe.s.b"));
    }
    EXPECT_THROW(config_load_schema("return {}", "core"), lua::Error); // loaded once only
}

TEST_F(OptionStore, ScriptsReadSetAndSaveThroughTheConfigModule)
{
    config_load_options(english);
    lua_run("api_table.core.Config.set('core.anime.window_anime', true)");
    EXPECT_TRUE(g_config.window_anime);
    EXPECT_EQ(lua_run("return tostring(api_table.core.Config.get('core.anime.window_anime'))").get<std::string>(),
              "true");
    // Setting an option changes the store and the mirror but writes no file; that waits for the
    // save.
    EXPECT_FALSE(boost::filesystem::exists(config_json()));
    lua_run("api_table.core.Config.save()");
    EXPECT_NE(read(config_json()).find("window_anime: true,"), std::string::npos);

    // A failure to write reaches the script as a Lua error.
    filesystem::dirs::set_profile_directory(dir / "missing");
    EXPECT_NE(lua_error("api_table.core.Config.save()").find("Failed to open: "), std::string::npos);
}

TEST_F(OptionStore, TheLocaleGivesTheDefaultFont)
{
    struct Case
    {
        std::string options;
        const char* font;
        int vfix;
    };
    // Where no font is named, the language decides: the Japanese font comes with a vertical shift
    // of -3, the English one with none. A font that the player named is kept, and then Japanese
    // gets no shift either.
    const Case cases[] = {
        {english, "VL-PGothic-Regular.ttf", 0},
        {R"({core: {language: {language: "jp"}}})", "VL-Gothic-Regular.ttf", -3},
        {R"({core: {language: {language: "jp"}, font: {file: "mine.ttf"}}})", "mine.ttf", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.font);
        // vfix is a global, so without the reset the -3 of the second case would still stand in
        // the third.
        vfix = 0;
        config_load_options(c.options);
        // The texts are loaded after the options, which set the language, and before the font is
        // picked from the locale.
        i18n::s.init();
        startup::pick_default_font();
        EXPECT_EQ(g_config.font_file, c.font);
        EXPECT_EQ(vfix, c.vfix);
        // The default fonts have to be present in the program's font folder. "mine.ttf" is an
        // invented name and is exempt.
        EXPECT_TRUE(boost::filesystem::exists(filesystem::dirs::exe() / "font" / g_config.font_file) ||
                    g_config.font_file == "mine.ttf");
    }
}

TEST_F(OptionStore, ThePromptFillsTheWindowAndWritesInItsColours)
{
    hold(SDLK_RETURN);
    config_load_options("");
    release_keys();
    EXPECT_EQ(g_config.language, "jp");

    // The prompt has returned by now, but what it drew is still in buffer 0 and can be read back.
    const auto pixels = quarn_test::read_buffer(0);
    const auto background = pixels.at(5, 5);
    EXPECT_EQ(background.r, 160);
    EXPECT_EQ(background.g, 145);
    EXPECT_EQ(background.b, 128);
    // The first line of text, in the text colour.
    int text_pixels = 0;
    // Searches an area of 260 by 18 pixels. Just pixels of the exact text colour count, since
    // smoothed edges blend with the background, so the test asks for more than 50 and not for a
    // given number.
    for (int y = 40; y < 58; ++y)
        for (int x = 40; x < 300; ++x)
        {
            const auto c = pixels.at(x, y);
            text_pixels += c.r == 71 && c.g == 64 && c.b == 55;
        }
    EXPECT_GT(text_pixels, 50);
}

TEST_F(OptionStore, TheOptionFileIsHeldToTheSchemaAndTheOldFileKept)
{
    // Mixes the ways a value can be wrong: out of range at both ends, infinite, fractional, of
    // another type, outside the enum, and an unknown name. The lowest 64-bit integer also tries
    // the range check at its limit.
    const std::string original = R"({core: {
        language: {language: "en"},
        font: {size_adjustment: -9223372036854775808},
        anime: {general_wait: Infinity},
        screen: {sound: "yes", fullscreen: "maximized", no_such_option: 1},
        input: {key_wait: 2.5, walk_wait: 1000, initial_key_repeat_wait: "7"},
    }})";
    write(config_json(), original);
    config_load_options();

    struct Case
    {
        const char* key;
        int value;
        const char* warning;
    };
    // A number out of range goes to the nearest bound, 1000 to 20. Infinity takes the default, 30,
    // and not the maximum, and the fraction 2.5 is rounded to 3.
    const Case cases[] = {
        {"core.font.size_adjustment", -5, "core.font.size_adjustment: below its minimum -5;"},
        {"core.anime.general_wait", 30, "core.anime.general_wait: not a finite number; Infinity replaced by 30"},
        {"core.input.key_wait", 3, "core.input.key_wait: not a whole number; 2.5 replaced by 3"},
        {"core.input.walk_wait", 20, "core.input.walk_wait: above its maximum 20; 1000 replaced by 20"},
    };
    const auto log = log_text();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(config_get<int>(c.key), c.value);
        EXPECT_NE(log.find(c.warning), std::string::npos) << log;
    }
    EXPECT_EQ(sizefix, -5);
    EXPECT_EQ(g_config.general_wait, 30);
    EXPECT_TRUE(g_config.screen_sound);
    EXPECT_EQ(g_config.fullscreen, 0);
    // The text "7" is refused here, although Config.set converts it: the file is held to the
    // declared type. An unknown name is dropped with a warning and does not stop the load.
    for (const char* named :
         {"WARN", "core.screen.sound: not a boolean (string); \"yes\" replaced by true",
          "core.screen.fullscreen: not one of its values",
          "core.screen.no_such_option: not an option or section of the mod; dropped",
          "core.input.initial_key_repeat_wait: a text, not a number"})
    {
        EXPECT_NE(log.find(named), std::string::npos) << named << "\n" << log;
    }

    // The file as it was is kept before it is first written over, once.
    config_save();
    const auto bak = dir / "profile" / "config.json.bak";
    EXPECT_EQ(read(bak), original);
    // Since values were replaced on loading, the saved file differs from the text that the player
    // wrote. This is why a copy is worth keeping.
    EXPECT_NE(read(config_json()), original);
    const auto held = read(config_json());
    // By now config.json holds the corrected text. A copy made at this save would replace the
    // player's original with it.
    config_save();
    EXPECT_EQ(read(bak), original);

    // A file that holds to the schema is written over without a copy.
    boost::filesystem::remove(bak);
    // The file is now the program's own output, so nothing needs replacing, and the save after it
    // makes no copy.
    config_load_options();
    EXPECT_TRUE(manager().replaced_values().empty());
    config_save();
    EXPECT_FALSE(boost::filesystem::exists(bak));
    EXPECT_EQ(read(config_json()), held);

    // A wrongly shaped mod entry is named too (the language then is asked
    // for, as on a first run).
    hold(SDLK_DOWN);
    // Both keys are held before the load, since the entry for core is unusable and takes the
    // language with it.
    hold(SDLK_RETURN);
    config_load_options(R"({core: 1})");
    release_keys();
    EXPECT_NE(log_text().find("core: not an object; every option of the mod takes its default"), std::string::npos);
}
