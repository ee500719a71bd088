#include "game/autopick/autopick.hpp"

#include <fstream>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace quarn
{
namespace
{

namespace fs = boost::filesystem;

TEST(AutopickRuleTest, EachLineGivesAnActionAPatternAQuestionAndASound)
{
    struct Case
    {
        std::string line;
        int op;
        std::string pattern;
        bool confirm;
        std::optional<std::string> sound;
    };
    for (const auto& c : {
             Case{"%=W", 6, "W", false, {}},
             Case{"=%W", 6, "W", false, {}},
             Case{"%W", 2, "W", false, {}},
             Case{"=W", 4, "W", false, {}},
             Case{"!W", 8, "W", false, {}},
             Case{"+W", 16, "W", false, {}},
             Case{"~W", 0, "W", false, {}},
             Case{"W", 1, "W", false, {}},
             Case{"!%W", 8, "%W", false, {}},
             Case{"=!W", 4, "!W", false, {}},
             Case{" #W", 1, " #W", false, {}},
             Case{"W#x", 1, "W#x", false, {}},
             Case{"W??", 1, "W", true, {}},
             Case{"potion?:ding2", 1, "potion", true, "core.ding2"},
             Case{"W:ding2?", 1, "W", true, "core.ding2"},
             Case{"W:mod.bell", 1, "W", false, "mod.bell"},
             Case{"W:", 1, "W", false, "core."},
             Case{"!", 8, "", false, {}},
             Case{"?", 1, "", true, {}},
             Case{"W?\r", 1, "W?\r", false, {}},
         })
    {
        SCOPED_TRACE(c.line);
        const auto rule = Autopick::parse_line(c.line);
        EXPECT_EQ(rule.op, c.op);
        EXPECT_EQ(rule.pattern, c.pattern);
        EXPECT_EQ(rule.confirm, c.confirm);
        EXPECT_EQ(rule.sound, c.sound);
    }
}

class AutopickFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / fs::unique_path("autopick-%%%%-%%%%");
        fs::create_directories(folder / "player");
        fs::create_directories(folder / "profile");
        Autopick::instance().clear();
    }
    void TearDown() override
    {
        Autopick::instance().clear();
        boost::system::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void write(const fs::path& path, const std::string& text)
    {
        std::ofstream out{path.string(), std::ios::binary};
        out << text;
    }
    std::vector<std::string> patterns()
    {
        std::vector<std::string> result;
        for (const auto& rule : Autopick::instance().rules())
            result.push_back(rule.pattern);
        return result;
    }

    fs::path folder;
};

TEST_F(AutopickFileTest, OneFileAFolderCommentsAndEmptyLinesSkipped)
{
    write(folder / "player" / "autopick.txt", "\xEF\xBB\xBF# mine\n\nall potion\r\n=W");
    write(folder / "player" / "autopick.txt.txt", "never read\n");
    write(folder / "profile" / "autopick", "x");
    auto& rules = Autopick::instance();
    rules.load_folder(folder / "player");
    rules.load_folder(folder / "profile");
    rules.load_folder(folder / "nowhere");
    EXPECT_EQ(patterns(), (std::vector<std::string>{"all potion\r", "W", "x"}));
    EXPECT_EQ(rules.rules()[1].op, 4);
}

TEST_F(AutopickFileTest, AnUnreadableFileLosesOnlyItsOwnFolder)
{
    // A folder where the file should be cannot be opened.
    fs::create_directories(folder / "player" / "autopick");
    write(folder / "player" / "autopick.txt", "hidden behind the broken one\n");
    write(folder / "profile" / "autopick.txt", "kept\n");
    auto& rules = Autopick::instance();
    EXPECT_NO_THROW(rules.load_folder(folder / "player"));
    EXPECT_NO_THROW(rules.load_folder(folder / "profile"));
    EXPECT_EQ(patterns(), std::vector<std::string>{"kept"});
}

} // namespace
} // namespace quarn
