/*
 * Builds the option menu's pages from the loaded schemas and drives them, either by calling a row
 * or page directly or by scripting keys into a recording screen, then checks the draw calls, the
 * stored options and the written files. Pages refer to one another by index: a row's submenu()
 * gives the index of the page it opens, and page 0 is the root. The menus share the globals cs,
 * page, listn and listmax, so several tests set them before they start. A schema has to be loaded
 * before the pages are built, and the tests build them again after adding one.
 */
#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "app/startup_test_support.hpp"
#include "config/config_menu.hpp"
#include "game/menu/option_menu.hpp"
#include "i18n/i18n.hpp"
#include "input/keybind_manager.hpp"
#include "lua_env/mod_manager.hpp"
#include "option_store_support.hpp"
#include "ui/ui_menu_config.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// The numbers are chosen so that a full step does not fit at the top: from 6, one step of 3 would
// give 9, past the maximum of 8. The flag starts at false and the enum at the first of its two
// values.
const char* const fixture_mod_schema = R"(
return {
   section "sec" {
      integer "num" { default = 6, min = 0, max = 8, step = 3 },
      boolean "flag" { default = false },
      enum "pick" { values = { "a", "b" }, default = "a" },
   },
}
)";

// Adds the texts and a fixed value of the global mode to the option store. The base SetUp runs
// first, so that the folders and the Lua environment exist when the texts are loaded, and the base
// TearDown runs last.
class ConfigMenuTest : public quarn::testing::OptionStore
{
protected:
    void SetUp() override
    {
        OptionStore::SetUp();
        i18n::s.init();
        // mode is a global that outlives the fixture. Without the saved value, later tests in the
        // same program would start with 10.
        saved_mode = mode;
        mode = 10;
    }

    void TearDown() override
    {
        mode = saved_mode;
        OptionStore::TearDown();
    }

    // Takes the schema from the literal above rather than from a mod folder, and so has to put the
    // mod into the load order by hand. Call it before config_build_menu.
    void add_fixture_mod()
    {
        config_load_schema(fixture_mod_schema, "testmod");
        lua::lua->get_mod_manager().load_order.push_back("testmod");
    }

    // Searches one page for a row by its full option key and returns a reference into pages, which
    // holds until pages is assigned anew. A missing key throws, so the test fails with the key's
    // name.
    static ConfigMenuItemBase& row(ConfigMenuPages& pages, int page, const std::string& key)
    {
        for (auto& item : pages[static_cast<std::size_t>(page)]->items)
        {
            if (item->key == key)
                return *item;
        }
        throw std::runtime_error{"no row " + key};
    }

    int saved_mode = 0;
};

std::string text(const std::string& key)
{
    return i18n::s.get(key);
}

} // namespace



TEST_F(ConfigMenuTest, PagesFollowTheSchema)
{
    auto pages = config_build_menu();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages[0]->width, 370);
    // The heights in this test fit 165 plus 19 a row: 165 + 11 * 19 = 374 here, 165 + 19 = 184 for
    // the mod list with one row, and 165 + 3 * 19 = 222 for the section with three.
    EXPECT_EQ(pages[0]->height, 374); // eleven sections, the hidden one counted
    std::vector<std::string> keys;
    for (const auto& item : pages[0]->items)
        keys.push_back(item->key);
    EXPECT_EQ(keys.size(), 11u); // ten shown sections and the keybindings
    EXPECT_EQ(keys.back(), "core.keybindings");
    // A hidden section gets no row, while its options can still be read and set through the store.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "core.wizard"), 0);
    // Every section row opens an option page of its own.
    for (const auto& item : pages[0]->items)
    {
        const auto target = item->submenu();
        // The asserts come before the index is used: an empty optional, or an index past the
        // pages, would be undefined behaviour and not a failed check.
        ASSERT_TRUE(target);
        ASSERT_LT(static_cast<std::size_t>(*target), pages.size());
        // The keybindings row opens a page of another kind, so its width is not held to the 440 of
        // the option pages.
        if (item->key != "core.keybindings")
        {
            EXPECT_EQ(pages[static_cast<std::size_t>(*target)]->width, 440);
        }
    }
    // The font page has no row for the string option.
    const auto font = *row(pages, 0, "core.font").submenu();
    EXPECT_EQ(pages[static_cast<std::size_t>(font)]->items.size(), 3u);

    add_fixture_mod();
    // The pages built before do not know the mod. After the rebuild the row for the mods stands
    // last, behind the keybindings.
    pages = config_build_menu();
    ASSERT_EQ(pages[0]->items.back()->key, "core.mods");
    auto& mods = *pages[static_cast<std::size_t>(*pages[0]->items.back()->submenu())];
    EXPECT_EQ(mods.width, 370);
    EXPECT_EQ(mods.height, 184);
    ASSERT_EQ(mods.items.size(), 1u);
    EXPECT_EQ(mods.items[0]->key, "testmod.sec");
    auto& section = *pages[static_cast<std::size_t>(*mods.items[0]->submenu())];
    EXPECT_EQ(section.width, 440);
    EXPECT_EQ(section.height, 222);
    EXPECT_EQ(section.items.size(), 3u);
}

