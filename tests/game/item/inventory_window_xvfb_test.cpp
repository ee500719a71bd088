#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "../../../bench/map_view_scene.hpp"
#include "support/default_options.hpp"
#include "game/item/inventory_menu.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "media/surface.hpp"
#include "ui/ui_support.hpp"
#include "support/display_lock.hpp"

// Opens the examine menu of the inventory on a real window of the virtual
// X server, over the map view of a small room, with a sword, potions and
// an item with a picture two tiles high, and checks that the window and
// its rows reached the screen and that each row's picture is one tile high,
// centred on its row's picture point (a two-tile picture shrunk to one), so
// that none reaches past a tile's half above the first row or below the
// last. The frames are kept in QUARN_SCREENSHOT_DIR when that is set.
// Runs in a child process: SDL picks its video driver once.

namespace hsp = quarn::snail::hsp;

namespace
{
quarn::ItemRef inventory_xvfb_put(int slot, int id, int number, int image)
{
    auto item = quarn::Inventory::create({&quarn::g_inv.pc(), static_cast<std::size_t>(slot)});
    item->id = quarn::ItemId{id};
    item->set_number(number);
    item->image = image;
    item->identify_state = quarn::IdentifyState::completely;
    return item;
}

// Runs the examine menu once: the first pass of input reads the screen
// and cancels.
quarn_test::Pixels inventory_xvfb_open(const std::string& shot_name)
{
    quarn_test::Pixels seen;
    quarn_test::ListPass input{[&](int& row) {
        row = -1;
        seen = quarn_test::read_buffer(0);
        quarn_test::keep_screenshot(shot_name);
        return std::string{"cancel"};
    }};
    quarn::invctrl(0) = 1;
    quarn::menucycle = 0;
    quarn::ctrl_inventory(nullptr);
    return seen;
}

void compose_inventory()
{
    using namespace quarn;
    setenv("DISPLAY", std::getenv("QUARN_XVFB_DISPLAY"), 1);
    quarn::testing::hold_display_for_this_process(std::getenv("QUARN_XVFB_DISPLAY"));
    unsetenv("SDL_VIDEODRIVER");
    hsp::title("Quarn vantor inventory", "", snail::Window::FullscreenMode::windowed);
    inf_tiles = 48;
    hsp::buffer(1, 1584, 1200);
    quarn::g_config.language = "en";
    quarn_scene::load_core_mod();
    i18n::s.init();
    quarn::testing::load_core_option_schema();
    quarn_scene::layout(hsp::detail::tex_buffers.at(0).width, hsp::detail::tex_buffers.at(0).height);
    g_config.font_file = "VL-PGothic-Regular.ttf";
    en = 1;
    vfix = 0;
    sizefix = 0;
    quarn_scene::build();
    allocate_and_clear_vector(invctrl, 2);
    allocate_and_clear_vector(invmark, 35);
    allocate_and_clear_vector(invcontainer, 2);
    allocate_and_clear_vector(invicon, 40);
    for (auto& icon : invicon)
        icon = -1;
    invicon(1) = 0;
    maxitemid = 1000;

    inventory_xvfb_put(0, 759, 1, 111);
    inventory_xvfb_put(1, 27, 3, 22);
    // A picture two tiles high (a tree of the sheet's tall row).
    inventory_xvfb_put(2, 759, 1, 565);
    inventory_xvfb_put(3, 27, 1, 22);

    hsp::gsel(0);
    hsp::boxf({0, 0, 0, 255});
    hsp::redraw();
    const auto before = quarn_test::read_buffer(0);

    std::string failure;
    const auto with_pictures = inventory_xvfb_open("inventory_examine");
    if (listmax != 4)
        failure += "the menu lists " + std::to_string(listmax) + " rows, not 4\n";
    if (quarn_test::changed_pixels(with_pictures, before, wx, wy, 640, 400) < 640 * 400 / 2)
        failure += "the window is missing\n";
    const int rows_top = wy + 60;
    const int rows_bottom = wy + 60 + 19 * listmax;
    // The same rows with items of no picture (a chip of no sheet draws
    // nothing).
    std::vector<int> images;
    for (const auto& item : g_inv.pc())
    {
        images.push_back(item->image);
        item->image = -1;
    }
    const auto without_pictures = inventory_xvfb_open("inventory_no_pictures");
    std::size_t k = 0;
    for (const auto& item : g_inv.pc())
        item->image = images.at(k++);

    // The picture column: the pictures are seen, each one tile high about
    // its row's point (wy + 69 + 19 r), and nowhere past that.
    const int column_x = wx + 12;
    const int column_w = 50;
    const int pictures_top = wy + 69 - inf_tiles / 2 - 1;
    const int pictures_bottom = wy + 69 + 19 * (listmax - 1) + inf_tiles / 2 + 1;
    if (quarn_test::changed_pixels(with_pictures, without_pictures, column_x, rows_top, column_w, rows_bottom - rows_top) < 100)
        failure += "the rows show no pictures\n";
    const int above =
        quarn_test::changed_pixels(with_pictures, without_pictures, column_x, wy, column_w, pictures_top - wy);
    const int below = quarn_test::changed_pixels(with_pictures, without_pictures, column_x, pictures_bottom, column_w, 60);
    if (above + below != 0)
        failure += "pictures reach beyond one tile about their rows: " + std::to_string(above) + " pixels above, " +
            std::to_string(below) + " below\n";
    // One tile high, the first and last rows' pictures stand out past the
    // 19-pixel rows.
    const int past_rows =
        quarn_test::changed_pixels(with_pictures, without_pictures, column_x, pictures_top, column_w, rows_top - pictures_top) +
        quarn_test::changed_pixels(
            with_pictures, without_pictures, column_x, rows_bottom, column_w, pictures_bottom - rows_bottom);
    if (past_rows == 0)
        failure += "the pictures are shrunk into their rows, not one tile high\n";
    quarn_test::finish_child("inventory ok", failure);
}

} // namespace

TEST(InventoryWindowXvfbDeathTest, RowsDrawTheirPicturesOneTileHighOverTheMap)
{
    if (!std::getenv("QUARN_XVFB_DISPLAY"))
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real-window test";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(compose_inventory(), ::testing::ExitedWithCode(0), "inventory ok");
}
