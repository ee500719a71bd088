// The real program from the title screen into a game and back: a character
// is made with keys and typed text, the game starts in the first map and is
// saved; a second start continues the save from the save list.
//
// Every step waits for the program's log to show that the screen it talks
// to is up, and presses its key again when the screen did not react.

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include "app/json5.hpp"
#include "startup_test_support.hpp"
#include "xvfb_process_support.hpp"

namespace fs = boost::filesystem;
using namespace std::chrono_literals;
using quarn::testing::read_file;
using quarn::testing::TempDir;
using quarn::testing::WindowedProgram;

namespace
{

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class NewGame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!quarn::testing::xvfb_display())
            GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real program";
        quarn::testing::copy_program_folder(folder.path());
    }

    std::string log() const
    {
        return read_file(folder.path() / "log" / "0.log");
    }

    fs::path save_dir() const
    {
        return folder.path() / "profile" / "default" / "save";
    }

    // Waits until the log holds `marker` at least `times` times.
    bool wait_for(WindowedProgram& game, const std::string& marker, std::chrono::seconds limit, std::size_t times = 1)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until)
        {
            if (count_of(log(), marker) >= times)
                return true;
            if (game.poll())
                return false;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // Presses `key` until the log shows `marker` once more than before. A
    // loaded machine can take long over a screen, so each retry waits
    // longer than the one before.
    bool press_until(WindowedProgram& game, const std::string& key, const std::string& marker)
    {
        const auto before = count_of(log(), marker);
        for (int attempt = 0; attempt < 8; ++attempt)
        {
            game.press_key(key);
            if (wait_for(game, marker, std::chrono::seconds{3 + 3 * attempt}, before + 1))
                return true;
        }
        return false;
    }

    void start_and_reach_the_title(WindowedProgram& game, bool answer_language)
    {
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (!game.has_window() && !game.poll() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(100ms);
        ASSERT_FALSE(game.poll()) << log();
        if (answer_language)
        {
            // Enter takes the first language row.
            for (int i = 0; i < 60 && count_of(log(), "Step 0") == 0; ++i)
            {
                game.press_key("Return");
                wait_for(game, "Step 0", 1s);
            }
        }
        ASSERT_TRUE(wait_for(game, "Step 0", 60s)) << log();
        // On a loaded machine a Return pressed while the prompt was closing
        // can reach the title and open one of its entries: go back to it.
        for (int attempt = 0; answer_language && attempt < 10; ++attempt)
        {
            std::this_thread::sleep_for(1s);
            const auto text = log();
            if (text.rfind("[title] Step ") == text.rfind("[title] Step 0"))
                break;
            game.press_key("Escape");
        }
    }

    TempDir folder;
    TempDir elsewhere;
};

} // namespace

TEST_F(NewGame, MakesACharacterPlaysSavesAndContinues)
{
    const std::string display = quarn::testing::xvfb_display();
    {
        WindowedProgram game{folder.path() / "Quarn vantor", {}, elsewhere.path(), display};
        start_and_reach_the_title(game, true);
        if (HasFatalFailure())
            return;

        // Generate an Adventurer, then race, gender and class from the top
        // rows, the rolled attributes, three feats and the first alias.
        ASSERT_TRUE(press_until(game, "b", "Step 11")) << log() << game.diagnosis();
        ASSERT_TRUE(press_until(game, "a", "Step 12")) << log() << game.diagnosis();
        ASSERT_TRUE(press_until(game, "a", "Step 14")) << log() << game.diagnosis();
        ASSERT_TRUE(press_until(game, "a", "Step 16")) << log() << game.diagnosis();
        ASSERT_TRUE(press_until(game, "b", "Step 18")) << log() << game.diagnosis();
        ASSERT_TRUE(press_until(game, "c", "2 left")) << log() << game.diagnosis();
        ASSERT_TRUE(press_until(game, "d", "1 left")) << log() << game.diagnosis();
        ASSERT_TRUE(press_until(game, "e", "Step 19")) << log() << game.diagnosis();
        ASSERT_TRUE(press_until(game, "b", "Step 21")) << log() << game.diagnosis();
        ASSERT_TRUE(press_until(game, "Return", "Step 22")) << log() << game.diagnosis();

        // The sheet is accepted with cancel; "yes"; then the name.
        ASSERT_TRUE(press_until(game, "Escape", "Asking whether the character is accepted"))
            << log() << game.diagnosis();
        ASSERT_TRUE(press_until(game, "a", "Asking for the name")) << log() << game.diagnosis();
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(game.type_text("Corvin"));
        ASSERT_TRUE(press_until(game, "Return", "New game in save_1")) << log() << game.diagnosis();

        // Past the opening, the player's turn takes the quick save. The
        // opening's own events save the game too, while they are still
        // queued: a game ended there plays them again when it is continued.
        ASSERT_TRUE(game.page_through_opening_then(
            "F1",
            [&] {
                const auto text = log();
                const auto quick = text.find("Quick save");
                return quick != std::string::npos && text.find("Save end:save_1", quick) != std::string::npos;
            },
            180s))
            << log() << game.diagnosis();
        ASSERT_FALSE(game.poll()) << log();
    }
    ASSERT_TRUE(fs::exists(save_dir() / "save_1" / "header.json")) << log();
    const auto header = read_file(save_dir() / "save_1" / "header.json");
    EXPECT_NE(header.find("Corvin"), std::string::npos) << header;
    const auto first_log = log();
    EXPECT_EQ(first_log.find("ERROR"), std::string::npos) << first_log;

    {
        WindowedProgram again{folder.path() / "Quarn vantor", {}, elsewhere.path(), display};
        start_and_reach_the_title(again, false);
        if (HasFatalFailure())
            return;
        // The title's option entry opens the top page; leaving it writes
        // the options.
        const auto config_json = folder.path() / "profile" / "default" / "config.json";
        ASSERT_TRUE(press_until(again, "e", "Option menu page 0")) << log() << again.diagnosis();
        fs::remove(config_json);
        ASSERT_TRUE(press_until(again, "Escape", "Option menu closed")) << log() << again.diagnosis();
        EXPECT_TRUE(fs::exists(config_json));
        ASSERT_TRUE(press_until(again, "a", "Step 2")) << log() << again.diagnosis();
        ASSERT_TRUE(press_until(again, "a", "Load the save save_1")) << log() << again.diagnosis();
        // In the game the exit prompt's third choice opens it too.
        ASSERT_TRUE(press_until(again, "Escape", "Exit prompt")) << log() << again.diagnosis();
        ASSERT_TRUE(press_until(again, "c", "Option menu page 0")) << log() << again.diagnosis();
        ASSERT_TRUE(press_until(again, "Escape", "Option menu closed")) << log() << again.diagnosis();
        ASSERT_TRUE(press_until(again, "F1", "Save end:save_1")) << log() << again.diagnosis();
        EXPECT_FALSE(again.poll()) << log();
    }
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
    EXPECT_EQ(log().find("FATAL"), std::string::npos) << log();
}
