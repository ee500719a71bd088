/*
 * Plays short scene scripts against a recorded screen and checks which calls were drawn, in which
 * order, and what state is left. A test queues keys on the screen fixture, runs the scene, and
 * then searches the list of calls, where each drawing is a line of text. The second half runs the
 * scene menu over the core mod's own script in the same way. Both halves share globals such as
 * game_data and en, so each fixture sets them before a test and puts them back after it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/game_state_fixture.hpp"
#include "game/state/game_data.hpp"
#include "game/scene/scene.hpp"
#include "game/state/variables.hpp"
#include "support/printed_messages.hpp"
#include "media/input.hpp"
#include "ui/ui_support.hpp"

namespace quarn
{
namespace
{

class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game_data = GameData{};
        g_config.story = true;
        // The "more" label of a page does not wait for a key.
        g_config.is_test = true;
        // A page's "more" halt draws its label on a real screen.
        quarn::testing::prepare_more_label();
        windoww = 800;
        windowh = 600;
        en = 1;
        scenemode = 0;
    }
    void TearDown() override
    {
        // The input object is a singleton that outlives the test. Without this release, a test
        // that holds Escape down would cut short the scenes of the next one.
        key_escape(SDL_KEYUP);
        g_config.story = false;
        g_config.is_test = false;
        game_data = GameData{};
    }

    void play(int id, const std::string& script)
    {
        sceneid = id;
        scene_play_text(script, "test.hsp");
    }

    // Scene pages are drawn with "bmes" and the talk window with "mes", so this list leaves out
    // what actors say. The text is what stands between the first "[" and the next "]".
    std::vector<std::string> shown_text() const
    {
        std::vector<std::string> texts;
        for (const auto& call : screen.with("bmes "))
        {
            const auto open = call.find('[');
            texts.push_back(call.substr(open + 1, call.find(']') - open - 1));
        }
        return texts;
    }

    // The texts the talk window drew.
    std::vector<std::string> talk_window_texts() const
    {
        std::vector<std::string> texts;
        bool in_window = false;
        for (const auto& call : screen.calls)
        {
            // Once the window's picture has been drawn, each later "mes" call counts as its text.
            // The last "]" ends it, so a line may hold brackets of its own.
            if (call.rfind("draw ie_chat", 0) == 0)
                in_window = true;
            else if (in_window && call.rfind("mes ", 0) == 0)
            {
                const auto open = call.find('[');
                texts.push_back(call.substr(open + 1, call.rfind(']') - open - 1));
            }
        }
        return texts;
    }

    // The "more" labels unfolded for a key wait.
    int key_waits() const
    {
        int n = 0;
        // Only a call that ends in " 120 1" counts, so a label drawn at another stage is passed
        // over. The length is tested first because size() - 6 would wrap around on a shorter
        // string.
        for (const auto& call : screen.with("stretch label_more "))
            n += call.size() > 6 && call.compare(call.size() - 6, 6, " 120 1") == 0;
        return n;
    }

    // The Escape key goes down or up, as the event pump passes it on.
    static void key_escape(Uint32 type)
    {
        SDL_KeyboardEvent event{};
        event.type = type;
        event.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.keysym.sym = SDLK_ESCAPE;
        snail::Input::instance()._handle_event(event);
        snail::Input::instance()._update();
    }

    quarn_test::ScreenFixture screen;
};

TEST_F(SceneTest, AnActorSpeaksItsLineAndTheSceneEnds)
{
    screen.push({"enter"});
    // Scene 4 stands first to show that sceneid picks the block. The quoted value is split at the
    // comma into the name and the picture, and the 1 of {actor_1} becomes the second index of
    // actor.
    play(5, "{4}\n{txt}\nNot this one.\n{end}\n{5}\n{actor_1} \"Ann,woman2\"\n{chat_1}\nHello.\n{end}\n");
    EXPECT_EQ(actor(0, 1), "Ann");
    EXPECT_EQ(actor(1, 1), "woman2");
    // The talk window names the actor and says its line.
    const auto said = talk_window_texts();
    EXPECT_NE(std::find_if(said.begin(), said.end(), [](const auto& t) { return t.rfind("Ann", 0) == 0; }),
              said.end());
    EXPECT_NE(std::find(said.begin(), said.end(), "Hello."), said.end());
    EXPECT_TRUE(screen.script.empty());
    EXPECT_TRUE(screen.has("await 1000"));
    EXPECT_EQ(scenemode, 0);
    EXPECT_EQ(game_data.scene_progress, 5);
    EXPECT_TRUE(shown_text().empty());
}

TEST_F(SceneTest, OnlyTextAfterTxtChatOrWaitIsShown)
{
    // Each other tag is followed by words that must stay hidden, on its own line or on the next.
    // The blank line between the two shown lines adds no text.
    play(1, "{1}\n{pic} \"nowhere\" hidden pic\n{mc} \"core.none\" hidden mc\n{se} \"core.none\" hidden se\n"
            "{actor_2} \"Bo,man1\" hidden actor\n{fade}\nhidden fade\n{fadein}\nhidden fadein\n{txt}\n"
            "First line\n\nSecond line\n{end}\n");
    EXPECT_EQ(shown_text(), (std::vector<std::string>{"First line", "Second line"}));
    EXPECT_EQ(key_waits(), 1);
    // A picture no asset has shows the empty one.
    EXPECT_TRUE(screen.has("asset_load void"));
}

TEST_F(SceneTest, OnlyLinesOfThirteenColumnsGetABackdrop)
{
    play(0, "{0}\n{txt}\ntwelve chars\nthirteen char\n{end}\n");
    const auto backdrops = screen.with("centered scene_title");
    ASSERT_EQ(backdrops.size(), 1u);
    EXPECT_NE(backdrops[0].find(" 184 72"), std::string::npos) << backdrops[0];
}

TEST_F(SceneTest, NoBackdropIsDrawnOverALineOfThePage)
{
    // The backdrops are 72 pixels high and the lines 20 apart: a backdrop
    // drawn after a line would dim it.
    play(0, "{0}\n{txt}\nthe first line of the page\nthe second line of the page\n{end}\n");
    const auto& calls = screen.calls;
    // Starts past the last call, so that the first text found lowers it and later ones leave it
    // alone.
    std::size_t first_text = calls.size();
    std::size_t last_backdrop = 0;
    std::size_t backdrops = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        if (calls[i].rfind("bmes ", 0) == 0)
            first_text = std::min(first_text, i);
        if (calls[i].find("centered scene_title") != std::string::npos)
            last_backdrop = i, ++backdrops;
    }
    ASSERT_EQ(backdrops, 2u);
    EXPECT_LT(last_backdrop, first_text);
}

TEST_F(SceneTest, WithTheStoryOffTheSceneStillCountsButNothingIsDrawn)
{
    g_config.story = false;
    // The progress only rises: scene 7 lifts it from 2 to 7, and playing scene 3 afterwards leaves
    // it at 7.
    game_data.scene_progress = 2;
    play(7, "{7}\n{txt}\nHidden.\n{end}\n");
    EXPECT_EQ(game_data.scene_progress, 7);
    EXPECT_TRUE(screen.calls.empty());
    play(3, "{3}\n{end}\n");
    EXPECT_EQ(game_data.scene_progress, 7);
}

TEST_F(SceneTest, EscapeHeldEndsAtTheNextPageBoundary)
{
    // The key goes down at the first wait and stays down. The first page is still shown in full
    // with its key wait, and the scene ends before the second page is drawn.
    screen.on_await = [] { key_escape(SDL_KEYDOWN); };
    play(2, "{2}\n{txt}\nFirst page\n{txt}\nSecond page\n{end}\n");
    EXPECT_EQ(shown_text(), std::vector<std::string>{"First page"});
    EXPECT_EQ(key_waits(), 1);
    EXPECT_EQ(scene_cut, 1);
    EXPECT_EQ(scenemode, 0);
}

TEST_F(SceneTest, BrokenScriptsEndThroughTheEndSequence)
{
    // An unclosed quote, a stray brace, a script without {end}, and one without scene 1. Even text
    // that follows {txt} must not appear, and the window must still be filled with black.
    for (const std::string script : {"{1}\n{pic} \"never closed\n{txt}\nText\n", "{1}\n} stray\n{txt}\nText\n{end}\n",
                                      "{1}\n{txt}\nno end", "{9}\n{end}\n"})
    {
        // Drops the calls of the script before, whose black fill would otherwise satisfy the check
        // for this one.
        screen.calls.clear();
        play(1, script);
        EXPECT_EQ(scenemode, 0) << script;
        EXPECT_TRUE(shown_text().empty()) << script;
        EXPECT_TRUE(screen.has("boxf 0 0 800 600 0,0,0,255")) << script;
    }
}

} // namespace
} // namespace quarn

#include "game/scene/scene_menu.hpp"
#include "game/seams.hpp"
#include "i18n/store_fixture.hpp"

namespace quarn
{
namespace
{

// The menu over the core mod's own English scene script.
class SceneMenuTest : public quarn::testing::StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        load_core("en");
        // The game screen under the menu.
        quarn::testing::prepare_screen_update();
        windoww = 800;
        windowh = 600;
        en = 1;
        game_data = GameData{};
    }
    void TearDown() override
    {
        game_data = GameData{};
        en = 1;
        StoreTest::TearDown();
    }

    // Sets en along with the texts, because the menu's words follow both. A test that loads
    // Japanese leaves en at 0, which is why TearDown sets it back to 1.
    void load_core(const std::string& language)
    {
        const auto& core = load_core_in(language);
        // Enabled, so that its files resolve.
        mods().mod_versions.emplace(core.manifest.id, core.manifest.version);
        en = language == "en" ? 1 : 0;
        // The option store that the screen update under the menu reads.
        quarn::testing::ensure_core_option_schema();
    }

    int count(const std::string& text) const
    {
        int n = 0;
        for (const auto& call : screen.with("mes "))
            n += call.find("[" + text) != std::string::npos ? 1 : 0;
        return n;
    }

    // The menu asks which scene and tells of a scene played in the message
    // window.
    quarn_test::TestMessageWindow message_window;
    quarn_test::ScreenFixture screen;
};

TEST_F(SceneMenuTest, TheScriptsScenesFillTwoPagesAndOnlyTheFirstSaysMore)
{
    game_data.scene_progress = 1000;
    // The first page, the second, then back out.
    screen.push({"", "east", "cancel"});
    EXPECT_EQ(play_scene_menu(), TurnResult::pc_turn_no_advance);
    // Two frames of twelve rows, one of the seven left.
    EXPECT_EQ(count("Scene No."), 12 + 12 + 7);
    EXPECT_EQ(count("(more)"), 2);
    EXPECT_EQ(count("- 2 -"), 1);
}

TEST_F(SceneMenuTest, TheMoreMarkFollowsTheLanguage)
{
    for (const auto& [language, more, other] : {std::tuple{"en", "(more)", "（続く）"}, {"jp", "（続く）", "(more)"}})
    {
        load_core(language);
        screen.calls.clear();
        game_data.scene_progress = 1000;
        screen.push({"", "cancel"});
        EXPECT_EQ(play_scene_menu(), TurnResult::pc_turn_no_advance);
        EXPECT_GE(count(more), 1) << language;
        EXPECT_EQ(count(other), 0) << language;
    }
}

TEST_F(SceneMenuTest, BeforeAnySceneNothingIsListed)
{
    game_data.scene_progress = -1;
    screen.push({"select_1", "enter", "cancel"});
    EXPECT_EQ(play_scene_menu(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(count("Scene No."), 0);
    // Keys are left over because the menu returns before it has read all three.
    EXPECT_FALSE(screen.script.empty());
}

TEST(SceneMenu, ListsThePresentScenesUpToTheFurthestPlayed)
{
    std::string script;
    for (const int id : {0, 2, 3, 5, 7, 15, 16, 17, 24, 26, 28, 29, 30, 200})
        script += "{" + std::to_string(id) + "}\n{end}\n";
    const auto ids = [&](int played) {
        std::vector<int> out;
        for (const auto& entry : scene_menu_entries(script, played))
            out.push_back(entry.id);
        return out;
    };
    EXPECT_EQ(ids(5), (std::vector<int>{0, 2, 3, 5}));
    EXPECT_EQ(ids(-1), std::vector<int>{});
    // Of the fourteen scenes in the script, 200 is not offered even with a progress of 1000, so
    // thirteen remain and 30 is the last.
    EXPECT_EQ(ids(1000).size(), 13u);
    EXPECT_EQ(ids(1000).back(), 30);
    // The script opens with "{0}", so the entry for scene 0 points at its very first character.
    EXPECT_EQ(scene_menu_entries(script, 0).front().position, 0);
}

} // namespace
} // namespace quarn
