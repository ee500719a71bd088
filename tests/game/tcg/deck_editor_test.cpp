#include <algorithm>

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "app/filesystem.hpp"
#include "game/state/game_data.hpp"
#include "game/tcg/battle_screen.hpp"
#include "game/tcg/collection.hpp"
#include "game/tcg/deck_editor.hpp"
#include "game/tcg/tcg_fixture.hpp"
#include "i18n/i18n.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/save_fs.hpp"

namespace
{

using namespace quarn;

class DeckEditorTest : public quarn_tcg_test::CardTableTest
{
protected:
    void SetUp() override
    {
        CardTableTest::SetUp();
        save_fs_clear();
        maxcard_at_tcg = 1000;
        tcg_reset_tables();
        card.allocate_and_clear(4, 1000);
        allocate_and_clear_vector(deck, 1000);
        game_data.tcg_decks = {};
        game_data.main_card_deck = 0;
        curdeck = 0;
        s_at_tcg.assign(5, "");
        for (int i = 0; i < 5; ++i)
            s_at_tcg[static_cast<std::size_t>(i)] = "c" + std::to_string(i);
    }
    void TearDown() override
    {
        save_fs_clear();
        CardTableTest::TearDown();
    }

    // Deck slot `row` of side 0 holding card `id`.
    static void listed(int row, int id)
    {
        place(row, id, 0, tcg_zone_deck);
    }
};

TEST_F(DeckEditorTest, DeckAnalysis)
{
    const struct
    {
        std::vector<std::pair<int, int>> copies;  // card id, copies
        int size, domains, life, hand;
    } cases[] = {
        {{{4, 30}}, 30, 1, 35, 6},
        {{{500, 1}, {502, 1}, {504, 1}, {506, 1}, {169, 1}}, 5, 4, 20, 4},
        {{}, 0, 0, 40, 6},
    };
    for (const auto& c : cases)
    {
        tcg_reset_tables();
        allocate_and_clear_vector(deck, 1000);
        int row = 0;
        for (const auto& [id, n] : c.copies)
        {
            listed(row++, id);
            deck(id) = n;
        }
        calcdecksize();
        EXPECT_EQ(game_data.tcg_decks[0], c.size);
        EXPECT_EQ(cpdata_at_tcg(9, 0), c.domains);
        EXPECT_EQ(cpdata_at_tcg(4, 0), c.life);
        EXPECT_EQ(calcstartcard(0), c.hand);
        EXPECT_EQ(cpdata_at_tcg(6, 0), 0);
    }
}

TEST_F(DeckEditorTest, DeckRules)
{
    card(0, 4) = 1;
    EXPECT_TRUE(tcg_deck_can_add(4));
    deck(4) = 1;
    EXPECT_FALSE(tcg_deck_can_add(4));
    EXPECT_TRUE(tcg_deck_can_remove(4));
    // A plain character card is a creature of cost 0; lands cost 0 too.
    listed(0, 0);
    listed(1, 500);
    EXPECT_TRUE(tcg_card_refused_in_decks(0));
    EXPECT_FALSE(tcg_card_refused_in_decks(1));
}

TEST_F(DeckEditorTest, TheMenuRefusesAPlainCreature)
{
    // Card 0 is a plain character card: a creature of domain 4, cost 0.
    listed(0, 0);
    card(0, 0) = 3;
    deckmode_at_tcg(0) = 0;
    cardmode_at_tcg = 1;
    std::vector<std::string> help;
    screen.on_await = [&help] { help.push_back(helpmsg_at_tcg(0)); };
    // The last tab lists domain 4; a frame without a key; then leave
    // without saving.
    screen.push({"previous_menu", "enter", "", "cancel", "south", "enter"});
    tcg_draw_menu();
    ASSERT_GE(help.size(), 4u);
    // The refusal outlasts the frames that draw the card's details.
    const auto refused = i18n::s.get("core.tcg.card_not_available");
    EXPECT_EQ(help[2], refused);
    EXPECT_EQ(help[3], refused);
    EXPECT_TRUE(screen.has("mes 146 545 [" + refused + "] 215,215,215,255"));
    EXPECT_EQ(deck(0), 0);
    EXPECT_TRUE(screen.script.empty());
}

TEST_F(DeckEditorTest, DeckFilesHoldEveryEntry)
{
    const auto path = boost::filesystem::path{::testing::TempDir()} / "deck_3.s2";
    deck(3) = 2;
    deck(999) = -7;
    deck(600) = 1;
    ctrl_file(FileOperation2::deck_write, path);
    EXPECT_EQ(boost::filesystem::file_size(path), 4000u);
    EXPECT_TRUE(save_fs_exists("deck_3.s2"));
    allocate_and_clear_vector(deck, 1000);
    ctrl_file(FileOperation2::deck_read, path);
    EXPECT_EQ(deck(3), 2);
    EXPECT_EQ(deck(999), -7);
    EXPECT_EQ(deck(600), 1);
}

TEST_F(DeckEditorTest, DeckListLines)
{
    const std::string new_deck = " (" + i18n::s.get("core.tcg.deck.new") + ")";
    for (int i = 0; i < 5; ++i)
    {
        const auto line = tcg_deck_list_line(i);
        EXPECT_EQ(line.substr(line.size() - new_deck.size()), new_deck) << i;
    }
    save_fs_add("deck_1.s2");
    save_fs_add("deck_2.s2");
    game_data.tcg_decks[1] = 25;
    game_data.tcg_decks[2] = 30;
    game_data.main_card_deck = 1;
    EXPECT_EQ(tcg_deck_list_line(1), i18n::s.get("core.tcg.deck.name", "c1") + " (NG 25/30) [Use]");
    EXPECT_EQ(tcg_deck_list_line(2), i18n::s.get("core.tcg.deck.name", "c2"));
}

TEST_F(DeckEditorTest, CardListCursorPagesAndLeavingWithoutSaving)
{
    for (int row = 0; row < 30; ++row)
    {
        listed(row, 500 + row % 10);
        deck(500 + row % 10) = 1;
    }
    deckmode_at_tcg(0) = 0;
    cardmode_at_tcg = 1;
    curdeck = 2;
    game_data.tcg_decks[2] = 30;
    decksizebk_at_tcg = 25;
    std::vector<int> cursor;
    screen.on_await = [&cursor] { cursor.push_back(dsc_at_tcg); };
    screen.push({"south", "south", "south", "east", "south", "east", "east", "east", "north",
        // The save question: cancelled changes nothing, then "just exit".
        "cancel", "cancel", "", "cancel", "south", "enter"});
    tcg_draw_menu();
    // Each wait follows the frame of the key before it.
    EXPECT_EQ(cursor, (std::vector<int>{0, 8, 16, 24, 25, 0, 1, 2, 3, 29, 29, 29}));
    EXPECT_TRUE(screen.has("mes 700 510 [Page 1/1] 255,255,255,255"));
    EXPECT_EQ(game_data.tcg_decks[2], 25);
    EXPECT_TRUE(screen.script.empty());
}

TEST_F(DeckEditorTest, ThePageLineFollowsTheLanguage)
{
    for (const auto& [language, page] : {std::pair{"en", "Page 0/0"}, {"jp", "0/0頁"}})
    {
        load_core_in(language);
        screen.calls.clear();
        en = std::string{language} == "en" ? 1 : 0;
        listed(0, 500);
        deck(500) = 1;
        deckmode_at_tcg(0) = 0;
        cardmode_at_tcg = 1;
        screen.push({"cancel", "south", "enter"});
        tcg_draw_menu();
        EXPECT_TRUE(screen.has(std::string{"mes 700 510 ["} + page + "] 255,255,255,255")) << language;
        EXPECT_EQ(screen.with("mes 700 510 [Page").empty(), std::string{language} == "jp") << language;
    }
    en = 1;
}

TEST_F(DeckEditorTest, TheHintedKeysChangeTheTab)
{
    listed(0, 500);
    listed(1, 501);
    deck(500) = 1;
    deckmode_at_tcg(0) = 0;
    cardmode_at_tcg = 1;
    std::vector<int> shown;
    screen.on_await = [&shown] { shown.push_back(dlistmax_at_tcg); };
    // The second tab lists the deck's cards only.
    screen.push({"northeast", "northwest", "next_menu", "previous_menu", "cancel", "south", "enter"});
    tcg_draw_menu();
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 5), (std::vector<int>{1, 2, 1, 2, 1}));
}

