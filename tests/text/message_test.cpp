#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "database/asset_db.hpp"
#include "ui/scripted_input.hpp"
#include "game/state/game_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "media/media_support.hpp"
#include "text/message.hpp"
#include "text/message_log.hpp"
#include "game/town/shop_stock.hpp"
#include "ui/prompt.hpp"
#include "ui/ui_support.hpp"
#include "ui/screen_layout.hpp"
#include "support/printed_messages.hpp"

using namespace quarn;
using quarn::data::InstanceId;
using quarn::snail::Color;

namespace
{

constexpr Color white{255, 255, 255, 255};

// The message window on an 800 x 600 layout, its pictures on a small sheet
// of buffer 3, a fresh window state and an empty log.
class MessageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        quarn_test::open_test_window();
        g_config.font_file = "VL-Gothic-Regular.ttf";
        g_config.message_transparency = 0;
        g_config.message_add_timestamps = false;
        g_config.general_wait = 0;
        quarn_test::fresh_buffer(3, 1024, 200);
        add({InstanceId{"core.message_window_contents"}, 3, 0, 0, 192, 60});
        add({InstanceId{"core.message_symbol"}, 3, 0, 60, 12, 14, 10, 1});
        add({InstanceId{"core.label_more"}, 3, 0, 80, 120, 22});
        add({InstanceId{"core.label_more_scratch"}, 3, 0, 110, 120, 22});
        quarn::snail::hsp::gsel(0);

        windoww = 800;
        windowh = 600;
        inf_tiles = 48;
        initialize_ui_constants();
        jp = 0;
        en = 1;
        c_col.allocate_and_clear(3, 30);
        const int rows[][4] = {
            {2, 80, 0, 80}, {3, 0, 100, 100}, {5, 0, 0, 80}, {20, 45, 5, 95},
            {1, 0, 0, 0}, {0, 0, 0, 0}};
        for (const auto& row : rows)
        {
            for (std::size_t ch = 0; ch < 3; ++ch)
                c_col(ch, static_cast<std::size_t>(row[0])) = row[ch + 1];
        }

        auto& m = message();
        m.no_repeat = false;
        m.continue_sentence = false;
        m.keep_color = false;
        m.color = white;
        m.text.clear();
        m.last_text.clear();
        // A fresh, empty line at column 0.
        m._msg_newline();
        m.new_turn = true;
        message_log.clear();
    }

    void TearDown() override
    {
        the_asset_db.storage.clear();
    }

    static void add(const AssetData& asset)
    {
        the_asset_db.storage.emplace(asset.id, asset);
    }

    static Message& message()
    {
        return Message::instance();
    }

    // The texts of the log's lines, spans joined.
    static std::vector<std::string> log_lines()
    {
        return quarn_test::message_log_lines();
    }

    static std::vector<std::string> last_line_spans()
    {
        std::vector<std::string> spans;
        for (const auto& span : message_log.line(message_log.size() - 1).spans)
            spans.push_back(span.text);
        return spans;
    }
};

} // namespace

TEST_F(MessageTest, EnglishMessageIsCapitalisedAndLoggedWordByWord)
{
    txt("hello world");
    EXPECT_EQ(last_line_spans(), (std::vector<std::string>{"Hello ", "world ", ""}));
    EXPECT_EQ(message().current_line(), "Hello world ");
    EXPECT_EQ(message().column, 12u);
    EXPECT_EQ(message().color, white);
}

TEST_F(MessageTest, EnglishWordsWrapWholeAndMessagesShareALine)
{
    message().new_turn = false;
    txt("first");
    txt("second");
    EXPECT_EQ(message().current_line(), "First Second ");

    // 89 columns: the word that does not fit moves whole to the next line.
    const std::string filler(80, '1');
    txt(filler + " tail");
    const auto lines = log_lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "First Second ");
    EXPECT_EQ(lines.back(), filler + " tail ");
    EXPECT_TRUE(message().current_line().starts_with(filler));
}

