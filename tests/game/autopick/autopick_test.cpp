/*
 * Checks automatic pickup in three stages: parse_line turns one line of text into a rule,
 * load_folder adds the rules of one file, and proc_autopick applies the first fitting rule to the
 * items under the player. The rules live in the shared Autopick::instance(), so the fixtures that
 * load them clear it before and after each test. The matching tests also need item kinds with
 * names and the core mod's English words, because patterns are compared with both.
 */
#include "game/autopick/autopick.hpp"

#include <fstream>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include "app/filesystem.hpp"
#include "config/config.hpp"
#include "game/autopick/proc_autopick.hpp"
#include "ui/scripted_input.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"
#include "saves/save_game.hpp"
#include "ui/ui_support.hpp"
#include "game/game_state_fixture.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_api/game_host.hpp"

namespace quarn
{
namespace
{

namespace fs = boost::filesystem;

TEST(AutopickRuleTest, EachLineGivesAnActionAPatternAQuestionAndASound)
{
    struct Case
    {
        std::string line;
        int op;
        std::string pattern;
        bool confirm;
        // Empty without a colon. A name without a mod prefix gets "core.", so ding2 becomes
        // core.ding2 while mod.bell stays as written; a colon with nothing after it still gives
        // "core.".
        std::optional<std::string> sound;
    };
    // The op values add up as flags: % is 2 and = is 4, so the pair gives 6 in either order. A
    // line without a mark gets 1 and ~ gets 0. Other marks do not combine: "!%W" is 8 with the
    // pattern "%W". A leading space hides the # of " #W", which is then an ordinary pattern.
    for (const auto& c : {
             Case{"%=W", 6, "W", false, {}},
             Case{"=%W", 6, "W", false, {}},
             Case{"%W", 2, "W", false, {}},
             Case{"=W", 4, "W", false, {}},
             Case{"!W", 8, "W", false, {}},
             Case{"+W", 16, "W", false, {}},
             Case{"~W", 0, "W", false, {}},
             Case{"W", 1, "W", false, {}},
             Case{"!%W", 8, "%W", false, {}},
             Case{"=!W", 4, "!W", false, {}},
             Case{" #W", 1, " #W", false, {}},
             Case{"W#x", 1, "W#x", false, {}},
             Case{"W??", 1, "W", true, {}},
             Case{"potion?:ding2", 1, "potion", true, "core.ding2"},
             Case{"W:ding2?", 1, "W", true, "core.ding2"},
             Case{"W:mod.bell", 1, "W", false, "mod.bell"},
             Case{"W:", 1, "W", false, "core."},
             Case{"!", 8, "", false, {}},
             Case{"?", 1, "", true, {}},
             Case{"W?\r", 1, "W?\r", false, {}},
         })
    {
        SCOPED_TRACE(c.line);
        const auto rule = Autopick::parse_line(c.line);
        EXPECT_EQ(rule.op, c.op);
        EXPECT_EQ(rule.pattern, c.pattern);
        EXPECT_EQ(rule.confirm, c.confirm);
        EXPECT_EQ(rule.sound, c.sound);
    }
}

// Gives each test its own folder on disk with a player and a profile subfolder. The shared rule
// list is emptied at both ends, because load_folder adds to the rules already there.
class AutopickFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // unique_path replaces each % with a random hexadecimal digit, so runs at the same time do
        // not share a folder.
        folder = fs::temp_directory_path() / fs::unique_path("autopick-%%%%-%%%%");
        fs::create_directories(folder / "player");
        fs::create_directories(folder / "profile");
        Autopick::instance().clear();
    }
    void TearDown() override
    {
        Autopick::instance().clear();
        // With an error code remove_all reports a failure there instead of throwing out of
        // TearDown.
        boost::system::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void write(const fs::path& path, const std::string& text)
    {
        // Binary mode keeps the line ends and the byte order mark exactly as the test wrote them.
        std::ofstream out{path.string(), std::ios::binary};
        out << text;
    }
    std::vector<std::string> patterns()
    {
        std::vector<std::string> result;
        for (const auto& rule : Autopick::instance().rules())
            result.push_back(rule.pattern);
        return result;
    }

    fs::path folder;
};

TEST_F(AutopickFileTest, OneFileAFolderCommentsAndEmptyLinesSkipped)
{
    // The byte order mark must be dropped for the # to be the first character and make the line a
    // comment. Lines split at \n alone, so "all potion" keeps its \r, and "=W" counts although no
    // line end follows it.
    write(folder / "player" / "autopick.txt", "\xEF\xBB\xBF# mine\n\nall potion\r\n=W");
    write(folder / "player" / "autopick.txt.txt", "never read\n");
    write(folder / "profile" / "autopick", "x");
    auto& rules = Autopick::instance();
    rules.load_folder(folder / "player");
    rules.load_folder(folder / "profile");
    // A folder that does not exist adds no rules and leaves those already loaded in place.
    rules.load_folder(folder / "nowhere");
    EXPECT_EQ(patterns(), (std::vector<std::string>{"all potion\r", "W", "x"}));
    EXPECT_EQ(rules.rules()[1].op, 4);
}

TEST_F(AutopickFileTest, AnUnreadableFileLosesOnlyItsOwnFolder)
{
    // A folder where the file should be cannot be opened.
    fs::create_directories(folder / "player" / "autopick");
    // The name without an extension takes precedence: the folder called autopick is tried and
    // fails, and this file is not used in its place.
    write(folder / "player" / "autopick.txt", "hidden behind the broken one\n");
    write(folder / "profile" / "autopick.txt", "kept\n");
    auto& rules = Autopick::instance();
    EXPECT_NO_THROW(rules.load_folder(folder / "player"));
    EXPECT_NO_THROW(rules.load_folder(folder / "profile"));
    EXPECT_EQ(patterns(), std::vector<std::string>{"kept"});
}

// The core mod's English words (separator " "), item kinds of the test's
// own with their names, and the player at (3, 3) of a small map.
class AutopickMatchTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        saved_language = quarn::g_config.language;
        quarn::g_config.language = "en";
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
        auto& mods = lua::lua->get_mod_manager();
        const auto folder = filesystem::dirs::mod() / "core-0.2.6";
        auto& core = mods.create_mod_env_manifest(lua::ModManifest::load(folder / "mod.json"));
        // The mod has to stand in the load order before i18n::s.init below, which takes the words
        // from it.
        mods.load_order.push_back(core.manifest.id);
        i18n::s.init();
        // The option store that the screen update reads.
        quarn::testing::ensure_core_option_schema();
        // Reads "x of potion" in full, which gives the word "of" a separator on both sides.
        named(1, 52000, "potion", "x");
        named(2, 52000, "healing potion");
        named(3, 32000, "ring");
        named(4, 14000, "shield");
        named(5, 72000, "chest");
        named(54, 68000, "gold piece");
        Autopick::instance().clear();
        cell_data.init(8, 8);
        cdata.player().position = {3, 3};
        area_data.current().type = 2;
        g_config.autopick = true;
    }

    void TearDown() override
    {
        // What SetUp changed is global and outlives the fixture, so the rules, switches, area,
        // cells, names, Lua environment and language are each put back by hand.
        Autopick::instance().clear();
        g_config.autopick = false;
        area_data.current().type = 0;
        area_data.current().id = 0;
        cell_data.init(0, 0);
        for (auto* table : {&ioriginalnameref, &ioriginalnameref2})
            *table = {};
        lua::lua.reset();
        quarn::g_config.language = saved_language;
        GameStateTest::TearDown();
    }

    // Kind `id`, "<name2> of <name>" in English when `name2` is given.
    static void named(int id, int category, const std::string& name, const std::string& name2 = "")
    {
        define_item_kind(id, category);
        ioriginalnameref(id) = name;
        ioriginalnameref2(id) = name2;
    }

    // Sets the pattern directly, without parse_line, so action marks, question marks and sounds
    // play no part here.
    static bool fits(const std::string& pattern, const ItemRef& item)
    {
        Autopick::Matcher rule;
        rule.pattern = pattern;
        return rule.matches(item);
    }

    // The rules of a rule file holding `text`.
    static void use_rules(const std::string& text)
    {
        const auto folder = fs::temp_directory_path() / fs::unique_path("autopick-rules-%%%%-%%%%");
        fs::create_directories(folder);
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before load_folder reads it. The folder can go right afterwards, as the rules stay
        // in memory.
        std::ofstream{(folder / "autopick").string(), std::ios::binary} << text;
        Autopick::instance().load_folder(folder);
        boost::system::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // By default the item lies on the player's own cell (3, 3) and is fully identified; another
    // position puts it out of reach of the pickup.
    ItemRef lying(int id, IdentifyState state = IdentifyState::completely, int x = 3, int y = 3)
    {
        auto item = put(g_inv.ground(), id, 1);
        item->identify_state = state;
        item->set_pos({x, y});
        return item;
    }

    // The rules run with Ctrl held on the keyboard.
    static void proc_autopick_holding_ctrl()
    {
        // Lives until the function returns, so Ctrl still counts as held while the rules run.
        ScriptedInput input;
        input.hold({snail::Key::ctrl}, 2);
        await(0);
        proc_autopick();
    }

    std::string saved_language;
};

