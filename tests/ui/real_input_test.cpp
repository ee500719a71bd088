// Menus and prompts played through the real input path: key events of the
// scripted input driver, the menu input context and the default bindings.

#include <gtest/gtest.h>

#include "config/config.hpp"
#include "game/variables.hpp"
#include "input/input_context.hpp"
#include "input/input_test_support.hpp"
#include "input/key_hints.hpp"
#include "input/scripted_input.hpp"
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
        g_config.general_wait = 16;
        g_config.alert_wait = 0;
        g_config.select_wait = 1;
        g_config.select_fast_start_wait = 2;
        g_config.select_fast_wait = 1;
        g_config.initial_key_repeat_wait = 10;
        g_config.key_repeat_wait = 3;
        keybind::macro_action_queue.clear();
        InputContext::for_menu().reset();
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

TEST_F(RealInputTest, MenuMovesItsCursorAndChoosesWithEnterOrItsSelectionKey)
{
    ScriptedInput input{50};
    input.press(Key::down).press(Key::down).press(Key::enter);
    EXPECT_EQ(Colours{}.show().value, "blue");

    ScriptedInput second{50};
    second.press(keybind_selection_key_from_index(1));
    EXPECT_EQ(Colours{}.show().value, "green");

    ScriptedInput third{50};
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
        ScriptedInput input{50};
        input.idle().hold({c.key}, 3);
        EXPECT_EQ(yes_no(), c.answer) << static_cast<int>(c.key);
    }
}

TEST_F(RealInputTest, NumberDialogStepsWithTheArrowKeys)
{
    ScriptedInput input{50};
    input.press(Key::left).press(Key::left).press(Key::enter);
    input_number_dialog(100, 100, 5, 2);
    EXPECT_EQ(inputlog(0), "5");
    EXPECT_EQ(rtval(0), 0);
}

} // namespace