TEST_F(ConfigMenuTest, RowsStepTheirOptionsAtOnce)
{
    add_fixture_mod();
    auto pages = config_build_menu();
    // Follows the last root row to the mod list and the first row there to the section. Taking the
    // index from the menu keeps the test independent of how many core pages come before it.
    const int page = *pages[static_cast<std::size_t>(*pages[0]->items.back()->submenu())]->items[0]->submenu();
    struct Case
    {
        const char* key;
        int delta;
        const char* shown;
    };
    // The rows keep their state from case to case, so the order counts. num goes to 6 + 3 = 9,
    // held to 8, stays at 8, then falls to 8 - 3 = 5. The flag and the enum stop at their ends and
    // do not wrap: a second step up leaves "yes" and "b" as they are.
    const Case cases[] = {
        {"testmod.sec.num", 1, "8"},
        {"testmod.sec.num", 1, "8"},
        {"testmod.sec.num", -1, "5"},
        {"testmod.sec.flag", 1, "yes"},
        {"testmod.sec.flag", 1, "yes"},
        {"testmod.sec.flag", -1, "no"},
        {"testmod.sec.pick", -1, "a"},
        {"testmod.sec.pick", 1, "b"},
        {"testmod.sec.pick", 1, "b"},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(std::string{k.key} + " " + std::to_string(k.delta));
        auto& r = row(pages, page, k.key);
        r.change(k.delta);
        const std::string shown = k.shown;
        if (shown == "yes" || shown == "no")
        {
            EXPECT_EQ(r.get_message(), text("core.config.common.yes_no.default." + shown));
            // Reading the store straight after change shows that a step is stored at once, without
            // leaving the page or saving.
            EXPECT_EQ(config_get<bool>(k.key), shown == "yes");
        }
        else if (std::string{k.key} == "testmod.sec.num")
        {
            EXPECT_EQ(r.get_message(), shown);
            EXPECT_EQ(config_get<int>(k.key), std::stoi(shown));
        }
        else
        {
            EXPECT_EQ(r.get_message(), shown); // no text for the values: shown as they are
            EXPECT_EQ(config_get<std::string>(k.key), shown);
        }
    }

    // A choice without values, or whose value is not among them, is shown
    // and stepped without running off its list.
    ConfigMenuItemChoice none{"testmod.sec.pick", "testmod.config.menu.sec.pick", -1, {}};
    none.unlisted_value = "zzz";
    EXPECT_EQ(none.get_message(), "zzz");
    none.change(1);
    none.change(-1);
    EXPECT_EQ(none.get_message(), "zzz");
    // With values but an index of -1, a step down lands on the first entry and not on -2. The
    // table above left the option at "b", so reading "a" shows that the step also stored its
    // value.
    ConfigMenuItemChoice off{"testmod.sec.pick", "testmod.config.menu.sec.pick", -1, {{"a", "x.a"}, {"b", "x.b"}}};
    off.change(-1);
    EXPECT_EQ(off.index, 0);
    EXPECT_EQ(config_get<std::string>("testmod.sec.pick"), "a");

    // The description falls back to the common text.
    EXPECT_EQ(row(pages, page, "testmod.sec.num").get_desc(), text("core.config.common.no_desc"));
    EXPECT_EQ(row(pages, 0, "core.screen").get_desc(), text("core.config.menu.screen.doc"));
}

