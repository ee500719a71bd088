// Menus and prompts played through the real input path: key events of the
// scripted input driver, the menu input context and the default bindings.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "config/config.hpp"
#include "game/state/variables.hpp"
#include "input/input_context.hpp"
#include "input/input_prompts.hpp"
#include "input/input_test_support.hpp"
#include "input/quick_keys.hpp"
#include "input/key_hints.hpp"
#include "input/scripted_input.hpp"
#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"
#include "media/media_support.hpp"
#include "support/timed_keys.hpp"
#include "ui/prompt.hpp"
#include "ui/ui_menu.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;
using snail::Key;

namespace
{

class RealInputTest : public quarn::testing::DefaultBindingsTest
{
protected:
    quarn_test::ScreenFixture screen{quarn_test::ScreenFixture::Input::real};

    void SetUp() override
    {
        DefaultBindingsTest::SetUp();
        quarn::testing::use_quick_key_timings();
        InputContext::for_menu().check_for_command();
        keylog(0).clear();
        key(0).clear();
        cs = 0;
    }
};

class Colours : public ui::UIMenu<std::string>
{
public:
    std::vector<std::string> rows{"red", "green", "blue"};

    bool init() override
    {
        cs = 0;
        cs_bk = -1;
        keyrange = 3;
        return true;
    }
    void update() override
    {
    }
    void draw() override
    {
    }
    std::optional<Result> on_key(const std::string& action) override
    {
        if (cursor >= 0 && cursor < keyrange)
            return Result::finish(rows[static_cast<std::size_t>(cursor)]);
        if (action == "cancel")
            return Result::cancel();
        return std::nullopt;
    }
};

using quarn_test::TimedKeys;

// Forty rows; ends at the given time with the cursor's row.
class LongList : public ui::UIMenu<int>
{
public:
    explicit LongList(TimedKeys& clock, std::uint32_t until)
        : _clock(clock)
        , _until(until)
    {
    }
    bool init() override
    {
        cs = 0;
        cs_bk = -1;
        keyrange = 40;
        return true;
    }
    void update() override
    {
    }
    void draw() override
    {
    }
    std::optional<Result> on_key(const std::string&) override
    {
        if (_clock.now() >= _until)
            return Result::finish(cs);
        return std::nullopt;
    }

private:
    TimedKeys& _clock;
    std::uint32_t _until;
};

TEST_F(RealInputTest, OnePressOfDownMovesTheCursorOnceAndAHeldOneRepeats)
{
    // The shipped waits: frames of 30 ms, a move, then one every 5 frames,
    // and every frame after 15. A wait that follows one that slept hardly
    // sleeps, so with little work two frames pass in 30 ms and that work.
    g_config.general_wait = 30;
    g_config.select_wait = 5;
    g_config.select_fast_start_wait = 3;
    g_config.select_fast_wait = 1;
    struct Case
    {
        std::uint32_t hold;
        std::uint32_t work;
        int moves;
    };
    const std::vector<Case> cases{
        {10, 3, 1}, {30, 3, 1}, {60, 3, 1}, {120, 3, 2}, {250, 3, 3}, {600, 3, 24},
        {10, 20, 1}, {60, 20, 1}, {120, 20, 1}, {250, 20, 2}, {600, 20, 12},
        // Frames slower than their wait: no press is lost, none counts twice.
        {10, 200, 1}, {120, 200, 1}, {600, 200, 1},
    };
    for (const auto& c : cases)
    {
        TimedKeys keys{c.work};
        keys.hold(SDLK_DOWN, 110, c.hold);
        EXPECT_EQ(LongList(keys, 110 + c.hold + 1000).show().value, c.moves)
            << "held " << c.hold << " ms, " << c.work << " ms of work a frame";
    }
}

TEST_F(RealInputTest, AKeyLetGoBetweenThePlayersTurnWaitsStillActsOnce)
{
    // The player's turn waits once and then reads a frame, which waits
    // again: a key that went down in the first wait and up in the second
    // was pressed all the same. A key pressed while a closed prompt's key
    // is still held does not act.
    struct Case
    {
        std::set<Key> keys;
        std::vector<std::string> actions;
    };
    const std::vector<Case> cases{
        {{Key::escape}, {"cancel", "", "", ""}},
        {{Key::down}, {"south", "", "", ""}},
        {{Key::key_g}, {"get", "", "", ""}},
        {{Key::key_x, Key::shift}, {"inventory", "", "", ""}},
    };
    for (const auto& c : cases)
    {
        HeadlessPlatform input{50};
        input.hold(c.keys, 1).idle(7);
        std::vector<std::string> actions;
        for (int turn = 0; turn < 4; ++turn)
        {
            quarn::await(g_config.general_wait);
            actions.push_back(key_check_pc_turn());
        }
        EXPECT_EQ(actions, c.actions) << c.actions.front();
    }

    // The Enter that closed the prompt went down before the prompt halted
    // input; what is pressed and read while it is still held is dropped.
    HeadlessPlatform input{50};
    input.hold({Key::enter}, 3).hold({Key::enter, Key::key_g}, 1).idle(5);
    quarn::await(g_config.general_wait);
    input_halt_input(HaltInput::until_released);
    std::vector<std::string> actions;
    for (int turn = 0; turn < 4; ++turn)
        actions.push_back(key_check_pc_turn());
    EXPECT_EQ(actions, (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(RealInputTest, MenuMovesItsCursorAndChoosesWithEnterOrItsSelectionKey)
{
    HeadlessPlatform input{50};
    input.press(Key::down).press(Key::down).press(Key::enter);
    EXPECT_EQ(Colours{}.show().value, "blue");

    HeadlessPlatform second{50};
    second.press(keybind_selection_key_from_index(1));
    EXPECT_EQ(Colours{}.show().value, "green");

    HeadlessPlatform third{50};
    third.press(Key::escape);
    EXPECT_TRUE(Colours{}.show().canceled);
}

TEST_F(RealInputTest, YesNoAnswersToItsKeysAndEscape)
{
    struct Case
    {
        Key key;
        int answer;
    };
    for (const auto& c : std::vector<Case>{{Key::key_y, 1}, {Key::key_n, 2}, {Key::escape, 0}})
    {
        HeadlessPlatform input{50};
        input.idle().hold({c.key}, 3);
        EXPECT_EQ(yes_no(), c.answer) << static_cast<int>(c.key);
    }
}

TEST_F(RealInputTest, NumberDialogStepsWithTheArrowKeys)
{
    HeadlessPlatform input{50};
    input.press(Key::left).press(Key::left).press(Key::enter);
    input_number_dialog(100, 100, 5, 2);
    EXPECT_EQ(inputlog(0), "5");
    EXPECT_EQ(rtval(0), 0);
}

} // namespace