TEST_F(MessageTest, AWordLongerThanALineIsCutIntoPiecesThatFit)
{
    struct Case
    {
        int width;
        std::string word;
    };
    std::string accents;
    for (int i = 0; i < 120; ++i)
        accents += "\xC3\xA9";
    const Case cases[] = {
        {89, std::string(300, '7')},
        // Two-byte characters are never split.
        {89, accents},
        // No room at all still draws one character a line.
        {0, "123"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        SetUp();
        inf_maxmsglen = c.width;
        txt("go");
        txt(c.word);
        const auto lines = log_lines();
        ASSERT_GE(lines.size(), 3u);
        std::string joined;
        for (const auto& line : lines)
        {
            EXPECT_FALSE(line.empty());
            EXPECT_LE(line.size(), static_cast<std::size_t>(std::max(c.width, 1)));
            // Every piece is whole UTF-8: it never ends inside a character.
            EXPECT_LT(static_cast<unsigned char>(line.back()), 0xC0) << line;
            joined += line;
        }
        EXPECT_EQ(joined, "Go " + c.word + " ");
    }
}

TEST_F(MessageTest, FirstByteOutsideAsciiIsLeftAsItIs)
{
    txt("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(message().current_line(), "\xC3\xA9t\xC3\xA9 ");
}

TEST_F(MessageTest, NewTurnStartsALineWithIndentOrTimeStamp)
{
    // An empty line: the message goes there and the flag stays.
    txt("one");
    EXPECT_TRUE(message().new_turn);
    EXPECT_EQ(message().current_line(), "One ");

    txt("two");
    EXPECT_FALSE(message().new_turn);
    EXPECT_EQ(message().current_line(), "Two ");
    EXPECT_EQ(message().column, 2u + 4u);

    g_config.message_add_timestamps = true;
    game_data.date.minute = 7;
    message().new_turn = true;
    txt("three");
    EXPECT_EQ(message().current_line(), "[07] three ");
    EXPECT_EQ(message().column, 11u);
}

TEST_F(MessageTest, NoRepeatDropsTheSameMessageOnTheSameLineOnly)
{
    message().new_turn = false;
    message().no_repeat = true;
    txt("hit");
    message().no_repeat = true;
    txt("hit");
    EXPECT_EQ(message().current_line(), "Hit ");
    EXPECT_TRUE(message().no_repeat);

    message()._msg_newline();
    txt("hit");
    EXPECT_EQ(message().current_line(), "Hit ");
}

TEST_F(MessageTest, ColoursSpeechAndContinuedSentences)
{
    txt("he says \"hi\"");
    EXPECT_EQ(message_log.line(message_log.size() - 1).spans[0].color, speech_color);
    EXPECT_EQ(message().color, white);

    message().txtef(ColorIndex::orange);
    txt("\"orange\"");
    const auto orange = message_log.line(message_log.size() - 1).spans.back().color;
    EXPECT_EQ(orange, (Color{255, 255, 175, 255}));

    message().continue_sentence = true;
    txt("and \"more\"");
    const auto& spans = message_log.line(message_log.size() - 1).spans;
    EXPECT_EQ(spans[spans.size() - 3].text, "and ");
    EXPECT_EQ(spans.back().color, white);
    EXPECT_FALSE(message().continue_sentence);

    // The random colours fall on the first rows.
    EXPECT_EQ(text_color(ColorIndex::random_furniture), text_color(ColorIndex::none));
    EXPECT_EQ(text_color(ColorIndex::random_any), (Color{175, 255, 175, 255}));
    EXPECT_EQ(text_color(ColorIndex::yellow_green), speech_color);
    EXPECT_EQ(text_color(static_cast<ColorIndex>(-18)), text_color(ColorIndex::red));
}

TEST_F(MessageTest, EmptyMessageChangesNothingButTheColour)
{
    struct Counter : LogObserver
    {
        int calls = 0;
        void update(const std::string&) override { ++calls; }
    } counter;
    subscribe_log(&counter);
    message().txtef(ColorIndex::red);
    message().no_repeat = true;
    txt("");
    EXPECT_EQ(counter.calls, 0);
    EXPECT_TRUE(message().no_repeat);
    EXPECT_EQ(message().color, white);
    EXPECT_EQ(message_log.size(), 0u);

    txt("seen");
    EXPECT_EQ(counter.calls, 1);
    unsubscribe_log(&counter);
    txt("unseen");
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(MessageTest, LinebreakNeedsFiveColumns)
{
    message().new_turn = false;
    txt("abc");
    message().linebreak();
    EXPECT_EQ(message().current_line(), "Abc ");
    txt("d");
    message().linebreak();
    EXPECT_EQ(message().current_line(), "");
    EXPECT_EQ(message().column, 2u);

    txt("wxyz");
    message().new_turn = true;
    message().linebreak();
    EXPECT_EQ(message().current_line(), "Wxyz ");
}

TEST_F(MessageTest, NoteSymbolIsDrawnAsTwoSpaces)
{
    txt("la \xE2\x99\xAA" "2 la");
    EXPECT_EQ(message().current_line(), "La \xE2\x99\xAA" "2 la ");
    EXPECT_EQ(log_lines().back(), "La    la ");

    jp = 1;
    en = 0;
    message().new_turn = false;
    txt("\xE2\x99\xAA");
    EXPECT_EQ(last_line_spans().back(), "\xE2\x99\xAA");
    EXPECT_NE(log_lines().back().find("\xE2\x99\xAA"), std::string::npos);
}

TEST_F(MessageTest, JapaneseBreaksByWidthAndKeepsClosingPunctuation)
{
    jp = 1;
    en = 0;
    inf_maxmsglen = 10;
    message().new_turn = false;
    const std::string a = "\xE3\x81\x82"; // 2 columns
    const std::string stop = "\xE3\x80\x82"; // closing punctuation

    // Five characters fill the line; the full stop after them stays.
    txt(a + a + a + a + a + stop + a);
    auto lines = log_lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], a + a + a + a + a + stop);
    EXPECT_EQ(lines.back(), a);
    EXPECT_EQ(message().column, 2u);

    // The one character that passes the end stays, and the full stop
    // after it (two columns past the end at most).
    message()._msg_newline();
    txt(std::string(9, 'x') + a + stop + a);
    lines = log_lines();
    EXPECT_EQ(lines[lines.size() - 2], std::string(9, 'x') + a + stop);

    // A second full stop would end four columns past the line end.
    message()._msg_newline();
    txt(std::string(8, 'x') + a + a + stop + stop);
    lines = log_lines();
    EXPECT_EQ(lines[lines.size() - 2], std::string(8, 'x') + a + a + stop);
    EXPECT_EQ(lines.back(), stop);
}

TEST_F(MessageTest, MessageLogKeepsTheNewestThousandLines)
{
    MessageLog log;
    log.append("a", white);
    EXPECT_EQ(log.size(), 1u);
    for (int i = 0; i < 1500; ++i)
        log.linebreak();
    EXPECT_EQ(log.size(), 1000u);
    EXPECT_TRUE(log.line(0).spans.empty());
    EXPECT_THROW(log.line(1000), std::out_of_range);
}

TEST_F(MessageTest, ClearAndBufferedMessagesStartNewLines)
{
    txt("before");
    const auto lines = message_log.size();
    message().clear();
    EXPECT_EQ(message_log.size(), lines + 3);

    message().buffered_message_begin("you ");
    message().buffered_message_append("arrive.");
    message().txtef(ColorIndex::green);
    message().buffered_message_end();
    EXPECT_EQ(message().current_line(), "You arrive. ");
    EXPECT_EQ(message().color, (Color{175, 255, 175, 255}));

    // Sentences added by the next map's set-up are kept apart in English
    // and run on in Japanese.
    message().buffered_message_begin("You leave home.");
    message().buffered_message_append("The ground shakes.");
    message().buffered_message_end();
    EXPECT_EQ(message().current_line(), "You leave home. The ground shakes. ");
    // The greeting at the start of a game keeps its indent of three blanks.
    message().buffered_message_begin("   Welcome traveler! ");
    message().buffered_message_end();
    EXPECT_EQ(message().current_line(), "   Welcome traveler! ");
    jp = 1;
    message().buffered_message_begin("a.");
    message().buffered_message_append("b.");
    message().buffered_message_end();
    jp = 0;
    EXPECT_EQ(message().current_line(), "a.b.");
}

// A question asked in the message window and answered in a prompt ends its
// line: the next message does not run on after it ("Do you want to save
// the game and exit? You aim at the townsman.").
TEST_F(MessageTest, AnAnsweredQuestionEndsItsLine)
{
    // On the map, and in a shop's list, where the question stood glued
    // ("Buy a honey candy for 60 gold? You buy a honey candy.").
    for (const int game_mode : {0, shop_mode})
    {
        SCOPED_TRACE(game_mode);
        mode = game_mode;
        message().new_turn = false;
        txt("do you want to save the game and exit?");
        {
            quarn_test::ScreenFixture screen;
            screen.push({"cancel"});
            Prompt prompt;
            prompt.append("Exit", quarn::snail::Key::key_a);
            prompt.append("Cancel", quarn::snail::Key::key_b);
            EXPECT_EQ(prompt.query(400, 300, 160), -1);
        }
        txt("you aim at the townsman.");
        const auto lines = log_lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "Do you want to save the game and exit? ");
        EXPECT_EQ(lines.back(), "You aim at the townsman. ");
        message()._msg_newline();
    }
    mode = 0;
}

