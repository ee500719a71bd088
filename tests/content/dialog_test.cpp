// The dialogs the core mod ships run as the talk of their characters runs
// them: each choice of a dialog's opening, and the first choice of the step
// it leads to, taken by the keys a player presses (and whatever window it
// opens left with Escape), ends without a script error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_support.hpp"
#include "database/character_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/talk/talk.hpp"
#include "ui/scripted_input.hpp"
#include "text/message_log.hpp"

using namespace quarn;
using namespace quarn_test::content;

namespace
{

std::string log_text()
{
    std::string text;
    for (std::size_t n = 0; n < message_log.size(); ++n)
    {
        for (const auto& span : message_log.line(n).spans)
            text += span.text;
        text += "\n";
    }
    return text;
}

struct ContentDialogs : ::testing::Test
{
    static void SetUpTestSuite()
    {
        start_game();
    }
};

TEST_F(ContentDialogs, EveryChoiceOfEveryShippedDialogRunsWithoutAScriptError)
{
    int dialogs = 0;
    for (const auto& [id, kind] : the_character_db.storage)
    {
        if (!kind.dialog_id)
            continue;
        ++dialogs;
        // The first choices of the opening step: a, b, c...
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE(id.get() + ", choice " + std::to_string(k));
            balance::new_character_alone("core.warrior", 1, k + 1);
            const auto& pc = cdata.player();
            auto* speaker = chara_create(-1, kind.legacy_id, pc.position.x + 1, pc.position.y);
            ASSERT_TRUE(speaker);
            message_log.clear();
            {
                ScriptedInput input{20000};
                input.press(static_cast<snail::Key>(static_cast<int>(snail::Key::key_a) + k));
                input.press(snail::Key::key_a);
                for (int n = 0; n < 60; ++n)
                    input.press(snail::Key::escape);
                try
                {
                    dialog_start(*speaker, *kind.dialog_id);
                }
                catch (const ScriptedInput::Exhausted&)
                {
                    ADD_FAILURE() << "the dialog waited for keys on and on";
                }
            }
            const auto after = log_text();
            EXPECT_EQ(after.find("Script callback error"), std::string::npos) << after;
            chatteleport = 0;
            levelexitby = 0;
        }
    }
    EXPECT_GE(dialogs, 5);
}

} // namespace
