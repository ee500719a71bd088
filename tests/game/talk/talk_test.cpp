// Conversations: the talk file, the text tags, the talk window and the NPC
// talk menu.

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "game/map/map_data.hpp"
#include "game/scene/scene.hpp"
#include "game/talk/talk.hpp"
#include "media/input.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/lua_env_test_support.hpp"
#include "text/talk_tone.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// The conversations read the core mod's talk file of the language, in a
// scratch program folder whose core mod the tests write it into.
class TalkTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        // An event left waiting would let even a hostile NPC be talked to, which one of the tests
        // checks.
        event_clear();
        list.allocate_and_clear(3, 500);
        listn.allocate_and_clear(2, 500);
        buff(0) = "";
        // The maid's guests are readable as a tag once this is 1, so each test has to start with
        // it cleared.
        talkref = 0;
        scenemode = 0;
        // The folder has to exist with its mods loaded before the path of the talk file is asked
        // for below.
        folder.emplace("diamond", "{ mods: { mod_c: '*' } }");
        folder->env().load_mods();
        // The option store that the screen update reads.
        quarn::testing::ensure_core_option_schema();
        file = core_talk_file_path();
        std::filesystem::create_directories(file.parent_path());
        // The map was regenerated and restocked lately: talking starts no
        // regeneration that would wake the sleepers and clear the stock.
        map_data.next_regenerate_date = 1 << 30;
        map_data.next_restock_date = 1 << 30;
        cdata.player().basename = "Ria";
        cdata.player().set_state(Character::State::alive);
        randomize(5);
    }

    void TearDown() override
    {
        // Drops the scratch program folder before the base fixture takes down the game state.
        folder.reset();
        buff(0) = "";
        GameStateTest::TearDown();
    }

    // Replaces the whole talk file. Sections written earlier in the same test are gone afterwards.
    void write_talk_file(const std::string& text)
    {
        // Binary mode keeps each "\n" a single byte on Windows too, so the sections are the same
        // on all platforms.
        std::ofstream out{file, std::ios::binary};
        out << text;
    }

    // The lines that the tests' language tag (the store's text of
    // "core.meta.tag") selects.
    static std::string tag()
    {
        return i18n::s.get("core.meta.tag");
    }

    // Makes slot `slot` a living NPC under that name. Other fields, such as the role, keep their
    // old values, so a test that reuses a slot has to set or clear them itself.
    Character& npc(int slot, const std::string& name)
    {
        auto& c = cdata[slot];
        c.set_state(Character::State::alive);
        c.basename = name;
        c.interest = 50;
        // The renewal lies far in the future. An interest that a test has set to 0 is therefore
        // not filled up again when the talk starts.
        c.interest_renew_date = 1 << 30;
        return c;
    }

    std::optional<quarn::testing::ModProgramFolder> folder;
    std::filesystem::path file;
};

} // namespace



TEST_F(TalkTest, TalkTagsAreReplacedAndTheirPassAlwaysEnds)
{
    auto& speaker = npc(60, "Oda");
    struct Case
    {
        std::string player_name, text, expected;
    };
    // An unknown or empty tag turns into "Unknown Code", while a brace without its partner is left
    // as plain text.
    const Case cases[] = {
        {"Ria", "Hello {player}, I am {npc}.", "Hello Ria, I am Oda."},
        {"Ria", "{nothing} and {}", "Unknown Code and Unknown Code"},
        {"Ria", "An open { brace stays", "An open { brace stays"},
        {"Ria", "a } first, then {npc}", "a } first, then Oda"},
        // A value that holds a tag is replaced in turn.
        {"I am {npc}", "{player}!", "I am Oda!"},
    };
    for (const auto& c : cases)
    {
        cdata.player().basename = c.player_name;
        buff(0) = c.text;
        // Works on buff(0) in place, so the text goes in and comes out through the same global.
        text_replace_tags_in_quest_board(&speaker);
        EXPECT_EQ(buff(0), c.expected) << c.text;
    }

    // A name that names itself would grow for ever; the pass stops.
    cdata.player().basename = "{player}{player}";
    // Each replacement puts two tags in the place of one, so only the length limit can end this
    // pass.
    buff(0) = "{player}";
    text_replace_tags_in_quest_board(&speaker);
    EXPECT_LE(buff(0).size(), max_tag_text_length);
    // Here the tag is replaced by itself. The text never gets longer, so the length limit would
    // not end the pass, which needs a second way to stop.
    cdata.player().basename = "{player}";
    buff(0) = "x{player}";
    text_replace_tags_in_quest_board(&speaker);
    EXPECT_EQ(buff(0), "x{player}");

    // The maid's guests stand behind "ref" only once her section was read.
    EXPECT_EQ(replace_tag("ref", &speaker), "Unknown Code");
    talkref = 1;
    EXPECT_NE(replace_tag("ref", &speaker), "Unknown Code");
}

