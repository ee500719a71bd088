#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "config/config.hpp"
#include "draw/core_mod_support.hpp"
#include "ui/draw_asset.hpp"
#include "game/state/variables.hpp"
#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "media/renderer.hpp"
#include "media/surface.hpp"
#include "ui/key_labels.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_support.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"
#include "support/display_lock.hpp"

// Shows a small list menu on a real window of the virtual X server with the
// core mod's interface pictures, moves its cursor and chooses a row, and
// checks that the window, its title and the highlighted row reached the
// screen. The frame is kept as a screenshot in QUARN_SCREENSHOT_DIR when
// that is set. Runs in a child process: SDL picks its video driver once.

namespace hsp = quarn::snail::hsp;
using namespace quarn;

namespace
{
[[noreturn]] void finish(const std::string& failure)
{
    std::fprintf(stderr, "%s", failure.empty() ? "menu ok" : failure.c_str());
    std::fflush(stderr);
    std::_Exit(failure.empty() ? 0 : 1);
}

class SpellMenu : public ui::UIMenu<int>
{
public:
    std::vector<std::string> rows{"Spark", "Frost Needle", "Mend", "Glimmer"};

    bool init() override
    {
        cs = 0;
        cs_bk = -1;
        page = 0;
        pagesize = 0;
        keyrange = static_cast<int>(rows.size());
        const char* labels[] = {"a", "b", "c", "d"};
        for (int i = 0; i < 18; ++i)
            key_select(i) = i < 4 ? labels[i] : "";
        draw_init_key_select_buffer();
        return true;
    }
    void update() override
    {
        cs_bk = -1;
    }
    void draw() override
    {
        windowshadow(0) = 1;
        ui_display_window("Spells", "Enter: cast  Escape: close", 140, 110, 520, 300);
        display_topic("Name", wx + 28, wy + 36);
        menu_font(0);
        cs_listbk();
        for (int i = 0; i < keyrange; ++i)
        {
            display_key(wx + 58, wy + 66 + 19 * i - 2, i);
            cs_list(i == cs, rows[static_cast<std::size_t>(i)], wx + 84, wy + 66 + 19 * i - 1);
        }
        cs_bk = cs;
    }
    std::optional<Result> on_key(const std::string&) override
    {
        if (cursor >= 0)
            return Result::finish(cursor);
        return std::nullopt;
    }
};

// A real window of the virtual X server, 800 x 600, with the core mod's
// interface pictures and font.
void open_window(const char* title)
{
    setenv("DISPLAY", std::getenv("QUARN_XVFB_DISPLAY"), 1);
    quarn::testing::hold_display_for_this_process(std::getenv("QUARN_XVFB_DISPLAY"));
    unsetenv("SDL_VIDEODRIVER");
    hsp::title(title, "", snail::Window::FullscreenMode::windowed);
    windoww = 800;
    windowh = 600;
    quarn_test::load_core_mod_data();
    init_assets();
    g_config.font_file = "VL-PGothic-Regular.ttf";
}

void show_demo_menu()
{
    open_window("Quarn vantor menu");
    hsp::gsel(0);
    hsp::boxf(0, 0, 800, 600, {40, 50, 60, 255});

    std::string failure;
    int pass = 0;
    quarn_test::ListPass input{[&](int& cursor) {
        ++pass;
        cursor = -1;
        if (pass == 1)
        {
            ++cs;
            return std::string{"south"};
        }
        if (pass == 2)
        {
            // The second frame: the cursor on row 1.
            const auto pixels = quarn_test::read_buffer(0);
            auto differs = [&](int x, int y) {
                const auto c = pixels.at(x, y);
                return c.r != 40 || c.g != 50 || c.b != 60;
            };
            if (!differs(300, 250))
                failure += "the window body is missing\n";
            if (!differs(180, 110))
                failure += "the title tab is missing\n";
            // The highlight tints its row blue against the row below.
            auto blueness = [&](int y) {
                int sum = 0;
                for (int x = 300; x < 330; ++x)
                {
                    const auto c = pixels.at(x, y);
                    sum += c.b - c.r;
                }
                return sum / 30;
            };
            if (blueness(110 + 66 + 19 + 5) < blueness(110 + 66 + 38 + 5) + 15)
                failure += "the highlighted row is missing\n";
            if (const char* dir = std::getenv("QUARN_SCREENSHOT_DIR"))
            {
                hsp::gsel(0);
                snail::Application::instance().get_renderer()->take_screenshot().save(
                    boost::filesystem::path{dir} / "demo_menu.png");
            }
            return std::string{};
        }
        cursor = cs;
        return std::string{"enter"};
    }};
    SpellMenu menu;
    const auto result = menu.show();
    if (result.value != 1)
        failure += "the menu did not return row 1\n";
    finish(failure);
}

// A label drawn into the interface sheet from the plate's copy (buffer
// key_plate_buffer) against one drawn from the sheet's own plate (while the
// copy is not the plate's size), and against the row label that start-up
// drew: every pixel the same.
void compare_label_ways()
{
    open_window("Quarn vantor labels");
    for (int i = 0; i < 18; ++i)
        key_select(i) = i == 1 ? "W" : "";
    draw_init_key_select_buffer();

    auto label_at = [](int x) {
        const auto sheet = quarn_test::read_buffer(3);
        std::vector<std::uint32_t> pixels;
        for (int y = 30; y < 48; ++y)
            for (int dx = 0; dx < 24; ++dx)
                pixels.push_back(sheet.data[static_cast<std::size_t>(y * sheet.width + x + dx)]);
        return pixels;
    };
    hsp::gsel(3);
    draw_select_key("W", 624, 30);
    const auto from_copy = label_at(624);
    hsp::buffer(key_plate_buffer, 1, 1);
    hsp::gsel(3);
    draw_select_key("W", 624, 30);
    const auto from_sheet = label_at(624);

    std::string failure;
    if (from_copy != from_sheet)
        failure += "the label from the plate's copy differs from the one from the sheet\n";
    if (from_copy != label_at(72 + 24))
        failure += "the label differs from the row label of start-up\n";
    if (std::set<std::uint32_t>(from_copy.begin(), from_copy.end()).size() < 3)
        failure += "the label has no text on its plate\n";
    finish(failure);
}
} // namespace

TEST(DemoMenuXvfbDeathTest, MenuWindowReachesTheScreen)
{
    if (!std::getenv("QUARN_XVFB_DISPLAY"))
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real-window test";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(show_demo_menu(), ::testing::ExitedWithCode(0), "menu ok");
}

TEST(DemoMenuXvfbDeathTest, KeyLabelsFromThePlatesCopyAreTheSheetsPixels)
{
    if (!std::getenv("QUARN_XVFB_DISPLAY"))
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real-window test";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(compare_label_ways(), ::testing::ExitedWithCode(0), "menu ok");
}
