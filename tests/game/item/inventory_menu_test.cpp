/*
 * Plays scripted key presses through the whole inventory menu and checks what it leaves behind:
 * the turn result, stacks, gold, equipment links, messages and drawn text. SetUp builds the same
 * small world for each test; open() puts an operation in invctrl(0), queues the actions and calls
 * ctrl_inventory(). Much of the menu's input and output goes through globals such as mode,
 * menucycle, invsubroutine, body and listmax, so a test sets them before open() and reads them
 * afterwards. A script needs one action for each read by the menu, its number dialog and its
 * questions.
 */
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "config/config.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item.hpp"
#include "game/item/item_name.hpp"
#include "text/text_convert.hpp"
#include "input/keybind.hpp"
#include "input/keybind_manager.hpp"
#include "item_fixture.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

constexpr int sword = 100;
constexpr int ring = 101;
constexpr int potion = 102;
constexpr int bread = 103;

// Adds up pieces, not stacks, so a kind split over two slots still gives its full number: stacks
// of 1 and 4 count as 5.
int count_in(Inventory& inv, int id)
{
    int n = 0;
    for (const auto& item : inv)
        n += static_cast<int>(item->id) == id ? item->number : 0;
    return n;
}

// A match anywhere inside a line is enough, so a test can look for a text key without knowing what
// is printed around it.
bool has_text(const std::vector<std::string>& lines, const std::string& part)
{
    for (const auto& line : lines)
    {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// A player on an ordinary map wearing a sword in the hand slot, with a
// ring on the floor under the player and five potions and four loaves
// carried; the menu, its number dialog and its yes/no questions read a
// scripted queue of actions and draw into a recorder.
class InventoryMenuTest : public quarn::testing::ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        screen = std::make_unique<quarn_test::ScreenFixture>();
        // The menu composes the real screen under it.
        quarn::testing::prepare_screen_update();

        allocate_and_clear_vector(invctrl, 2);
        allocate_and_clear_vector(invmark, 35);
        allocate_and_clear_vector(invcontainer, 2);
        allocate_and_clear_vector(invicon, 40);
        for (auto& icon : invicon)
            icon = -1;
        // The operations that the next and previous keys step through, one row per cycle, each
        // closed by -1. Row 0 starts at 1 (examine) and ends at 26 (throw_), the two ends between
        // which the wrap-around test moves.
        const std::vector<std::vector<int>> rows = {
            {1, 2, 5, 7, 8, 9, 14, 15, 17, 26, -1},
            {1, 5, 7, 8, 14, -1},
            {10, 25, -1},
            {22, 24, -1},
            {2, -1},
        };
        for (std::size_t r = 0; r < rows.size(); ++r)
        {
            for (std::size_t i = 0; i < rows[r].size(); ++i)
                cycle(i, r) = rows[r][i];
            // The index of the last real operation: the size less the closing -1, less one. Row 0
            // has 11 entries, so its maximum is 9, where 26 stands.
            cyclemax(r) = static_cast<int>(rows[r].size()) - 2;
        }
        maxitemid = 1000;
        mode = 0;
        menucycle = 0;
        invally = invsubroutine = invsc = shoptrade = 0;
        returnfromidentify = 0;
        g_show_additional_item_info = 0;
        game_data.skill_shortcuts.fill(0);

        add(kind(sword, 10000));
        add(kind(ring, 32000));
        ItemData drinkable = kind(potion, 52000);
        // Must be set before add() registers the kind; the shortcut test opens the drink menu and
        // expects the potion in its first row.
        drinkable.is_drinkable = true;
        add(drinkable);
        add(kind(bread, 57000));

        auto& player = cdata.player();
        player.set_state(Character::State::alive);
        player.position = Position{4, 4};
        player.equipment_slots[0].type = 5;
        worn_ = put(g_inv.pc(), sword, 1);
        const auto worn = worn_.unwrap();
        // Wearing is a link with two ends: the item holds body part 100 and slot 0 holds the item.
        // Both ends have to be set here, and both cleared by a test that wants the sword off.
        worn->body_part = 100;
        player.equipment_slots[0].equipment = worn;
        floor_ring_ = put(g_inv.ground(), ring, 1);
        const auto floor_ring = floor_ring_.unwrap();
        // The same cell as the player, which is what brings the ring into the examine list.
        floor_ring->set_pos(Position{4, 4});
        potions_ = put(g_inv.pc(), potion, 5);
        loaves_ = put(g_inv.pc(), bread, 4);
        const auto potions = potions_.unwrap();
        const auto loaves = loaves_.unwrap();
        // One known value and full identification for all four items. The appraisal test depends
        // on this: its first list is empty only because nothing carried is left to identify.
        for (const auto& item : {worn, floor_ring, potions, loaves})
        {
            item->value = 100;
            item->identify_state = IdentifyState::completely;
        }
    }

    // The key binding and the shop option are globals that outlive the fixture. They are put back
    // here rather than in the tests that change them, so that a test stopped by a failed assertion
    // still leaves them clean for the next one.
    void TearDown() override
    {
        screen.reset();
        keybind::actions.erase("shortcut_3");
        g_config.skip_confirm_at_shop = false;
        ItemTest::TearDown();
    }

    // Sets only invctrl(0); a test that needs a sub-mode writes invctrl(1) itself beforehand. The
    // target is the other party, such as a shopkeeper or an ally, and stays null for operations on
    // the player's own things.
    CtrlInventoryResult open(InventoryOperation op, std::initializer_list<std::string> actions, Character* target = nullptr)
    {
        invctrl(0) = static_cast<int>(op);
        screen->push(actions);
        return ctrl_inventory(target);
    }

    // Turns the list left by the last opening into kind ids. list(0, i) holds an index into g_inv,
    // not an item, so call this before anything else moves or removes the listed items.
    std::vector<int> rows() const
    {
        std::vector<int> ids;
        for (int i = 0; i < listmax; ++i)
            ids.push_back(static_cast<int>(g_inv[list(0, i)]->id));
        return ids;
    }

    std::unique_ptr<quarn_test::ScreenFixture> screen;
    // Optional because they are filled only in SetUp. The accessors below unwrap them and are
    // meant for use after that.
    OptionalItemRef worn_, floor_ring_, potions_, loaves_;
    ItemRef worn() const { return worn_.unwrap(); }
    ItemRef floor_ring() const { return floor_ring_.unwrap(); }
    ItemRef potions() const { return potions_.unwrap(); }
    ItemRef loaves() const { return loaves_.unwrap(); }
};

} // namespace

