// The materials tab: which materials are listed, in which order, and its
// pages.

#include <gtest/gtest.h>

#include "game/game_state_fixture.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

TEST(MaterialsMenu, ListsEveryHeldMaterialByIdOnPagesOfFifteen)
{
    quarn_test::ScreenFixture screen;
    // The game screen under the menu: its pictures and options.
    quarn::testing::prepare_screen_update();
    const quarn::testing::DefaultOptions options;
    allocate_and_clear_vector(mat, 400);
    allocate_and_clear_vector(matname, 400);
    allocate_and_clear_vector(matdesc, 400);
    ui::UIMenuMaterials menu;
    ASSERT_TRUE(menu.init());
    EXPECT_EQ(listmax, 0);
    // An empty scroll draws no row.
    menu.update();
    screen.calls.clear();
    menu.draw();
    EXPECT_TRUE(screen.with("mes " + std::to_string(wx + 68) + " " + std::to_string(wy + 68)).empty());
    screen.calls.clear();

    // 16 materials, one of them below zero, given out of order.
    for (const int id : {54, 3, 17, 1, 9, 40, 2, 5, 6, 7, 8, 10, 11, 12, 13, 14})
        mat(static_cast<std::size_t>(id)) = id == 17 ? -2 : 1;
    ASSERT_TRUE(menu.init());
    ASSERT_EQ(listmax, 16);
    for (int k = 1; k < listmax; ++k)
        EXPECT_LT(list(0, k - 1), list(0, k));
    EXPECT_EQ(list(0, 13), 17);
    menu.update();
    EXPECT_EQ(pagemax, 1);
    EXPECT_FALSE(menu.on_key("previous_page").has_value());
    menu.update();
    EXPECT_EQ(page, 1);
    menu.draw();
    EXPECT_EQ(keyrange, 1);
    EXPECT_TRUE(menu.on_key("cancel").has_value());
    allocate_and_clear_vector(mat, 400);
    page = pagemax = listmax = cs = keyrange = 0;
    cs_bk = -1;
}
