/*
 * Drives the prompts and input dialogs without a window and checks both their answers and what
 * they draw. A test queues its input first, as actions, held keys or typed text, then runs the
 * prompt, which takes that input pass by pass until something ends it. Prompts return their
 * answer, while the number and text dialogs leave theirs in the globals inputlog and rtval.
 */
#include <gtest/gtest.h>

#include "config/config.hpp"
#include "game/state/variables.hpp"
#include "ui/prompt.hpp"
#include "ui/simple_prompt.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;
using snail::Key;

namespace
{

class PromptTest : public ::testing::Test
{
protected:
    quarn_test::ScreenFixture screen;
    quarn::ui::HeadlessPlatform& canvas = screen;

    void SetUp() override
    {
        // Globals shared with other tests, and sizes depend on them: en at 1 takes 2 off the font
        // size.
        en = 1;
        jp = 0;
        sizefix = 0;
        vfix = 0;
        promptx = 400;
        prompty = 300;
        // Lies outside the rows 0 to 2 of the three-entry prompts below, so a prompt that left its
        // own cursor behind would fail the checks for 4.
        cs = 4;
        g_config.general_wait = 10;
    }
};

// Exposes the box that init() sized.
class SizedNotice : public ui::NotificationPrompt
{
public:
    using NotificationPrompt::NotificationPrompt;
    std::pair<unsigned, unsigned> size() const
    {
        return {_width, _height};
    }
};

TEST_F(PromptTest, SimplePromptBoxFollowsItsLines)
{
    // Font size in English: 0 - 2 + 13 = 11.
    struct Case
    {
        std::string message;
        unsigned width, height;
    };
    // The sizes fit 8 pixels a character of the longest line plus 40, at least 100 wide, and 11
    // pixels a line plus 100. Ten characters give 80 + 40 = 120; five would give 80 and get 100.
    // Three lines give 33 + 100 = 133, as the final newline opens no fourth.
    for (const auto& c : std::vector<Case>{
             {"", 100, 100},
             {"abcdefghij", 120, 111},
             {"abcde", 100, 111},
             {"ab\nabcdefghijkl\nabc\n", 136, 133},
         })
    {
        canvas.calls.clear();
        SizedNotice prompt{c.message};
        prompt.init();
        EXPECT_EQ(prompt.size(), (std::pair{c.width, c.height})) << c.message;
        EXPECT_EQ(canvas.with("mes").size(), c.message.empty() ? 0u : 1u);
    }
    EXPECT_EQ(canvas.calls.front(), "sound core.pop2");
    EXPECT_EQ(canvas.calls.back(), "redraw");
}

TEST_F(PromptTest, NotificationStaysUntilAnAction)
{
    screen.push({"", "", "cancel"});
    ui::NotificationPrompt prompt{"Done."};
    prompt.init();
    // Starts at 1 because the loop body counts only passes that did not end the prompt: two empty
    // actions and the cancel make three, each with its own wait.
    int passes = 1;
    while (!prompt.update())
        ++passes;
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(canvas.with("await 10").size(), 3u);
}

TEST_F(PromptTest, EntriesWithoutKeysGetSelectionKeysAndAreChosenByThem)
{
    Prompt prompt;
    // An entry without a value answers with its row, so b, the key handed to row 1, returns 1. A
    // given value replaces the row, as the 7 does below.
    prompt.append("first", Key::none);
    prompt.append("second", Key::none);
    prompt.append("third", Key::key_z, 7);
    screen.script.push_back({"", {Key::key_b}});
    EXPECT_EQ(prompt.query(400, 300, 160), 1);
    EXPECT_EQ(prompt.entries()[0].key, Key::key_a);
    EXPECT_EQ(prompt.entries()[2].key, Key::key_z);
    EXPECT_EQ(cs, 4) << "cs is restored";
    // Labels were drawn into the custom slots, the frame and rows on screen.
    EXPECT_TRUE(canvas.has("gsel 3"));
    EXPECT_TRUE(canvas.has("draw select_key 672 30"));
    EXPECT_TRUE(canvas.has("boxf 332 282 143 85 60,60,60,128"));
    EXPECT_TRUE(canvas.has("draw radar_deco 304 270"));
    EXPECT_TRUE(canvas.has("mes 380 334 [third] 10,10,10,255"));
    EXPECT_EQ(screen.halts, std::vector<int>{0});
    EXPECT_EQ(keyrange, 3);

    Prompt again;
    again.append("x", Key::none);
    again.append("y", Key::key_z, 7);
    screen.script.push_back({"", {Key::key_z}});
    EXPECT_EQ(again.query(400, 300, 160), 7);
}

TEST_F(PromptTest, FirstHeldEntryWinsAndEnterOverridesBoth)
{
    // Held keys are matched in entry order, so q finds "a" before "b" although both have it. The
    // values differ from the rows to show which entry answered.
    auto ask = [&](const std::vector<quarn_test::Step>& steps, int type) {
        Prompt prompt{"", type};
        prompt.append("a", Key::key_q, 10);
        prompt.append("b", Key::key_q, 20);
        prompt.append("c", Key::key_w, 30);
        for (const auto& s : steps)
            screen.script.push_back(s);
        return prompt.query(400, 300, 160);
    };
    EXPECT_EQ(ask({{"", {Key::key_q, Key::key_w}}}, 0), 10);
    // Two souths lead from row 0 to row 2, and Enter takes that row although the held q alone
    // would give 10.
    EXPECT_EQ(ask({{"south"}, {"south"}, {"enter", {Key::key_q}}}, 0), 30);
    EXPECT_EQ(ask({{"cancel"}}, 0), -1);
    EXPECT_EQ(ask({{"cancel"}, {"north"}, {"enter"}}, 1), 30) << "type 1 ignores cancel";
    EXPECT_EQ(cs, 4);
}

TEST_F(PromptTest, EnterWithoutEntriesIsOutOfRange)
{
    Prompt prompt;
    screen.push({"enter"});
    EXPECT_THROW(prompt.query(400, 300, 160), std::out_of_range);
}

TEST_F(PromptTest, YesNoMapsItsAnswers)
{
    struct Case
    {
        quarn_test::Step step;
        int answer;
    };
    // Cancelling has its own answer, 0, distinct from the 2 of the n key. Enter gives 1 because
    // the cursor starts on the first row.
    for (const auto& c : std::vector<Case>{
             {{"cancel"}, 0},
             {{"", {Key::key_n}}, 2},
             {{"", {Key::key_y}}, 1},
             {{"enter"}, 1},
         })
    {
        screen.script.push_back(c.step);
        EXPECT_EQ(yes_no(), c.answer) << c.step.action;
    }
}

TEST_F(PromptTest, NumberSelectorWrapsAndWidens)
{
    {
        PromptWithNumber prompt{"", 5};
        prompt.append("start", Key::none);
        // The two wests go from 1 to 5 and then to 4. The query returns the chosen entry's value,
        // here row 0, apart from that number.
        screen.push({"west", "", "west", "", "enter"});
        // From 1, left shows max; the field catches up one pass later.
        const auto [value, count] = prompt.query(400, 300, 160);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(count, 4);
        EXPECT_TRUE(canvas.has("boxf 354 442 158 35 0,0,0,127"));
    }
    {
        PromptWithNumber prompt{"", 3};
        prompt.append("start", Key::none);
        screen.push({"east", "east", "east", "", "enter"});
        EXPECT_EQ(prompt.query(400, 300, 160).second, 1) << "right from max shows 1";
    }
    canvas.calls.clear();
    {
        PromptWithNumber prompt{"", 150};
        prompt.append("start", Key::none);
        screen.push({"enter"});
        prompt.query(400, 300, 160);
        EXPECT_TRUE(canvas.has("boxf 354 442 182 35 0,0,0,127")) << "three digits widen by 24";
    }
}

TEST_F(PromptTest, NumberDialogStartsAndStepsWithinItsRange)
{
    struct Case
    {
        int max, initial;
        std::vector<std::string> actions;
        std::string result;
    };
    // East and west wrap at the ends, while the two diagonal actions leave the number alone. A
    // start of 0 means the max, a negative one becomes 1 and one past the max is cut to it.
    for (const auto& c : std::vector<Case>{
             {5, 5, {"east", "enter"}, "1"},
             {5, 1, {"west", "enter"}, "5"},
             {5, 3, {"northeast", "enter"}, "3"},
             {5, 3, {"southwest", "enter"}, "3"},
             {5, 0, {"enter"}, "5"},
             {5, -4, {"enter"}, "1"},
             {99, 1000, {"enter"}, "99"},
             {0, 0, {"north", "enter"}, "1"},
         })
    {
        for (const auto& a : c.actions)
            screen.script.push_back({a});
        input_number_dialog(100, 100, c.max, c.initial);
        EXPECT_EQ(inputlog(0), c.result) << c.max << " " << c.initial;
        EXPECT_EQ(rtval(0), 0);
        EXPECT_EQ(f, 1);
    }
    screen.push({"cancel"});
    input_number_dialog(100, 100, 10, 4);
    // Cancelling empties the text and sets both status globals to -1, so a caller must look at one
    // of them before turning inputlog into a number.
    EXPECT_EQ(inputlog(0), "");
    EXPECT_EQ(rtval(0), -1);
    EXPECT_EQ(f, -1);

    canvas.calls.clear();
    screen.push({"enter"});
    // The box is sized by the max, not by the number shown, which is 1 here.
    input_number_dialog(100, 100, 1000, 1);
    EXPECT_TRUE(canvas.has("boxf 124 104 178 35 0,0,0,127")) << "220 wide for four digits";
}

TEST_F(PromptTest, TextDialogShowsTheStartOfLongTextAndEndsOnEnter)
{
    // The text is shortened only on screen: the result keeps all 25 + 3 = 28 characters.
    screen.typing = {std::string(25, 'k'), "\"x\"", "\n"};
    EXPECT_FALSE(input_text_dialog(100, 100, 16, true));
    EXPECT_EQ(inputlog(0), std::string(25, 'k') + "'x'") << "English turns double quotes into single ones";
    EXPECT_EQ(rtval(0), 0);
    // 25 characters: the first 18 and "...", the caret at column 20.
    EXPECT_TRUE(canvas.has("mes 136 109 [" + std::string(18, 'k') + "...] 255,255,255,255"));
    EXPECT_TRUE(canvas.has("draw input_caret 294 105"));
    EXPECT_EQ(screen.text_box_closed, 1);
    EXPECT_EQ(screen.halts, std::vector<int>{0});
    // Longer than the window holds (16 * 2 - 2 bytes) in the frame before.
    EXPECT_EQ(canvas.with("draw ime_status_none").size(), 0u);
}

TEST_F(PromptTest, TabCancelsOnlyWhenAllowed)
{
    screen.typing = {"abc", "\t"};
    EXPECT_TRUE(input_text_dialog(100, 100, 16, true));
    EXPECT_EQ(inputlog(0), "");

    // With cancelling off, Tab still discards what was typed so far, so only the letters after it
    // remain.
    screen.typing = {"abc", "\t", "de", "\n"};
    EXPECT_FALSE(input_text_dialog(100, 100, 16, false));
    EXPECT_EQ(inputlog(0), "de");
}

} // namespace