TEST_F(InventoryMenuTest, ExamineListsTheFloorFirstThenWhatIsWornThenTheRest)
{
    const auto result = open(InventoryOperation::examine, {"cancel"});
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.turn_result, TurnResult::pc_turn_no_advance);
    EXPECT_EQ(rows(), (std::vector<int>{ring, sword, potion, bread}));
    EXPECT_TRUE(has_text(screen->calls, "core.ui.inv.window.main_hand"));

    // The drop list leaves out both the ring on the floor and the worn sword, so its first row is
    // the potions. The later drop scripts count their rows from this.
    open(InventoryOperation::drop, {"cancel"});
    EXPECT_EQ(rows(), (std::vector<int>{potion, bread}));
}

TEST_F(InventoryMenuTest, OperationsCycleAndWrapAround)
{
    // menucycle goes back to 0 when the menu is left, so it has to be set again before the second
    // opening.
    menucycle = 1;
    open(InventoryOperation::throw_, {"next_menu", "cancel"});
    EXPECT_EQ(invctrl(0), static_cast<int>(InventoryOperation::examine));
    menucycle = 1;
    open(InventoryOperation::examine, {"previous_menu", "cancel"});
    EXPECT_EQ(invctrl(0), static_cast<int>(InventoryOperation::throw_));
    // Leaving a cycled menu remembers its operation for the next opening.
    EXPECT_EQ(lastctrl, static_cast<int>(InventoryOperation::throw_));
    EXPECT_EQ(menucycle, 0);
}