TEST_F(ConfigMenuTest, AnOptionPageShowsArrowsAndTheRestartNotice)
{
    quarn_test::ScreenFixture screen;
    auto pages = config_build_menu();
    const int page = *row(pages, 0, "core.message").submenu();
    // The cursor is a global that may still hold a row from an earlier test; south then moves it
    // from 0 to 1.
    cs = 0;
    // The description of the second row, then any key, then cancel.
    screen.push({"south", "switch_mode_2", "enter"});
    const auto result = pages[static_cast<std::size_t>(page)]->query();
    ASSERT_TRUE(result);
    // Closing the description ends the query without going back. It returns the page's own index,
    // so that a caller can show the same page again with cs still on the second row.
    EXPECT_FALSE(result->go_back);
    EXPECT_EQ(result->page, page);
    EXPECT_EQ(cs, 1);
    // The recorded calls carry window coordinates, hence the offsets from wx.
    EXPECT_FALSE(screen.with("draw arrow_left " + std::to_string(wx + 220)).empty());
    EXPECT_FALSE(screen.with("draw arrow_right " + std::to_string(wx + 358)).empty());
    bool notice = false;
    bool desc = false;
    for (const auto& call : screen.calls)
    {
        notice = notice || call.find("[" + text("core.config.common.require_restart") + "]") != std::string::npos;
        desc = desc || call.find(text("core.config.menu.message.transparency.doc")) != std::string::npos;
        // An option page shows no page count. The call is printed on failure, so the offending
        // text can be read.
        EXPECT_EQ(call.find("Page."), std::string::npos) << call;
    }
    // Every option page has the notice under its rows.
    EXPECT_TRUE(notice);
    EXPECT_TRUE(desc);

    // Left and right step the value under the cursor.
    screen.calls.clear();
    // cs is still 1 from the first query, so east acts on the transparency row. The expected
    // before + 1 needs a stored value below the maximum, as a step past it would be held there.
    screen.push({"east", "cancel"});
    const int before = config_get<int>("core.message.transparency");
    const auto back = pages[static_cast<std::size_t>(page)]->query();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->go_back);
    EXPECT_EQ(config_get<int>("core.message.transparency"), before + 1);
}

TEST_F(ConfigMenuTest, EveryOptionRowHasBothArrowsAndTheDescriptionWaitsForAKey)
{
    // The choice stands at its first value, the number at its maximum:
    // each row still shows both arrows.
    add_fixture_mod();
    auto pages = config_build_menu();
    const int page = *pages[static_cast<std::size_t>(*pages[0]->items.back()->submenu())]->items[0]->submenu();
    config_set<int>("testmod.sec.num", 8);
    // Built again so that the rows start from the stored 8. The page index found before still
    // holds, because the schema has not changed in between.
    pages = config_build_menu();
    quarn_test::ScreenFixture screen{quarn_test::ScreenFixture::Input::scripted_queue, 200000};
    // With frames of no wait, the description stays up through many frames
    // without a key, and the key after them closes it.
    g_config.general_wait = 0;
    cs = 0;
    screen.push({"switch_mode_2"});
    for (int frame = 0; frame < 120000; ++frame)
        screen.push({""});
    screen.push({"enter"});
    const auto result = pages[static_cast<std::size_t>(page)]->query();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->page, page);
    // An empty frame taken for a key would close the description early and leave entries in the
    // script. An empty script therefore shows that the description waited through the 120000
    // frames and closed at the key after them.
    EXPECT_TRUE(screen.script.empty());
    for (int row = 0; row < 3; ++row)
    {
        // Rows stand 19 apart from wy + 61, so the three are at 61, 80 and 99. With y in the
        // searched text, the arrow of one row cannot count for another.
        const auto y = " " + std::to_string(wy + 61 + 19 * row);
        EXPECT_FALSE(screen.with("draw arrow_left " + std::to_string(wx + 220) + y).empty()) << row;
        EXPECT_FALSE(screen.with("draw arrow_right " + std::to_string(wx + 358) + y).empty()) << row;
    }
}

