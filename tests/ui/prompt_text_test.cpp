/*
 * Checks how a prompt turns the names given to append into the texts it shows: a name is looked up
 * under the prompt's prefix first, then as a whole key, and is otherwise shown as written.
 */
#include <gtest/gtest.h>

#include "game/state/variables.hpp"
#include "i18n/store_fixture.hpp"
#include "ui/prompt.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

class PromptTextTest : public quarn::testing::StoreTest
{
protected:
    quarn_test::ScreenFixture screen;
};

TEST_F(PromptTextTest, EntryTextsAreLookedUpUnderThePrefixThenAsKeys)
{
    add_texts("QUARN.i18n.add { blending = { prompt = { start = 'Begin' } }, other = 'Other' }");
    Prompt prompt{"test.blending.prompt"};
    prompt.append("start", snail::Key::none);
    prompt.append("test.other", snail::Key::none);
    prompt.append("plain words", snail::Key::none);
    screen.push({"cancel"});
    prompt.query(400, 300, 160);
    // The recorded text calls are joined so that a failed search prints everything that was drawn.
    std::string shown;
    for (const auto& call : screen.with("mes "))
        shown += call + "\n";
    for (const std::string text : {"[Begin]", "[Other]", "[plain words]"})
        EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
}

} // namespace