TEST_F(TalkTest, QuestTextsReplaceAtMostTwentyTags)
{
    auto& speaker = npc(60, "Oda");
    std::string text;
    // One tag more than the limit: twenty become "Oda" and the last one stays as it was written.
    for (int i = 0; i < 21; ++i)
        text += "{npc}";
    buff(0) = text;
    text_replace_tags_in_quest_text(&speaker);
    std::string expected;
    for (int i = 0; i < 20; ++i)
        expected += "Oda";
    EXPECT_EQ(buff(0), expected + "{npc}");
    // The quest text pass does not know this tag, and gives the same answer as for any unknown
    // one.
    buff(0) = "{sex}";
    text_replace_tags_in_quest_text(&speaker);
    EXPECT_EQ(buff(0), "Unknown Code");
}

TEST_F(TalkTest, SectionsOfTheTalkFileFallBackToTheDefault)
{
    const auto t = tag();
    // "%AREA,33" stands before "%AREA,3" on purpose. A search that compared only the beginning
    // would find the harbour's lines for area 3. The sections also cover words after the language
    // tag, a section without lines, an "%END" in the middle of a line and a section of another
    // language.
    write_talk_file("%DEFAULT," + t + "\nplain line\n%END\n"
                    "%AREA,33," + t + " a comment\nharbour talk\n%END\n"
                    "%AREA,3," + t + "\n%END\n"
                    "%COOKIE1," + t + "\nluck %END trailing\n"
                    "%COOKIE2,XX\nother language\n%END\n");
    struct Case
    {
        std::string section, expected;
    };
    // Area 3 has a section but no lines, COOKIE2 has none in this language, and MISSING does not
    // exist: all three end at the default. COOKIE1 stops right at "%END" and keeps the blank
    // before it.
    for (const auto& c : {Case{"%AREA,33", "harbour talk"}, Case{"%AREA,3", "plain line"},
                          Case{"%COOKIE1", "luck "}, Case{"%COOKIE2", "plain line"},
                          Case{"%MISSING", "plain line"}})
    {
        read_talk_file(c.section);
        EXPECT_EQ(buff(0), c.expected) << c.section;
    }

    // A shopkeeper of a town without its own lines speaks the default.
    auto& keeper = npc(70, "Keeper");
    keeper.role = 1004;
    game_data.current_map = 3;
    // Which section a shopkeeper speaks from may be drawn at random, so twenty seeds are tried.
    // Each way has to end at the default line.
    for (int seed = 0; seed < 20; ++seed)
    {
        randomize(seed);
        get_npc_talk(keeper);
        EXPECT_EQ(buff(0), "plain line");
    }

    // A missing file is not an error: the text is simply empty.
    std::filesystem::remove(file);
    read_talk_file("%DEFAULT");
    EXPECT_EQ(buff(0), "");
}

TEST_F(TalkTest, TheNpcsSectionFollowsItsRoleAndMood)
{
    const auto t = tag();
    write_talk_file("%DEFAULT," + t + "\ndefault\n%END\n%BORED," + t + "\nbored\n%END\n"
                    "%MAID," + t + "\nmaid {ref}\n%END\n%ALLY_DEFAULT," + t + "\nally\n%END\n");
    auto& maid = npc(70, "Maid");
    maid.role = 18;
    // An interest of 0 would normally bring the bored lines. Waiting guests go first, so the
    // maid's section is read in spite of it.
    maid.interest = 0;
    game_data.pending_guest_visits = 2;
    get_npc_talk(maid);
    EXPECT_EQ(talkref, 1);
    EXPECT_NE(buff(0).find("maid "), std::string::npos);
    // The tag is already replaced when get_npc_talk returns, which needs talkref to be set before
    // the replacement.
    EXPECT_EQ(buff(0).find("{ref}"), std::string::npos);

    // With no guest waiting, the same maid falls back to her mood and the bored section is chosen.
    game_data.pending_guest_visits = 0;
    get_npc_talk(maid);
    EXPECT_EQ(buff(0), "bored");
    // Slot 3 instead of 70 makes this character an ally, and its interest of 50 keeps the bored
    // lines away.
    auto& ally = npc(3, "Ally");
    get_npc_talk(ally);
    EXPECT_EQ(buff(0), "ally");
}