TEST_F(ConfigMenuTest, TheRestartNoticeStandsUnderEveryOptionPage)
{
    // The notice explains the "*" before the names of the options that
    // take effect at the next start, under the rows of every option page,
    // those without such an option too.
    auto pages = config_build_menu();
    const auto notice = "[" + text("core.config.common.require_restart") + "]";
    for (const auto* section : {"core.screen", "core.game", "core.language", "core.message"})
    {
        // A new screen in each round, so that a notice recorded for one section cannot satisfy the
        // check of the next.
        quarn_test::ScreenFixture screen;
        const auto& page = *pages[static_cast<std::size_t>(*row(pages, 0, section).submenu())];
        // Drawing without query needs no scripted keys, as nothing waits for input.
        page.draw();
        const bool drawn = std::any_of(screen.calls.begin(), screen.calls.end(),
            [&](const std::string& call) { return call.find(notice) != std::string::npos; });
        EXPECT_TRUE(drawn) << section;
    }
}

TEST_F(ConfigMenuTest, AChoiceWithoutATextShowsItsValueAsItStands)
{
    // No default save shows its empty value; a display that tells no
    // refresh rate shows its mode's whole name.
    ConfigMenuItemChoice save{"core.game.default_save", "core.config.menu.game.default_save", 0, {{"", "x.enum."}, {"mine", "x.enum.mine"}}};
    EXPECT_EQ(save.get_message(), "");
    save.index = 1;
    EXPECT_EQ(save.get_message(), "mine");
    // Both names come out whole, with 0Hz as well as with 60Hz. The local mode hides the global of
    // that name.
    ConfigMenuItemChoice mode{"core.screen.display_mode", "core.config.menu.screen.display_mode", 0,
        {{"1280x1024@0Hz", "x.enum.a"}, {"800x600@60Hz", "x.enum.b"}}};
    EXPECT_EQ(mode.get_message(), "1280x1024@0Hz");
    mode.index = 1;
    EXPECT_EQ(mode.get_message(), "800x600@60Hz");
}

TEST_F(ConfigMenuTest, TheRunnerReturnsToTheRowThatOpenedAPageAndSavesOnLeaving)
{
    quarn_test::ScreenFixture screen;
    // Two steps south select the third row, enter opens its page and east steps an option there.
    // The first cancel goes back to the root, the second leaves the menu, which saves.
    screen.push({"south", "south", "enter", "east", "cancel", "cancel"});
    show_option_menu();
    // The opened page uses the same cs, so the runner has to put it back to 2 on return.
    EXPECT_EQ(cs, 2);
    EXPECT_TRUE(screen.script.empty());
    EXPECT_TRUE(boost::filesystem::exists(config_json()));
}

// Kept from the rule that leaves the write's error to end the program: that
// would lose the play since the last save (lost data).
TEST_F(ConfigMenuTest, AFailedWriteOfTheOptionsIsToldAndTheMenuCloses)
{
    quarn_test::ScreenFixture screen;
    // Nothing can be renamed over a folder that holds a file.
    boost::filesystem::create_directories(config_json());
    write(config_json() / "kept", "kept");
    // cancel leaves the menu and starts the save; enter answers the message about its failure.
    screen.push({"cancel", "enter"});
    EXPECT_NO_THROW(show_option_menu());
    EXPECT_EQ(read(config_json() / "kept"), "kept");
    EXPECT_NE(log_text().find("Option menu: "), std::string::npos);
    bool told = false;
    const auto failed = text("core.config.common.failed");
    // Part of the message is filled in at run time, from the "{" on, so just the fixed words
    // before it can be looked for, at most ten characters of them. Without a brace, find gives
    // npos and substr keeps the whole text.
    const auto told_prefix = failed.substr(0, failed.find("{"));
    for (const auto& call : screen.calls)
        told = told || call.find(told_prefix.substr(0, 10)) != std::string::npos;
    EXPECT_TRUE(told);
}