TEST_F(DeckEditorTest, TheCancelledSaveQuestionKeepsTheEditedSize)
{
    listed(0, 500);
    deckmode_at_tcg(0) = 0;
    game_data.tcg_decks[0] = 12;
    decksizebk_at_tcg = 3;
    screen.push({"cancel", "cancel"});
    EXPECT_THROW(tcg_draw_menu(), quarn_test::ScriptExhausted);
    EXPECT_EQ(game_data.tcg_decks[0], 12);
}

TEST_F(DeckEditorTest, SidePanelOfAnEmptyDeck)
{
    cardmode_at_tcg = 1;
    calcdecksize();
    tcg_draw_deck_editor();
    const auto& c = screen;
    EXPECT_TRUE(c.has("mes 24 120 [Deck 0/30] 255,100,100,255"));
    EXPECT_TRUE(c.has("mes 24 140 [Life 40] 215,215,215,255"));
    EXPECT_TRUE(c.has("mes 24 160 [Mana 0] 215,215,215,255"));
    EXPECT_TRUE(c.has("mes 24 180 [Card 6] 215,215,215,255"));
    EXPECT_TRUE(c.has("mes 24 220 [Domain * 0] 215,215,215,255"));
    // A shadowed title of two lines.
    EXPECT_TRUE(c.has("mes 41 53 [Deck\n Editor] 0,0,0,255"));
    EXPECT_TRUE(c.has("mes 40 52 [Deck\n Editor] 255,255,255,255"));
    // No domain, no domain names.
    EXPECT_TRUE(c.with("mes 24 240").empty());

    // The present domains, in order, as one text of lines.
    screen.calls.clear();
    allocate_and_clear_vector(domain_at_tcg, 5);
    domain_at_tcg(1) = 1;
    domain_at_tcg(3) = 1;
    tcg_draw_deck_editor();
    EXPECT_TRUE(c.has("mes 24 240 [" + domname_at_tcg[1] + "\n" + domname_at_tcg[3] + "\n] 0,0,0,255"))
        << "domains " << domname_at_tcg.size();
}