TEST_F(MessageTest, GameMessagesReachTheWindowInTheirColour)
{
    message().new_turn = false;
    seams::print_message("from the game");
    EXPECT_EQ(message().current_line(), "From the game ");
    txt("from lua", ColorIndex::red);
    EXPECT_EQ(message().current_line(), "From the game From lua ");
    EXPECT_EQ(
        message_log.line(message_log.size() - 1).spans.back().color,
        (Color{255, 155, 155, 255}));
    EXPECT_EQ(message().color, white);
}

TEST_F(MessageTest, MoreLabelWaitsForOneKeyAndRestoresTheScreen)
{
    // The screen drawn as in the game, on a platform that counts the waits
    // for a confirm key.
    struct CountingWaits : ScriptedInput
    {
        int waits = 0;
        void wait_key_pressed() override
        {
            ++waits;
        }
    } platform;
    quarn::snail::hsp::gsel(0);
    quarn::snail::hsp::boxf(600, 500, 150, 40, {10, 20, 30, 255});
    anime_halt(620, 510);
    EXPECT_EQ(platform.waits, 1);
    const auto pixels = quarn_test::read_buffer(0);
    EXPECT_EQ(pixels.at(680, 520), (Color{10, 20, 30, 255}));
}

// A coloured game message colours that message alone; `none` is the white
// row and so replaces a colour chosen earlier, while a message without a
// colour argument keeps it.
TEST_F(MessageTest, ColouredGameMessageAndNoneAsWhite)
{
    message().new_turn = false;
    const auto last_colour = [] {
        return message_log.line(message_log.size() - 1).spans.back().color;
    };

    seams::print_message("green news", ColorIndex::green);
    EXPECT_EQ(last_colour(), (Color{175, 255, 175, 255}));
    EXPECT_EQ(message().color, white);

    message().txtef(ColorIndex::orange);
    seams::print_message("plain", ColorIndex::none);
    EXPECT_EQ(last_colour(), white);
    EXPECT_FALSE(message().keep_color);

    message().txtef(ColorIndex::red);
    seams::print_message("kept");
    EXPECT_EQ(last_colour(), (Color{255, 155, 155, 255}));
}
