/*
 * Gathers portraits and chips into one list, draws them page after page into buffer 0, then reads
 * each page back and hashes its cells. The hashes are kept across pages, so a repeated picture is
 * caught wherever it sits. Problems are added to one string instead of stopping the run, and that
 * string decides the exit code and the text the parent process matches. The order matters: display
 * environment, window, core mod data, then drawing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/xxhash.hpp"
#include "draw/core_mod_support.hpp"
#include "game/draw/draw.hpp"
#include "game/state/variables.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "media/surface.hpp"
#include "support/display_lock.hpp"

// Draws every item chip, character chip and portrait of the core mod, as
// data initialisation files them, on a real window of the virtual X
// server, page by page in a grid, and checks that every cell shows
// something and that no two cells look alike. The pages are kept as
// screenshots in QUARN_SCREENSHOT_DIR when that is set. Runs in a child
// process: SDL picks its video driver once.

namespace hsp = quarn::snail::hsp;

namespace
{
// Ends the child on both outcomes. An empty failure gives exit code 0 and "grid ok", the pair
// EXPECT_EXIT waits for; other text gives code 1. _Exit runs no static destructors or exit
// handlers, hence the explicit flush before it.
[[noreturn]] void finish(const std::string& failure)
{
    std::fprintf(stderr, "%s", failure.empty() ? "grid ok" : failure.c_str());
    std::fflush(stderr);
    std::_Exit(failure.empty() ? 0 : 1);
}

struct Cell
{
    std::string name;
    int x, y, width, height;
};

// The cell's pixels: empty when every pixel is transparent or black.
std::optional<std::uint32_t> cell_hash(const quarn_test::Pixels& pixels, const Cell& cell)
{
    std::string bytes;
    bool shows = false;
    for (int y = cell.y; y < cell.y + cell.height; ++y)
        for (int x = cell.x; x < cell.x + cell.width; ++x)
        {
            const auto c = pixels.at(x, y);
            if (c.a != 0 && (c.r | c.g | c.b) != 0)
                shows = true;
            // All four bytes of a pixel go into the hash, also for transparent pixels, so a 48 x
            // 48 cell hashes 9216 bytes.
            bytes.append(reinterpret_cast<const char*>(&pixels.data[static_cast<std::size_t>(y * pixels.width + x)]), 4);
        }
    if (!shows)
        return std::nullopt;
    return xxhash::xxhash32(bytes, 0);
}

void draw_every_chip_and_portrait()
{
    // The environment must be set before the window opens, because SDL reads it when video starts.
    // The variable is not null here: the test skips when it is missing.
    setenv("DISPLAY", std::getenv("QUARN_XVFB_DISPLAY"), 1);
    quarn::testing::hold_display_for_this_process(std::getenv("QUARN_XVFB_DISPLAY"));
    unsetenv("SDL_VIDEODRIVER");
    hsp::title("Quarn vantor chips", "", quarn::snail::Window::FullscreenMode::windowed);
    quarn::inf_tiles = 48;
    hsp::buffer(1, 1584, 1200);

    quarn_test::load_core_mod_data();
    auto& portraits = quarn::the_portrait_db;

    // Everything to draw, in order: portraits, item chips, character chips.
    struct Entry
    {
        std::string name;
        int kind; // 0 portrait, 1 item, 2 character
        int number;
        std::string portrait;
    };
    std::vector<Entry> entries;
    for (const auto& id : portraits.sorted_portrait_table)
        entries.push_back({id, 0, 0, id});
    // The index in the table is the chip's number. Entries with an empty key are gaps without a
    // picture and are passed over.
    for (int n = 0; n < static_cast<int>(quarn::item_chips.size()); ++n)
        if (!quarn::item_chips[static_cast<std::size_t>(n)].key.empty())
            entries.push_back({"item chip " + std::to_string(n), 1, n, {}});
    for (int n = 0; n < static_cast<int>(quarn::chara_chips.size()); ++n)
        if (!quarn::chara_chips[static_cast<std::size_t>(n)].key.empty())
            entries.push_back({"character chip " + std::to_string(n), 2, n, {}});

    std::string failure;
    if (portraits.sorted_portrait_table.size() != 128)
        failure += "portraits: " + std::to_string(portraits.sorted_portrait_table.size()) + "\n";
    if (entries.size() < 128 + 700 + 800)
        failure += "only " + std::to_string(entries.size()) + " pictures\n";

    // Lives outside the page loop so that cells are compared with those of earlier pages too.
    std::set<std::uint32_t> seen;
    const int width = hsp::detail::tex_buffers.at(0).width;
    const int height = hsp::detail::tex_buffers.at(0).height;
    std::size_t next = 0;
    // Each page must take at least one entry for this loop to end, which holds while the window
    // has room for an 80 x 112 portrait.
    for (int page = 0; next < entries.size(); ++page)
    {
        hsp::gsel(0);
        hsp::boxf({0, 0, 0, 0});
        std::vector<Cell> cells;
        int x = 0;
        int y = 0;
        int row_height = 0;
        while (next < entries.size())
        {
            const auto& entry = entries[next];
            const int w = entry.kind == 0 ? 80 : 48;
            const int h = entry.kind == 0 ? 112 : 48;
            // Cells are 2 pixels apart. In a window 800 wide, portraits start at 0, 82 and so on
            // up to 656; the next would end at 738 + 80 = 818, so it wraps.
            if (x + w > width)
            {
                x = 0;
                y += row_height + 2;
                row_height = 0;
            }
            // next is not advanced here, so the entry that did not fit opens the following page.
            if (y + h > height)
                break;
            if (entry.kind == 0)
            {
                const auto e = quarn::draw_get_rect_portrait(entry.portrait);
                // A portrait that is not found leaves its cell blank, and the check below reports
                // it as empty.
                if (e)
                    hsp::gcopy(e->buffer, e->x, e->y, e->width, e->height, x, y);
            }
            else if (entry.kind == 1)
            {
                // Chips are placed by their centre, portraits by their top left corner; 24 is half
                // a 48-pixel tile.
                quarn::draw_item_with_portrait_scale_height(entry.number, 0, std::nullopt, x + 24, y + 24);
            }
            else
            {
                quarn::draw_chara_scale_height(entry.number, x + 24, y + 24);
            }
            hsp::gsel(0);
            cells.push_back({entry.name, x, y, w, h});
            x += w + 2;
            // The tallest cell sets the row's height, so a row shared by portraits and chips still
            // moves down by 112 + 2.
            row_height = std::max(row_height, h);
            ++next;
        }
        hsp::redraw();
        const auto pixels = quarn_test::read_buffer(0);
        for (const auto& cell : cells)
        {
            const auto hash = cell_hash(pixels, cell);
            // Empty cells never enter the set, so two of them are reported as empty and not as
            // alike.
            if (!hash)
                failure += cell.name + " is empty\n";
            else if (!seen.insert(*hash).second)
                failure += cell.name + " looks like an earlier cell\n";
        }
        if (const char* dir = std::getenv("QUARN_SCREENSHOT_DIR"))
        {
            hsp::gsel(0);
            auto& renderer = *quarn::snail::Application::instance().get_renderer();
            renderer.take_screenshot().save(
                boost::filesystem::path{dir} / ("chip_grid_" + std::to_string(page) + ".png"));
        }
    }
    finish(failure);
}
} // namespace

TEST(ChipGridXvfbDeathTest, EveryChipAndPortraitShowsAndDiffers)
{
    if (!std::getenv("QUARN_XVFB_DISPLAY"))
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real-window test";
    // The threadsafe style starts the test program afresh for the child, so it inherits no SDL
    // state already set up in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(draw_every_chip_and_portrait(), testing::ExitedWithCode(0), "grid ok");
}