namespace
{

// Adds the keybinding state to the menu fixture. The program folder is pointed at the scratch
// folder, so keybindings.json is written there and removed with it. The manager is a singleton, so
// its bindings are cleared on the way in and on the way out.
class KeybindMenuTest : public ConfigMenuTest
{
protected:
    void SetUp() override
    {
        ConfigMenuTest::SetUp();
        filesystem::testing::override_program_folder(dir);
        // The default bindings are taken from this action table, so it has to be filled before
        // load_default_bindings runs.
        initialize_keybind_actions(keybind::actions);
        KeybindManager::instance().clear();
        KeybindManager::instance().load_default_bindings(keybind::actions);
    }

    void TearDown() override
    {
        KeybindManager::instance().clear();
        filesystem::testing::override_program_folder(std::nullopt);
        ConfigMenuTest::TearDown();
    }

    // Has _load_keybindings fill listn and listmax, then gives the row counted over the whole
    // list, or -1 if the action is not in it. Callers split it by the 15 rows of a page: row 32 is
    // on page 32 / 15 = 2, at place 32 % 15 = 2.
    static int row_of(const std::string& id)
    {
        ui::_load_keybindings();
        for (int n = 0; n < listmax; ++n)
        {
            if (listn(0, n) == id)
                return n;
        }
        return -1;
    }

    // Keys that no action uses, for `id`.
    static std::vector<snail::Key> free_keys(const std::string& id, std::size_t count)
    {
        std::vector<snail::Key> keys;
        // Tries the letters together with Ctrl and Alt against the bindings in force at this
        // moment, and stops once count keys are found. Fewer may come back, so callers check the
        // size. The result holds the bare letters; callers have to hold the two modifiers as well.
        for (int k = static_cast<int>(snail::Key::key_a); k <= static_cast<int>(snail::Key::key_z) && keys.size() < count; ++k)
        {
            const Keybind keybind{static_cast<snail::Key>(k), static_cast<int>(snail::ModKey::ctrl) | static_cast<int>(snail::ModKey::alt)};
            if (KeybindManager::instance().find_conflicts(id, keybind).empty())
                keys.push_back(keybind.main);
        }
        return keys;
    }
};

} // namespace