TEST_F(InventoryMenuTest, AShortcutKeyStoresTheOperationAndTheKindAndTogglesOff)
{
    // The action has to be in the table before initialize_known_actions() reads it, or the
    // scripted key would not be a known one.
    keybind::actions["shortcut_3"] = Action{ActionCategory::shortcut, {}};
    KeybindManager::instance().initialize_known_actions(keybind::actions);
    open(InventoryOperation::drink, {"shortcut_3", "cancel"});
    // Key 3 fills index 2. The value packs operation and kind as operation * 10000 + kind, here 8
    // * 10000 + 102 = 80102. Pressing the key again on the same row clears it to 0.
    EXPECT_EQ(game_data.skill_shortcuts[2], 8 * 10000 + potion);
    open(InventoryOperation::drink, {"shortcut_3", "cancel"});
    EXPECT_EQ(game_data.skill_shortcuts[2], 0);
}

TEST_F(InventoryMenuTest, DroppingPartOfAStackEndsTheTurn)
{
    // The number dialog starts at the whole stack of five.
    const auto result = open(InventoryOperation::drop, {"select_1", "west", "west", "west", "enter"});
    EXPECT_EQ(result.turn_result, TurnResult::turn_end);
    // Each "west" takes one off the number: 5 becomes 2 after three presses, so two potions go to
    // the floor and three stay.
    EXPECT_EQ(potions()->number, 3);
    int on_ground = 0;
    for (const auto& item : g_inv.ground())
    {
        if (static_cast<int>(item->id) == potion)
            on_ground += item->number;
    }
    EXPECT_EQ(on_ground, 2);

    // Cancelling the number dialog keeps everything and the menu open.
    open(InventoryOperation::drop, {"select_1", "cancel", "cancel"});
    EXPECT_EQ(potions()->number, 3);
}

TEST_F(InventoryMenuTest, PickingUpMovesTheWholeStackAndAnEmptyFloorEndsTheTurn)
{
    const auto result = open(InventoryOperation::pick_up, {"select_1"});
    // The list is empty after the ring: the menu ends as time spent.
    EXPECT_EQ(result.turn_result, TurnResult::turn_end);
    EXPECT_EQ(count_in(g_inv.pc(), ring), 1);
    EXPECT_EQ(count_in(g_inv.ground(), ring), 0);
}

TEST_F(InventoryMenuTest, CancelReturnsByOperation)
{
    struct Case
    {
        InventoryOperation op;
        TurnResult expected;
    };
    for (const auto& c : {Case{InventoryOperation::examine, TurnResult::pc_turn_no_advance},
                          Case{InventoryOperation::equip, TurnResult::menu_equipment}})
    {
        // The equip operation works on the body part given in body; 100 stands for slot 0. Examine
        // does not need it.
        body = 100;
        EXPECT_EQ(open(c.op, {"cancel"}).turn_result, c.expected) << static_cast<int>(c.op);
    }
    // Run as a subroutine, the menu reports a cancel to its caller through efcancel and
    // no_turn_step instead of a turn result, and clears invsubroutine on the way out.
    invsubroutine = 1;
    const auto sub = open(InventoryOperation::select_for_effect, {"cancel"});
    EXPECT_EQ(sub.turn_result, no_turn_step);
    EXPECT_EQ(invsubroutine, 0);
    EXPECT_EQ(efcancel, 1);
}

// An appraisal opens its list even when everything carried is known; the
// list says that the reading was spent on nothing.
TEST_F(InventoryMenuTest, AnAppraisalWithNothingToIdentifySaysSo)
{
    open(InventoryOperation::identify, {"cancel"});
    EXPECT_EQ(listmax, 0);
    EXPECT_TRUE(has_text(messages, "core.ui.inv.identify.nothing_to_identify"));

    messages.clear();
    // With one unknown stack the list is no longer empty, and the message must not come. The
    // messages are cleared first, since the one from the first opening would still be found.
    potions()->identify_state = IdentifyState::unidentified;
    open(InventoryOperation::identify, {"cancel"});
    EXPECT_EQ(rows(), (std::vector<int>{potion}));
    EXPECT_FALSE(has_text(messages, "core.ui.inv.identify.nothing_to_identify"));
}

