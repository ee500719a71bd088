// The inventory operations' messages as the player reads them in English:
// the operation hands the item and the character themselves to the text,
// which names them and makes the verb agree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/item/inventory_menu.hpp"
#include "game/item/inventory_menu_internal.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item.hpp"
#include "game/seams.hpp"
#include "item_fixture.hpp"
#include "ui/english_menu_screen.hpp"

using namespace quarn;

namespace
{

class InventoryTextsTest : public quarn::testing::ItemTest, protected quarn_test::EnglishMenuScreen
{
protected:
    // What the player was told.
    std::vector<std::string>& said = messages;

    void SetUp() override
    {
        ItemTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(set_up());
        quarn::testing::prepare_screen_update();
        allocate_and_clear_vector(invctrl, 2);
        add(kind(100, 10000));
        auto& player = cdata.player();
        player.set_state(Character::State::alive);
        player.equipment_slots[0].type = 5;
    }

    void TearDown() override
    {
        tear_down();
        ItemTest::TearDown();
    }
};

} // namespace

TEST_F(InventoryTextsTest, WearingAnItemNamesItAndTellsThePlayerOfItsCurse)
{
    struct Case
    {
        CurseState curse;
        // The message window starts the line with a capital.
        const char* feeling; // empty: nothing more is said
    };
    for (const auto& c : {Case{CurseState::doomed, "you feel a chill of doom."},
             Case{CurseState::cursed, "you feel something take hold."},
             Case{CurseState::blessed, "you feel a gentle warmth."},
             Case{CurseState::none, ""}})
    {
        SCOPED_TRACE(static_cast<int>(c.curse));
        said.clear();
        auto& player = cdata.player();
        player.equipment_slots[0].equipment = {};
        const auto sword = put(g_inv.pc(), 100, 1);
        sword->curse_state = c.curse;
        invctrl(0) = static_cast<int>(InventoryOperation::equip);
        body = 100;
        OptionalItemRef wanted, dip;
        const auto result = inventory_menu::on_enter(nullptr, sword->global_index(), wanted, dip, false);
        EXPECT_EQ(result.value.turn_result, TurnResult::menu_equipment);
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said[0], "You put on " + itemname(sword) + ".");
        if (*c.feeling)
        {
            ASSERT_EQ(said.size(), 2u);
            EXPECT_EQ(said[1], c.feeling);
        }
        else
        {
            EXPECT_EQ(said.size(), 1u);
        }
        sword->remove();
    }
}