TEST_F(TalkTest, AWindowWithoutChoicesOrCancelReturnsAtOnce)
{
    quarn_test::ScreenFixture screen;
    std::string text = "Nothing to say.";
    // No rows and a chatesc of -1 mean that no key could ever close the window, so it must not
    // wait for one. No key is pushed here.
    listmax = 0;
    chatesc = -1;
    EXPECT_EQ(talk_window_query(nullptr, 5, "Oda", text, std::nullopt), -1);

    // With choices the value of the chosen row comes back, not its row.
    list(0, 0) = 7;
    listn(0, 0) = "seven";
    list(0, 1) = 42;
    listn(0, 1) = "forty-two";
    listmax = 2;
    chatesc = 1;
    screen.push({"south", "enter"});
    EXPECT_EQ(talk_window_query(nullptr, 5, "Oda", text, std::pair{149, 5}), 42);
    // The window clears the row count and the cursor itself, so the next one starts empty. A
    // caller has to fill the rows again each time.
    EXPECT_EQ(listmax, 0);
    EXPECT_EQ(cs, 0);
    EXPECT_TRUE(screen.has("mes " + std::to_string(wx + 32) + " " + std::to_string(wy + 198) + " [(149)" +
                                  i18n::s.get_enum("core.ui.impression", 5) + "] 20,10,5,255"));
    EXPECT_EQ(screen.with("draw interest_icon").size(), 2u * 2u); // two frames

    // With chatesc at 1 a cancel key is accepted and gives -1, the same value as a window without
    // choices.
    listmax = 1;
    list(0, 0) = 0;
    chatesc = 1;
    screen.push({"cancel"});
    EXPECT_EQ(talk_window_query(nullptr, 5, "Oda", text, std::nullopt), -1);
}

TEST_F(TalkTest, InASceneOnlyEscapeHeldDownCutsTheScene)
{
    quarn_test::ScreenFixture screen;
    // The Escape key down or up, as the event pump passes it on.
    const auto escape_key = [](bool down) {
        // Hands the event straight to the input object; the update after it makes the key count as
        // down or up.
        SDL_KeyboardEvent event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.keysym.sym = SDLK_ESCAPE;
        snail::Input::instance()._handle_event(event);
        snail::Input::instance()._update();
    };
    std::string text = "A scene line.";
    scenemode = 1;
    scene_cut = 0;
    for (const bool held : {false, true})
    {
        escape_key(held);
        // The row is filled inside the loop because the window empties the list when it closes.
        list(0, 0) = 0;
        listn(0, 0) = "more";
        listmax = 1;
        chatesc = 1;
        // A cancel key closes the window; only Escape held cuts the scene.
        screen.push({"cancel"});
        EXPECT_EQ(talk_window_query(nullptr, 5, "Oda", text, std::nullopt), -1) << held;
        // Both rounds return -1, so the result alone cannot tell a caller that the scene was cut.
        // scene_cut carries that.
        EXPECT_EQ(scene_cut, held ? 1 : 0) << held;
    }
    // The input object is shared by the whole program. A key left down would still be held in the
    // next test.
    escape_key(false);
    scenemode = 0;
    scene_cut = 0;
}

TEST_F(TalkTest, TheFirstStepOfAConversationFollowsTheNpcsState)
{
    quarn_test::ScreenFixture screen;
    write_talk_file("%DEFAULT," + tag() + "\nWell met.\n%END\n");
    struct Case
    {
        const char* what;
        std::function<void(Character&)> make;
        std::string shown;
    };
    // The first case is asleep and busy at once and expects the sleeping text, which fixes the
    // order in which the two states are looked at.
    const Case cases[] = {
        {"asleep and busy", [](Character& c) { c.sleep = 3; c.activity.type = 4; }, "core.talk.is_sleeping"},
        {"busy", [](Character& c) { c.activity.type = 4; }, "core.talk.is_busy"},
        {"unique without dialog", [](Character& c) { c.quality = Quality::special; }, "core.talk.ignores_you"},
        {"plain", [](Character&) {}, "Well met."},
    };
    for (const auto& c : cases)
    {
        screen.calls.clear();
        // Replaces the whole character, so that the sleep or activity of the last case is gone.
        // This also resets the index, which has to be set to the slot again.
        cdata[80] = Character{};
        cdata[80].index = 80;
        auto& who = npc(80, "Oda");
        c.make(who);
        screen.push({"cancel"});
        talk_to_npc(who);
        bool shown = false;
        for (const auto& call : screen.with("mes "))
            shown = shown || call.find(c.shown) != std::string::npos;
        EXPECT_TRUE(shown) << c.what;
        // An empty script shows that a window did open and took the cancel key.
        EXPECT_TRUE(screen.script.empty()) << c.what;
    }

    // A hostile NPC refuses and no window opens.
    screen.calls.clear();
    auto& foe = npc(81, "Foe");
    // A relationship of -1 makes the NPC hostile. No key is pushed, because the refusal goes to
    // the message log and not into a window.
    foe.relationship = -1;
    talk_to_npc(foe);
    EXPECT_TRUE(screen.with("draw ie_chat").empty());
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.find("core.talk.will_not_listen") != std::string::npos; }));
    // ... unless an event is being handled.
    event_add(DeferredEventId::bomb);
    screen.push({"cancel"});
    talk_to_npc(foe);
    EXPECT_FALSE(screen.with("draw ie_chat").empty());
}