TEST_F(InventoryMenuTest, MultiDropKeepsTheMenuOpenAndItsCancelSpendsTime)
{
    // A single loaf is dropped without the number dialog; with four, the dialog would take the
    // "cancel" meant for the menu. The loaf is the second row, after the potions.
    loaves()->set_number(1);
    const auto result = open(InventoryOperation::drop, {"switch_mode_2", "select_2", "cancel"});
    // A plain cancel costs no turn, but here a loaf was dropped before it, so leaving ends the
    // turn.
    EXPECT_EQ(result.turn_result, TurnResult::turn_end);
    EXPECT_EQ(count_in(g_inv.ground(), bread), 1);
    EXPECT_TRUE(has_text(messages, "core.ui.inv.drop.multi"));
}

TEST_F(InventoryMenuTest, EquippingWearsTheItemAndGoesBackToTheEquipmentMenu)
{
    // Undoes both ends of the link made in SetUp, so that the sword is a carried item again and
    // slot 0 is free to take it.
    cdata.player().equipment_slots[0].equipment = {};
    worn()->body_part = 0;
    body = 100;
    const auto result = open(InventoryOperation::equip, {"select_1"});
    EXPECT_EQ(result.turn_result, TurnResult::menu_equipment);
    EXPECT_EQ(worn()->body_part, 100);
    EXPECT_EQ(game_data.equipment_change_pending, 1);
    EXPECT_EQ(menucycle, 1);
}

TEST_F(InventoryMenuTest, ANoDropItemIsRefusedByDropButReadByExamine)
{
    potions()->set_flag(ItemFlag::is_marked_as_no_drop);
    // The refusal leaves the menu open, hence the "cancel" after the selection.
    open(InventoryOperation::drop, {"select_1", "cancel"});
    EXPECT_EQ(potions()->number, 5);
    EXPECT_TRUE(has_text(messages, "core.ui.inv.common.set_as_no_drop"));

    // The examine menu's second mode key toggles the mark.
    open(InventoryOperation::examine, {"south", "south", "switch_mode_2", "cancel"});
    EXPECT_FALSE(potions()->has_flag(ItemFlag::is_marked_as_no_drop));
}

TEST_F(InventoryMenuTest, AnOperationWithoutAMeaningIsAProgrammingError)
{
    // 4 stands in none of the cycle rows above. The throw comes when a row is chosen, so the
    // script has to select one.
    EXPECT_THROW(open(static_cast<InventoryOperation>(4), {"select_1"}), std::logic_error);
}

TEST_F(InventoryMenuTest, BuyingAtExactlyThePlayersGoldSucceedsOneMoreIsRefused)
{
    mode = 6;
    auto& shopkeeper = cdata[57];
    const auto stock = put(g_inv.tmp(), ring, 1);
    stock->value = 500;
    // Worked out before either purchase, so that the player's gold can be set just below it and
    // then exactly to it.
    const int price = calcitemvalue(stock, 0);

    cdata.player().gold = price - 1;
    // The player says yes to the price; leaving closes the shop's stock.
    open(InventoryOperation::buy, {"select_1", "enter", "cancel"}, &shopkeeper);
    EXPECT_EQ(count_in(g_inv.pc(), ring), 0);
    EXPECT_TRUE(has_text(messages, "core.ui.inv.buy.not_enough_money"));
    EXPECT_EQ(mode, 0);

    // Leaving the shop put mode back to 0 and closed the stock, so both the shop mode and a ring
    // for sale are set up afresh for the second try.
    mode = 6;
    put(g_inv.tmp(), ring, 1)->value = 500;
    cdata.player().gold = price;
    open(InventoryOperation::buy, {"select_1", "enter", "cancel"}, &shopkeeper);
    EXPECT_EQ(cdata.player().gold, 0);
    EXPECT_EQ(shopkeeper.gold, price);
    EXPECT_EQ(count_in(g_inv.pc(), ring), 1);
    EXPECT_EQ(count_in(g_inv.tmp(), ring), 0);
    // A ring is worn, and a shop buys worn things back for a small part of
    // their price: the player was told so before saying yes.
    EXPECT_TRUE(has_text(messages, "core.ui.inv.buy.resale"));
}

