/*
 * Checks how PreinitConfigOptions turns JSON5 text or a file into a fullscreen mode and a display
 * mode, and what it logs on the way. The fixture points the log at a new temporary folder before
 * each test, so a test can compare the log with exactly what its own calls wrote. Unusable values
 * fall back to windowed and to the application's default display mode, which the fixture fetches
 * first.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <random>
#include <sstream>

#include "config/preinit_config_options.hpp"
#include "media/application.hpp"
#include "game/state/variables.hpp"
#include "app/log.hpp"

using quarn::PreinitConfigOptions;
using Mode = quarn::snail::Window::FullscreenMode;

namespace
{
// Sends the log to a folder of its own and reads back what was written.
class PreinitConfig : public testing::Test
{
protected:
    void SetUp() override
    {
        // The random number keeps runs from sharing a folder, where an old log or config.json
        // would upset the checks for an empty log and a missing file.
        std::random_device device;
        dir = boost::filesystem::temp_directory_path() / ("quarn-preinit-" + std::to_string(device()));
        boost::filesystem::create_directories(dir);
        quarn::log::Logger::instance().init(dir);
        auto& app = quarn::snail::Application::instance();
        default_mode = app.get_default_display_mode();
    }

    void TearDown() override
    {
        // With an error_code, remove_all reports failure instead of throwing, so a folder that
        // cannot be deleted does not fail the test.
        boost::system::error_code ignored;
        boost::filesystem::remove_all(dir, ignored);
    }

    // Gives an empty string for an empty log and also when 0.log cannot be opened.
    std::string log_text() const
    {
        std::ifstream in((dir / "0.log").string());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    boost::filesystem::path dir;
    std::string default_mode;
};
} // namespace

TEST_F(PreinitConfig, FullscreenTextIsComparedExactly)
{
    struct Case
    {
        const char* text;
        Mode mode;
    };
    // Wrong case, a wrong type, a screen that is no object and a missing key all give windowed,
    // and none of them logs a line.
    const Case cases[] = {
        {R"({core: {screen: {fullscreen: "fullscreen"}}})", Mode::fullscreen},
        {R"({core: {screen: {fullscreen: "desktop_fullscreen"}}})", Mode::desktop_fullscreen},
        {R"({core: {screen: {fullscreen: "windowed"}}})", Mode::windowed},
        {R"({core: {screen: {fullscreen: "Fullscreen"}}})", Mode::windowed},
        {R"({core: {screen: {fullscreen: true}}})", Mode::windowed},
        {R"({core: {screen: 5}})", Mode::windowed},
        {R"({})", Mode::windowed},
    };
    for (const auto& c : cases)
    {
        const auto options = PreinitConfigOptions::from_string(c.text);
        EXPECT_EQ(options.fullscreen, c.mode) << c.text;
        EXPECT_EQ(options.display_mode, default_mode) << c.text;
    }
    EXPECT_EQ(log_text(), "");
}

TEST_F(PreinitConfig, DisplayModeMustBeOffered)
{
    const auto modes = quarn::snail::Application::instance().get_display_modes();
    // Must stop the test here, since rbegin() of an empty container cannot be dereferenced.
    ASSERT_FALSE(modes.empty());
    const std::string offered = modes.rbegin()->first;
    EXPECT_EQ(PreinitConfigOptions::from_string(R"({core: {screen: {display_mode: ")" + offered + R"("}}})").display_mode, offered);
    EXPECT_EQ(
        PreinitConfigOptions::from_string(R"({core: {screen: {display_mode: "9999x9999@1Hz"}}})").display_mode,
        default_mode);
    EXPECT_EQ(PreinitConfigOptions::from_string(R"({core: {screen: {display_mode: 1}}})").display_mode, default_mode);
}

TEST_F(PreinitConfig, BadTextIsWarnedAboutAndGivesTheDefaults)
{
    // Cleared first, so the 48 found below must have been set by the call, even though its text
    // was empty.
    quarn::inf_tiles = 0;
    const auto empty = PreinitConfigOptions::from_string("");
    EXPECT_EQ(empty.fullscreen, Mode::windowed);
    EXPECT_EQ(empty.display_mode, default_mode);
    EXPECT_EQ(quarn::inf_tiles, 48);

    // Valid JSON5 with the wrong top-level type, so it takes the type error path and not the
    // syntax error one.
    const auto array = PreinitConfigOptions::from_string(R"(["fullscreen"])");
    EXPECT_EQ(array.fullscreen, Mode::windowed);

    const auto log = log_text();
    EXPECT_NE(log.find("WARN  [config] JSON5 syntax error in '[string]': "), std::string::npos) << log;
    EXPECT_NE(log.find("WARN  [config] JSON5 type error in '[string]': expect object, but actually array\n"), std::string::npos)
        << log;
}

TEST_F(PreinitConfig, FilesAreReadAndAMissingOneIsNoError)
{
    const auto missing = PreinitConfigOptions::from_file(dir / "config.json");
    EXPECT_EQ(missing.fullscreen, Mode::windowed);
    EXPECT_EQ(missing.display_mode, default_mode);
    EXPECT_EQ(log_text(), "");

    {
        // The inner scope closes the stream, which flushes the text before from_file reads it.
        std::ofstream out((dir / "config.json").string());
        out << "// options\n{core: {screen: {fullscreen: 'desktop_fullscreen',},},}\n";
    }
    EXPECT_EQ(PreinitConfigOptions::from_file(dir / "config.json").fullscreen, Mode::desktop_fullscreen);

    {
        std::ofstream out((dir / "broken.json").string());
        out << "{core: ";
    }
    EXPECT_EQ(PreinitConfigOptions::from_file(dir / "broken.json").fullscreen, Mode::windowed);
    // Errors from a file name its path where those from a string say '[string]'.
    EXPECT_NE(log_text().find("JSON5 syntax error in '" + (dir / "broken.json").string() + "': "), std::string::npos);
}