TEST_F(AutopickMatchTest, PatternsMatchByStateWordsKindNamesAndCategories)
{
    using IS = IdentifyState;
    struct Case
    {
        const char* pattern;
        int kind;
        IS state;
        bool fits;
    };
    // In "x of potion" only "of" has a space on each side, so "potion" at the end does not fit,
    // nor does any part of "healing potion" or the whole of it. In "all helm shield" helm is found
    // first and decides, and a shield is no helm. A bare "all" leaves no category and fits
    // nothing.
    for (const auto& c : {
             // Without a state word only an identified item's name counts,
             // and a word stands between separators in it.
             Case{"potion", 1, IS::unidentified, false},
             {"potion", 1, IS::completely, false},
             {"potion", 2, IS::completely, false},
             {"healing potion", 2, IS::completely, false},
             {"of", 1, IS::completely, true},
             {"of", 1, IS::unidentified, false},
             {"", 3, IS::completely, false},
             // The state words, then the category of what is left.
             {"unknown potion", 1, IS::unidentified, true},
             {"unknown potion", 1, IS::completely, false},
             {"unknown potion", 3, IS::unidentified, false},
             {"all potion", 1, IS::unidentified, true},
             {"all potion", 2, IS::completely, true},
             {"all item", 54, IS::unidentified, true},
             {"all equipment", 4, IS::unidentified, true},
             {"all equipment", 1, IS::completely, false},
             // The first category word of the table decides.
             {"all helm shield", 4, IS::unidentified, false},
             {"all shield", 4, IS::unidentified, true},
             // State words are taken in their own order.
             {"blessed all ring", 3, IS::almost, false},
             {"all", 3, IS::unidentified, false},
         })
    {
        SCOPED_TRACE(std::string{c.pattern} + " / kind " + std::to_string(c.kind));
        auto item = put(g_inv.pc(), c.kind, 1);
        item->identify_state = c.state;
        EXPECT_EQ(fits(c.pattern, item), c.fits);
        item->remove();
    }

    auto ring = put(g_inv.pc(), 3, 1);
    ring->curse_state = CurseState::cursed;
    ring->identify_state = IdentifyState::partly;
    EXPECT_FALSE(fits("cursed ring", ring)) << "the curse shows only from the second stage";
    ring->identify_state = IdentifyState::almost;
    EXPECT_TRUE(fits("cursed ring", ring));
    ring->curse_state = CurseState::blessed;
    EXPECT_TRUE(fits("blessed all ring", ring));
    EXPECT_TRUE(fits("all blessed ring", ring));

    auto chest = put(g_inv.pc(), 5, 1);
    // The word "empty" looks at param1: the same chest fails with 3 and fits with 0.
    chest->param1 = 3;
    EXPECT_FALSE(fits("empty chest", chest));
    chest->param1 = 0;
    EXPECT_TRUE(fits("empty chest", chest));
}