TEST_F(TalkTest, TheMenuListsTheChoicesOfTheRoleInOrder)
{
    quarn_test::ScreenFixture screen;
    write_talk_file("%DEFAULT," + tag() + "\nWell met.\n%END\n");
    struct Case
    {
        int role;
        std::vector<int> ids;
    };
    // The rows start with 1, to talk, and end with 0. The choices of the role stand between them
    // in a fixed order.
    const Case cases[] = {
        {1010, {1, 10, 11, 31, 0}},
        {1009, {1, 10, 11, 0}},
        {1003, {1, 10, 11, 12, 0}},
        {7, {1, 17, 30, 0}},
        {10, {1, 21, 22, 23, 0}},
        {13, {1, 20, 50, 51, 0}},
        {0, {1, 0}},
    };
    for (const auto& c : cases)
    {
        auto& who = npc(90, "Oda");
        who.role = c.role;
        // Emptied so that the menu picks a fresh line instead of showing the text of the last role
        // again.
        buff(0) = "";
        screen.push({"cancel"});
        EXPECT_EQ(talk_npc(who), TalkResult::talk_end);
        // Stops the test on a wrong count, as the loop below would otherwise read rows that this
        // menu did not fill.
        ASSERT_EQ(keyrange, static_cast<int>(c.ids.size())) << c.role;
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(list(0, i), c.ids[i]) << c.role << " row " << i;
    }

    // Choosing to talk picks a new line; the menu comes back.
    auto& who = npc(91, "Oda");
    buff(0) = "";
    // The first row is the choice to talk. It hands back talk_npc with an empty text, and that
    // emptiness makes the next call pick a new line.
    screen.push({"enter"});
    EXPECT_EQ(talk_npc(who), TalkResult::talk_npc);
    EXPECT_EQ(buff(0), "");
    // Talking may cost interest but must not raise it above the 50 it began with.
    EXPECT_LT(who.interest, 50 + 1);
}

TEST_F(TalkTest, TonesFollowTheSpeakersWayOfSpeaking)
{
    // The tone functions put this mark behind the word, and the 3 passed to them below selects the
    // same one.
    const auto mark = i18n::s.get_enum("core.ui.mark", 3);
    struct Case
    {
        int talk_type, sex;
        std::string (*tone)(const Character&, int);
        std::string expected;
    };
    // A type outside the table, such as 7 or -1, must not be used as an index, nor must a sex of
    // 3. The polite words of type 0 take their place.
    const Case cases[] = {
        {5, 1, _ka, "でござりまするか"},
        {4, 1, _kimi, "お主"},
        {0, 0, _ka, "ですか"},
        {6, 0, _ore, "あっし"},
        {6, 1, _ore, "みゅー"},
        // Outside the table the polite wording of talk type 0 stands in.
        {7, 0, _kimi, "貴方"},
        {-1, 1, _ore, "私"},
        {2, 3, _dana, "ですね"},
    };
    for (const auto& c : cases)
    {
        Character speaker;
        speaker.talk_type = c.talk_type;
        speaker.sex = c.sex;
        EXPECT_EQ(c.tone(speaker, 3), c.expected + mark) << c.talk_type << "/" << c.sex;
    }

    // A one-entry list leaves the engine alone; two equal entries draw.
    Character plain;
    // The first number drawn after the call must equal the first one of a fresh engine with the
    // same seed. So the call itself drew nothing.
    randomize(11);
    _ka(plain, 3);
    const int after_single = rnd(1000000);
    randomize(11);
    EXPECT_EQ(rnd(1000000), after_single);
    // A female speaker of the cat's tone mews the word: "あにゅ" or "あみぅ".
    Character cat;
    cat.talk_type = 6;
    cat.sex = 1;
    std::set<std::string> endings;
    // Sixteen draws are collected in a set, which must hold both endings and no third one.
    for (int i = 0; i < 16; ++i)
        endings.insert(_aru(cat, 3));
    EXPECT_EQ(endings, (std::set<std::string>{"あにゅ" + mark, "あみぅ" + mark}));

    Character girl;
    girl.talk_type = 2;
    girl.sex = 1;
    // The seed is the same as above. Both entries are "ね", so the word cannot show a draw, but the
    // next number differs because one was used up. Merging the equal entries would shift all later
    // random results.
    randomize(11);
    EXPECT_EQ(_kure(girl, 3), "ね" + mark);
    EXPECT_NE(rnd(1000000), after_single);
}