// The whole editor on a collection of two copies of card 4: a new blue deck
// gets both, is saved and set as the main deck, and the list then ends.
TEST_F(DeckEditorTest, BuildingSavingAndChoosingTheMainDeck)
{
    const auto folder = boost::filesystem::path{::testing::TempDir()} / "deck_editor_program";
    boost::filesystem::remove_all(folder);
    boost::filesystem::create_directories(folder / "tmp");
    filesystem::testing::override_program_folder(folder);
    card(0, 4) = 2;
    // Left over from a deck edited before.
    allocate_and_clear_vector(domain_at_tcg, 5);
    domain_at_tcg(0) = 1;
    cp_at_tcg = 1;
    // A prompt's choice is its entry's letter held down.
    const auto letter = [](snail::Key key) { return quarn_test::Step{"", {key}}; };
    const auto a = snail::Key::key_a;
    const auto b = snail::Key::key_b;
    screen.script = {letter(b),
        // The first tab lists the deck's cards; the second has card 4.
        {"next_menu"}, {"enter"}, {"north"}, {"north"}, {"north"}, {"west"},
        {"cancel"}, letter(a),
        letter(b), letter(b),
        {"cancel"}};
    tcgdeck();
    filesystem::testing::override_program_folder(std::nullopt);

    EXPECT_TRUE(screen.script.empty());
    EXPECT_EQ(boost::filesystem::file_size(folder / "tmp" / "deck_1.s2"), 4000u);
    // Choosing the deck again to set it as main emptied the working copy;
    // the file keeps the two copies.
    ctrl_file(FileOperation2::deck_read, folder / "tmp" / "deck_1.s2");
    EXPECT_EQ(deck(4), 2);
    EXPECT_EQ(game_data.tcg_decks[1], 2);
    EXPECT_EQ(game_data.main_card_deck, 1);
    EXPECT_EQ(tcg_deck_list_line(1), i18n::s.get("core.tcg.deck.name", s_at_tcg[1]) + " (NG 2/30) [Use]");
    const auto& calls = screen.calls;
    // The deck list stands on the card screen's surround, drawn anew each
    // time the list comes back (three lists here, after the one of the
    // card game's start), not on the side panel.
    const auto tile = screen.with("draw deco_card_a").front();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), tile), 1 + 3);
    const auto panel = std::find(calls.begin(), calls.end(), "draw bg_card 0 0");
    ASSERT_NE(panel, calls.end());
    EXPECT_EQ(std::count(calls.begin(), panel, tile), 1 + 1);
    // The first panel, of the new deck, names no domain of the earlier deck.
    const auto next_panel = std::find(panel + 1, calls.end(), "draw bg_card 0 0");
    EXPECT_EQ(std::count_if(panel, next_panel, [](const std::string& c) { return c.rfind("mes 24 240", 0) == 0; }), 0);
    // The listed creature shows its hit points (3), not an unset 0.
    EXPECT_TRUE(screen.has("mes 199 68 [3] 255,255,255,255"));
    EXPECT_FALSE(screen.has("mes 199 68 [0] 255,255,255,255"));
    // The map screen gets buffer 0 back at the usual copy mode.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "gsel 0");
    EXPECT_EQ(calls.back(), "gmode 2 255");
    boost::filesystem::remove_all(folder);
}

} // namespace

// An empty card list shows no card and no text where the cards stand.
TEST_F(DeckEditorTest, AnEmptyCardListShowsNothingWhereTheCardsStand)
{
    deckmode_at_tcg(0) = 0;
    cardmode_at_tcg = 1;
    screen.push({"cancel", "south", "enter"});
    tcg_draw_menu();
    EXPECT_TRUE(screen.with("mes 160 240 ").empty());
}