TEST_F(AutopickMatchTest, TheFirstFittingRuleActsOnTheItemsUnderThePlayer)
{
    // Order matters: the ring stops at the first rule, whose op 0 leaves it alone, and the potion
    // passes that rule and is picked up by the second.
    use_rules("~all ring\nall potion\n=all gold\n");

    auto potion = lying(1, IdentifyState::unidentified);
    auto ring = lying(3);
    auto elsewhere = lying(2, IdentifyState::completely, 4, 3);
    auto owned = lying(2);
    // Fits "all potion" and lies under the player, so only this own_state keeps it on the ground.
    owned->own_state = 1;

    proc_autopick_holding_ctrl();
    EXPECT_EQ(potion->number, 1) << "Ctrl held leaves everything";

    // Type 5 blocks the pickup with the area id left as it was; changing only the id to 30 further
    // down lets it run.
    area_data.current().type = 5;
    proc_autopick();
    EXPECT_EQ(potion->number, 1) << "nothing is picked up in one's own place";
    area_data.current().id = 30;

    proc_autopick();
    EXPECT_EQ(potion->number, 0);
    EXPECT_EQ(ring->number, 1) << "the rule that leaves it alone comes first";
    EXPECT_EQ(elsewhere->number, 1);
    EXPECT_EQ(owned->number, 1);
    // The reference to the ground item reads 0 after the pickup, so the potion is looked for by
    // kind in the player's inventory. Slots without a positive number add nothing.
    int potions = 0;
    for (const auto& item : g_inv.pc())
        potions += item->number > 0 && static_cast<int>(item->id) == 1 ? item->number : 0;
    EXPECT_EQ(potions, 1);

    // Coins become money: the mark of "=" has no item to go on.
    auto coins = lying(54);
    coins->set_number(40);
    EXPECT_NO_THROW(proc_autopick());
    EXPECT_EQ(coins->number, 0);
    EXPECT_EQ(cdata.player().gold, 40);
}