TEST_F(KeybindMenuTest, NamesAndConflictLines)
{
    EXPECT_EQ(ui::_get_localized_action_name("core", "select_3", ActionCategory::selection), text("core.keybind.select") + "3");
    // The number shown for a shortcut is not simply the one in its id: 10 gives "0" and 20 gives
    // "10", while 11 stays "11".
    EXPECT_EQ(ui::_get_localized_action_name("core", "shortcut_10", ActionCategory::shortcut), text("core.keybind.shortcut") + "0");
    EXPECT_EQ(ui::_get_localized_action_name("core", "shortcut_20", ActionCategory::shortcut), text("core.keybind.shortcut") + "10");
    EXPECT_EQ(ui::_get_localized_action_name("core", "shortcut_11", ActionCategory::shortcut), text("core.keybind.shortcut") + "11");
    EXPECT_EQ(ui::_action_category_to_name(static_cast<ActionCategory>(9)), "<unknown category>");

    ui::KeyConflictPrompt prompt{Keybind{snail::Key::key_a}, {"wait", "north"}};
    std::ostringstream out;
    // Each conflicting action becomes an indented line with its category and name, in the order
    // given. The new key itself is not printed, and the last line ends without a newline.
    prompt._print_conflicts(out);
    EXPECT_EQ(
        out.str(),
        text("core.keybind.menu.conflict.text") + "\n" +
            "  " + text("core.keybind.category.game") + ": " + text("core.keybind.wait") + "\n" +
            "  " + text("core.keybind.category.default") + ": " + text("core.keybind.north") + "\n" +
            text("core.keybind.menu.conflict.prompt"));

    // The key prompt reads the held keys: a modifier alone is no answer.
    ui::KeyPrompt key_prompt;
    auto& in = snail::Input::instance();
    // pressed_keys() gives a reference, so keys can be put in without events. The modifiers are
    // kept apart from it and have to be set as well.
    in.pressed_keys() = {snail::Key::shift};
    in.set_modifiers(static_cast<int>(snail::ModKey::shift));
    EXPECT_FALSE(key_prompt.update());
    in.pressed_keys() = {snail::Key::key_q, snail::Key::shift};
    const auto answer = key_prompt.update();
    ASSERT_TRUE(answer);
    // The kind tells the answers apart: 0 for a key, 1 for Enter, 2 for Escape. Shift stays set as
    // a modifier through the last two, which answer all the same.
    EXPECT_EQ(answer->kind, 0);
    EXPECT_EQ(answer->keybind, (Keybind{snail::Key::key_q, static_cast<int>(snail::ModKey::shift)}));
    in.pressed_keys() = {snail::Key::enter};
    EXPECT_EQ(key_prompt.update()->kind, 1);
    in.pressed_keys() = {snail::Key::escape};
    EXPECT_EQ(key_prompt.update()->kind, 2);
    // The input object is a singleton, so keys left here would look held to the next test.
    in.pressed_keys().clear();
    in.set_modifiers(0);
}

TEST_F(KeybindMenuTest, KeysAreBoundClearedAndSavedFromTheList)
{
    const std::string id = "wizard_delete_map";
    // A reference into the manager, so what the menu changes can be read without another look-up.
    // It is emptied first so that the first key goes into the primary slot.
    auto& binding = KeybindManager::instance().binding(id);
    binding = {};
    const auto keys = free_keys(id, 3);
    ASSERT_EQ(keys.size(), 3u);
    const int ctrl_alt = static_cast<int>(snail::ModKey::ctrl) | static_cast<int>(snail::ModKey::alt);
    const int n = row_of(id);
    ASSERT_GE(n, 0);
    // Rounds up: 31 rows give (31 - 1) / 15 + 1 = 3 pages.
    const int pages = (listmax - 1) / 15 + 1;

    quarn_test::ScreenFixture screen;
    std::deque<std::set<snail::Key>> held;
    // Each wait takes the next set of held keys; once none are left, the last set stays. Letters
    // come with Ctrl and Alt, as free_keys tested them, Enter and Escape without.
    screen.on_await = [&] {
        if (held.empty())
            return;
        snail::Input::instance().pressed_keys() = held.front();
        snail::Input::instance().set_modifiers(held.front().count(snail::Key::enter) || held.front().count(snail::Key::escape) ? 0 : ctrl_alt);
        held.pop_front();
    };
    // The select actions count the rows of a page from 1, so n = 17 is chosen by "select_3".
    const auto choose = "select_" + std::to_string(n % 15 + 1);
    // Paging wraps: back from the first page to the last and on.
    screen.push({"west"});
    // From the last page, n / 15 + 1 steps east reach the row's page. With 4 pages and n = 20 that
    // is 2 steps, from 3 to 0 to 1. The remainder drops a full round when the row is on the last
    // page.
    for (int p = 0; p < (n / 15 + 1) % pages; ++p)
        screen.push({"east"});
    for (int i = 0; i < 5; ++i)
        screen.push({choose});
    screen.push({"cancel"});
    // One entry for each of the five choices scripted above, filled in before show starts to wait.
    held = {{keys[0]}, {keys[1]}, {keys[2]}, {snail::Key::escape}, {snail::Key::enter}};

    ui::UIMenuKeybindings menu;
    const auto result = menu.show();
    ASSERT_TRUE(result.value);
    EXPECT_TRUE(result.value->go_back);
    EXPECT_EQ(page, n / 15);
    // The third key replaced both; Escape kept it; Enter cleared it.
    EXPECT_EQ(binding.primary.main, snail::Key::none);
    EXPECT_EQ(binding.alternate.main, snail::Key::none);
    EXPECT_TRUE(boost::filesystem::exists(dir / "keybindings.json"));
    EXPECT_EQ(screen.halts.size(), 5u);
}