TEST_F(InventoryMenuTest, TheShopWindowShowsThePartnersPurse)
{
    mode = 6;
    auto& shopkeeper = cdata[57];
    shopkeeper.gold = 12345;
    cdata.player().gold = 678;
    put(g_inv.tmp(), ring, 1)->value = 500;
    struct Case
    {
        InventoryOperation op;
        int additional_info;
        bool shown;
    };
    // The purse shows for buying and selling with the extra columns off. Additional info 1 hides
    // it even in a shop, and dropping has no partner to show.
    for (const auto& c : {Case{InventoryOperation::buy, 0, true}, Case{InventoryOperation::sell, 0, true},
             Case{InventoryOperation::buy, 1, false}, Case{InventoryOperation::drop, 0, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.op));
        screen->calls.clear();
        g_show_additional_item_info = c.additional_info;
        open(c.op, {"cancel"}, &shopkeeper);
        // Built after open(), so that wx and wy are the place of the window just drawn.
        const std::string coin = "draw gold_coin " + std::to_string(wx + 340) + " " + std::to_string(wy + 32);
        const std::string purse = "mes " + std::to_string(wx + 368) + " " + std::to_string(wy + 37 - 2 * en) +
            " [12345 gp] 0,0,0,255";
        EXPECT_EQ(screen->has(coin), c.shown);
        EXPECT_EQ(screen->has(purse), c.shown);
        // The purse is labelled with its owner.
        bool labelled = false;
        for (const auto& call : screen->with("mes"))
            labelled = labelled || call.find("core.ui.inv.window.partner_gold") != std::string::npos;
        EXPECT_EQ(labelled, c.shown);
        // The player's own 678 gold must not appear in any of the cases, not even where the
        // partner's purse is hidden.
        for (const auto& call : screen->with("mes"))
            EXPECT_EQ(call.find("678 gp"), std::string::npos) << call;
    }
}

TEST_F(InventoryMenuTest, AShopRowGivesOnePiecesWeightAfterTheName)
{
    // The shop lists give one piece's weight after the name, a stack's as
    // a single piece's.
    mode = 6;
    auto& shopkeeper = cdata[57];
    shopkeeper.gold = 100000;
    potions()->weight = 300;
    screen->calls.clear();
    open(InventoryOperation::sell, {"cancel"}, &shopkeeper);
    const auto row = itemname(potions(), 0, true) + " " + cnvweight(300) + "]";
    bool shown = false;
    for (const auto& call : screen->with("mes"))
        shown = shown || call.find(row) != std::string::npos;
    EXPECT_TRUE(shown) << row;
}

TEST_F(InventoryMenuTest, SellingAsksHowManyAndRespectsTheShopkeepersPurse)
{
    mode = 6;
    auto& shopkeeper = cdata[57];
    const int unit = calcitemvalue(potions(), 1);
    // Enough for two pieces but not for three. Selling 3 would cost unit * 3 against a purse of
    // unit * 2, so the whole sale is refused and no part of it goes through.
    shopkeeper.gold = unit * 2;
    // Three of the five (the dialog starts at five), and yes to the price.
    open(InventoryOperation::sell, {"select_1", "west", "west", "enter", "enter", "cancel"}, &shopkeeper);
    EXPECT_EQ(potions()->number, 5);
    EXPECT_TRUE(has_text(messages, "core.ui.inv.sell.not_enough_money"));

    // A keeper of role 1009 is never short; no question with the option on
    // (a question would take the "cancel" and the script would run out).
    mode = 6;
    shopkeeper.role = 1009;
    g_config.skip_confirm_at_shop = true;
    open(InventoryOperation::sell, {"select_1", "west", "west", "enter", "cancel"}, &shopkeeper);
    EXPECT_EQ(count_in(g_inv.pc(), potion), 2);
    EXPECT_EQ(cdata.player().gold, unit * 3);
    // The keeper held unit * 2 and paid unit * 3. The player gets the full sum while the purse
    // stops at 0 instead of going to -unit.
    EXPECT_EQ(shopkeeper.gold, 0);
    // Leaving put the stock away and closed the shop.
    EXPECT_EQ(count_in(g_inv.tmp(), potion), 0);
    EXPECT_EQ(mode, 0);
}