TEST_F(AutopickMatchTest, QuestionsAndSoundsOfTheRules)
{
    // The first rule destroys after a question, the second opens with a sound, and the third
    // combines both marks of op 6.
    use_rules("!all ring?\n+all chest:ding2\n%=all potion\n");

    auto ring = lying(3);
    {
        // The inner scope ends the scripted keys before the next step. An empty script afterwards
        // means that the key was consumed, which takes a question to answer.
        quarn_test::ScreenFixture screen;
        screen.push({"cancel"});
        proc_autopick();
        EXPECT_TRUE(screen.script.empty()) << "the question is asked";
    }
    EXPECT_EQ(ring->number, 1) << "a declined question leaves the item";

    // Built while the ring still exists, because the text takes its name from the item.
    const auto destroyed = i18n::s.get("core.ui.autopick.destroyed", ring);
    {
        quarn_test::ScreenFixture screen;
        screen.push({"enter"});
        proc_autopick();
    }
    EXPECT_EQ(ring->number, 0);
    EXPECT_EQ(messages.back(), destroyed);

    // The open command opens the chest: an empty one says so.
    lying(5);
    proc_autopick();
    EXPECT_EQ(messages.back(), i18n::s.get("core.action.open.empty"));

    lying(1, IdentifyState::unidentified);
    proc_autopick();
    // Both marks of the rule act on one pickup: % asks for the autosave and = puts the no-drop
    // flag on the item.
    EXPECT_TRUE(save_autosave_requested());
    bool kept = false;
    for (const auto& item : g_inv.pc())
        kept = kept || (item->number > 0 && item->has_flag(ItemFlag::is_marked_as_no_drop));
    EXPECT_TRUE(kept);
}

} // namespace
} // namespace quarn
