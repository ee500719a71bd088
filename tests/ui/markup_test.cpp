/*
 * Checks gmes(), which draws marked-up text one character at a time and returns the pen position
 * for what follows. The tests draw onto a recording canvas and compare the calls with exact
 * positions, colours and fonts, so a changed step width, line height or tag rule shows up as a
 * different string. The last test also watches which font file is in force at each draw.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>

#include "app/log.hpp"
#include "config/config.hpp"

#include "game/state/variables.hpp"
#include "ui/markup.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// Must differ from the shadow colour 180,160,140, which drawn() filters out, or the text itself
// would vanish from the comparison.
constexpr snail::Color ink{30, 30, 30, 255};

class MarkupTest : public ::testing::Test
{
protected:
    quarn_test::ScreenFixture screen;

    void SetUp() override
    {
        // A global that other tests change, and the expected numbers hang on it: at 0 the body
        // font is 14, so a Latin letter steps 7 pixels; at 1 it is 12.
        en = 0;
    }

    // The drawn characters as "x y [text] colour", shadows left out.
    std::vector<std::string> drawn() const
    {
        std::vector<std::string> out;
        for (const auto& call : screen.with("mes "))
            if (call.find("180,160,140,255") == std::string::npos)
                out.push_back(call.substr(4));
        return out;
    }
};

TEST_F(MarkupTest, ColourTagsChangeTheColourOfWhatFollows)
{
    const auto end = gmes("a<red>b<col>c", 10, 20, 300, ink, false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{
                           "10 20 [a] 30,30,30,255",
                           "17 20 [b] 120,20,20,255",
                           "24 20 [c] 30,30,30,255",
                       }));
    EXPECT_EQ(end, (std::pair{10, 38}));
}

TEST_F(MarkupTest, LineTagsAndTheResultY)
{
    struct Case
    {
        std::string text;
        int next_y;
    };
    // <p> moves down 24 pixels and <br> 16. The closing 18 is added whatever the text holds, so
    // even an empty string moves the caller down.
    for (const auto& c : std::vector<Case>{
             {"a<p>", 0 + 24 + 18},
             {"a<br>b", 16 + 18},
             {"", 18},
             {"<col=3>a", 18},
         })
    {
        EXPECT_EQ(gmes(c.text, 0, 0, 300, ink, false).second, c.next_y) << c.text;
    }
    screen.calls.clear();
    gmes("<col=3>a", 0, 0, 300, ink, false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"0 0 [a] 30,30,30,255"})) << "an unknown tag is consumed";
}

TEST_F(MarkupTest, TitleTextWrapsAtItsOwnLineHeight)
{
    // Size 12: 6 pixels a character, 14 pixels a line; 30 pixels hold 5.
    const auto end = gmes("<title1>abcdefghijk", 0, 0, 30, ink, false);
    const auto chars = drawn();
    // Five characters a line split the eleven as 5 + 5 + 1, so indexes 4, 5 and 10 are the end of
    // the first row, the start of the second and the lone character of the third.
    ASSERT_EQ(chars.size(), 11u);
    EXPECT_EQ(chars[4], "24 0 [e] 100,50,50,255");
    EXPECT_EQ(chars[5], "0 14 [f] 100,50,50,255");
    EXPECT_EQ(chars[10], "0 28 [k] 100,50,50,255");
    EXPECT_EQ(end.second, 28 + 16);
    EXPECT_TRUE(screen.has("font 12 1"));
}

TEST_F(MarkupTest, ClosingMarksNeverStartALine)
{
    // 14 pixels a character; 28 pixels hold two.
    gmes("\xE3\x81\x82\xE3\x81\x84\xE3\x80\x82\xE3\x81\x86", 0, 0, 28, ink, false);
    // The third character would start at x 28, already the full width, yet it stays on the first
    // row and the break falls after it. A closing mark can thus overhang the given width.
    EXPECT_EQ(drawn(), (std::vector<std::string>{
                           "0 0 [\xE3\x81\x82] 30,30,30,255",
                           "14 0 [\xE3\x81\x84] 30,30,30,255",
                           "28 0 [\xE3\x80\x82] 30,30,30,255",
                           "0 16 [\xE3\x81\x86] 30,30,30,255",
                       }));
}

TEST_F(MarkupTest, CaretDrawsTheNextByteAsItIs)
{
    // Each caret is consumed and the bracket after it no longer opens or closes a tag, so three of
    // the five bytes are drawn and b is plain text.
    gmes("^<b^>", 0, 0, 300, ink, true);
    EXPECT_EQ(drawn(), (std::vector<std::string>{
                           "0 0 [<] 30,30,30,255",
                           "7 0 [b] 30,30,30,255",
                           "14 0 [>] 30,30,30,255",
                       }));
    EXPECT_EQ(screen.with("font").size(), 1u) << "no font change";
    EXPECT_TRUE(screen.has("mes 1 1 [<] 180,160,140,255")) << "shadow first";
}

TEST_F(MarkupTest, UnclosedTagStopsTheText)
{
    const auto dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("quarn-markup-%%%%%%");
    log::Logger::instance().init(dir);
    const auto end = gmes("<emp1", 5, 7, 300, ink, false);
    std::ifstream file{(dir / "0.log").string()};
    std::stringstream log_text;
    log_text << file.rdbuf();
    EXPECT_NE(log_text.str().find("ERROR [text] Invalid notation: missing '>'"), std::string::npos) << log_text.str();
    boost::filesystem::remove_all(dir);
    EXPECT_TRUE(drawn().empty());
    // A broken tag ends the drawing, but y still advances from 7 to 25, so a caller can go on
    // placing what follows.
    EXPECT_EQ(end, (std::pair{5, 25}));
    EXPECT_EQ(gmes("ab<emp1 c", 0, 0, 300, ink, false).second, 18);
}

} // namespace

// The pen steps a fixed half em a character; English text is written in a
// monospaced face, which those steps fit (the English texts' own face is
// proportional, and its narrow letters stood apart), and the player's face
// is in force again afterwards, at the last size and style.
class FaceNotingCanvas : public quarn::ui::HeadlessPlatform
{
public:
    // Notes the font file at each draw, since gmes() puts the player's face back before it returns
    // and the setting would then show only that.
    void mes(int x, int y, const std::string& text, const quarn::snail::Color& c) override
    {
        faces.push_back(g_config.font_file);
        HeadlessPlatform::mes(x, y, text, c);
    }
    std::vector<std::string> faces;
};

TEST(MarkupFace, EnglishTextIsWrittenInTheMonospacedFace)
{
    FaceNotingCanvas canvas;
    const auto kept_font = g_config.font_file;
    g_config.font_file = "VL-PGothic-Regular.ttf";
    for (const int english : {1, 0})
    {
        en = english;
        canvas.faces.clear();
        canvas.calls.clear();
        gmes("This <b>entrance", 10, 20, 300, ink, false);
        // Five characters of "This " and eight of "entrance", one mes call each, the space
        // included.
        ASSERT_EQ(canvas.faces.size(), 13u);
        for (const auto& face : canvas.faces)
            EXPECT_EQ(face, english ? language_chooser_font : "VL-PGothic-Regular.ttf");
        EXPECT_EQ(g_config.font_file, "VL-PGothic-Regular.ttf");
        // The last font call selects the bold style; in English it comes
        // after the text, when the player's face is back.
        const auto fonts = canvas.with("font");
        ASSERT_FALSE(fonts.empty());
        EXPECT_EQ(fonts.back(), "font " + std::to_string(14 - 2 * english) + " 1");
        EXPECT_EQ(canvas.calls.back().rfind("font ", 0) == 0, english == 1);
    }
    g_config.font_file = kept_font;
    en = 0;
}