TEST_F(InventoryMenuTest, AContainerTakesFoodUpToItsCapacityAndGivesItBack)
{
    mode = 6;
    invctrl(1) = 3;
    // Room for one entry. Two loaves fit because they lie there as one stack, and that stack then
    // fills the container, so the second "select_1" is refused.
    invcontainer(0) = 1;
    // Two of the four loaves.
    const auto result = open(InventoryOperation::put, {"select_1", "west", "west", "enter", "select_1", "cancel"});
    EXPECT_FALSE(result.succeeded);
    // Only food is listed; the second put finds the container full.
    EXPECT_EQ(count_in(g_inv.tmp(), bread), 2);
    EXPECT_EQ(count_in(g_inv.pc(), bread), 2);
    EXPECT_TRUE(has_text(messages, "core.ui.inv.put.container.full"));

    invctrl(1) = 0;
    // Taking asks for no number: one selection brings back both loaves, and 2 + 2 makes the four
    // again.
    open(InventoryOperation::take, {"select_1", "cancel"});
    EXPECT_EQ(count_in(g_inv.pc(), bread), 4);
    EXPECT_EQ(count_in(g_inv.tmp(), bread), 0);
}

TEST_F(InventoryMenuTest, AGiftIsTheAllysNextItemToUseOnlyWhenItCanBeUsed)
{
    auto& ally = cdata[1];
    ally.set_state(Character::State::alive);
    ally.relationship = 10;
    const auto spare_ring = put(g_inv.pc(), ring, 1);
    spare_ring->identify_state = IdentifyState::completely;
    invally = 1;
    // The rows: the spare ring, the potions, the loaves.
    open(InventoryOperation::give, {"select_1", "cancel"}, &ally);
    EXPECT_EQ(count_in(g_inv.for_chara(ally), ring), 1);
    EXPECT_FALSE(ally.ai_item) << "a ring is worn, not used";
    // The ring has left the list, so the same "select_1" now means the potions. One piece of the
    // five is given, without a number dialog.
    open(InventoryOperation::give, {"select_1", "cancel"}, &ally);
    EXPECT_EQ(count_in(g_inv.for_chara(ally), potion), 1);
    ASSERT_TRUE(ally.ai_item);
    EXPECT_EQ(static_cast<int>(ally.ai_item.unwrap()->id), potion);
    invally = 0;
}

TEST_F(InventoryMenuTest, TheAdditionalInfoNameCutCountsWideCharactersTwice)
{
    const std::string name = "あいうえabcdefgh";
    g_show_additional_item_info = 2;
    // Each of the four kana takes two columns, so the name is 8 + 8 = 16 columns wide. Setting 2
    // cuts it to 8 + 6 = 14 columns; setting 1 leaves all 16.
    EXPECT_EQ(cut_item_name_for_additional_info(name, 0), "あいうえabcdef");
    g_show_additional_item_info = 1;
    EXPECT_EQ(cut_item_name_for_additional_info(name, 0), name);
    for (const int mode_without_columns : {0, 3})
    {
        g_show_additional_item_info = mode_without_columns;
        // The doubled name is 32 columns wide and still comes back whole, since settings 0 and 3
        // do not cut.
        EXPECT_EQ(cut_item_name_for_additional_info(name + name, 0), name + name);
    }
}

TEST_F(InventoryMenuTest, AnEffectGetsTheOnePieceChosenAndTheRestStaysCarried)
{
    // Sub-mode 8 lists everything: the worn sword, the potions, the loaves.
    invctrl(1) = 8;
    invsubroutine = 1;
    const auto result = open(InventoryOperation::select_for_effect, {"select_2"});
    EXPECT_TRUE(result.succeeded);
    ASSERT_TRUE(result.selected_item);
    const auto chosen = result.selected_item.unwrap();
    // The stack is split around the chosen reference: potions() itself becomes the single piece,
    // and the other four move to another stack. The caller can use up its piece without touching
    // them, and the total stays 5.
    EXPECT_EQ(chosen, potions());
    EXPECT_EQ(chosen->number, 1);
    EXPECT_EQ(count_in(g_inv.pc(), potion), 5);
    EXPECT_EQ(invsubroutine, 0);
}