TEST_F(KeybindMenuTest, APrimaryThenAnAlternateThenOnlyTheNewKey)
{
    const std::string id = "wizard_delete_map";
    auto& binding = KeybindManager::instance().binding(id);
    binding = {};
    const auto keys = free_keys(id, 3);
    ASSERT_EQ(keys.size(), 3u);
    const int ctrl_alt = static_cast<int>(snail::ModKey::ctrl) | static_cast<int>(snail::ModKey::alt);
    const int n = row_of(id);
    page = 0;
    quarn_test::ScreenFixture screen;
    std::set<snail::Key> next;
    screen.on_await = [&] {
        // Gives the same key at every wait, so it does not matter how often a prompt waits.
        snail::Input::instance().pressed_keys() = next;
        snail::Input::instance().set_modifiers(ctrl_alt);
    };
    ui::UIMenuKeybindings menu;
    // The menu is stepped by hand instead of through show, so that the binding can be checked
    // after each key. The page is set after init, and update then runs for that page before on_key
    // is called.
    ASSERT_TRUE(menu.init());
    page = n / 15;
    menu.update();
    menu.draw();
    struct Case
    {
        snail::Key key;
        snail::Key primary;
        snail::Key alternate;
    };
    // The cases build on one another: the first key fills the primary slot, the second the free
    // alternate, and the third, with both taken, becomes the primary and empties the alternate.
    for (const auto& k : {Case{keys[0], keys[0], snail::Key::none}, Case{keys[1], keys[0], keys[1]}, Case{keys[2], keys[2], snail::Key::none}})
    {
        next = {k.key};
        menu.cursor = n % 15;
        // An empty action with the cursor on the row asks for a key. No result means that the menu
        // stays open.
        EXPECT_FALSE(menu.on_key(""));
        EXPECT_EQ(binding.primary, (Keybind{k.primary, k.primary == snail::Key::none ? 0 : ctrl_alt}));
        EXPECT_EQ(binding.alternate.main, k.alternate);
        // Columns 2 and 3 of the list hold the texts of the two slots. They have to follow the
        // binding, or the screen would go on showing the old keys.
        EXPECT_EQ(listn(2, n), binding.primary.to_string());
        EXPECT_EQ(listn(3, n), binding.alternate.to_string());
    }
}

TEST_F(ConfigMenuTest, APageWithoutRowsIsShownAndKeyedSafely)
{
    quarn_test::ScreenFixture screen;
    // With no rows, stepping, choosing and asking for a description have nothing to act on. The
    // query still ends after the scripted keys and returns its own index, 3.
    ConfigMenuSubmenu empty{"", 440, 165, 3};
    cs = 0;
    screen.push({"east", "west", "enter", "select_1", "switch_mode_2", "enter"});
    const auto again = empty.query();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->page, 3);
    screen.push({"cancel"});
    const auto back = empty.query();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->go_back);
}

TEST_F(KeybindMenuTest, AFailedWriteOfTheKeybindingsIsToldAndTheMenuGoesBack)
{
    quarn_test::ScreenFixture screen;
    // As with the options, a folder that holds a file stands where the file should go. The program
    // folder is the scratch folder here, so the path lies right below dir.
    boost::filesystem::create_directories(dir / "keybindings.json");
    write(dir / "keybindings.json" / "kept", "kept");
    screen.push({"cancel", "enter"});
    ui::UIMenuKeybindings menu;
    const auto result = menu.show();
    ASSERT_TRUE(result.value);
    // The menu goes back even though nothing could be saved, so the player is not held in it.
    EXPECT_TRUE(result.value->go_back);
    EXPECT_EQ(read(dir / "keybindings.json" / "kept"), "kept");
    EXPECT_NE(log_text().find("Option menu: "), std::string::npos);
}
