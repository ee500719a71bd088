// The game keeps its word, played as the program plays it
// (wired_play_fixture.hpp, with the game's tables built as start-up builds
// them): what a verb's menu offers, the verb acts on; what a message says
// was delivered lies where it says; a job is done by the means its text
// names; a read that can kill asks first; a character in the way can be
// passed, and the game says how. This suite runs in a process of its own.

#include <algorithm>
#include <string>
#include <vector>

#include "wired_play_fixture.hpp"

#include "startup/initialize_quarn.hpp"
#include "database/item_db.hpp"
#include "game/activity/activity.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/equipment.hpp"
#include "game/command/command.hpp"
#include "game/command/map_commands.hpp"
#include "game/command/read.hpp"
#include "game/economy/economy.hpp"
#include "game/item/item_create.hpp"
#include "game/item/pick_up.hpp"
#include "game/item/randomgen.hpp"
#include "game/mapgen/fixed_places.hpp"
#include "game/quest/quest.hpp"
#include "game/quest/quest_texts.hpp"

using namespace quarn;
using quarn_test::message_history;
using snail::Key;

namespace
{

constexpr int leather_armor = 7;
constexpr int loaf_of_bread = 152;
constexpr int spellbook_of_flame_bolt = 33;
constexpr int gold_pieces = 54;
constexpr int delivery_chest = 560;
constexpr int container_category = 72000;
constexpr int income_box_stock = 4;
constexpr int harvest = 1006;

class GamePromises : public quarn_test::WiredPlay
{
protected:
    static void SetUpTestSuite()
    {
        WiredPlay::SetUpTestSuite();
        initialize_quarn();
    }

    void SetUp() override
    {
        WiredPlay::SetUp();
        message_log.clear();
        initialize_adata();
        mode = 0;
        invctrl(0) = invctrl(1) = 0;
        menucycle = invsubroutine = invsc = shoptrade = 0;
    }

    // The kinds of the rows the inventory menu lists for `op`, read while
    // it is open; the menu is then left.
    static std::vector<int> offered(InventoryOperation op)
    {
        std::vector<int> kinds;
        ScriptedInput input;
        input.idle(2).call([&] { kinds = listed_kinds(); }).press(Key::escape).idle(2);
        invctrl(0) = static_cast<int>(op);
        ctrl_inventory(nullptr);
        return kinds;
    }

    static std::vector<int> listed_kinds()
    {
        std::vector<int> kinds;
        for (int row = 0; row < listmax; ++row)
            kinds.push_back(static_cast<int>(g_inv[list(0, row)]->id));
        return kinds;
    }

    static bool holds(const std::vector<int>& kinds, int kind)
    {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }

    // The harvest crops an inventory holds.
    static std::vector<ItemRef> crops_in(Inventory& inventory)
    {
        std::vector<ItemRef> crops;
        for (const auto& item : inventory)
            if (item->own_state == 4)
                crops.push_back(item);
        return crops;
    }

    static ItemRef made(int kind)
    {
        flt();
        auto item = itemcreate_player_inv(kind, 0);
        EXPECT_TRUE(item) << kind;
        return item.unwrap();
    }
};

} // namespace



// A raw armour is food by its material, but a worn one is not offered to
// be eaten: eating it took the armour off the body for good at the menu's
// first key.
TEST_F(GamePromises, TheEatMenuOffersFoodButNeverWornEquipment)
{
    auto& pc = cdata.player();
    const auto armor = made(leather_armor);
    armor->material = 35;
    equip_item(pc, 0, armor);
    made(loaf_of_bread);
    const auto raw_spare = made(leather_armor);
    raw_spare->material = 35;

    const auto kinds = offered(InventoryOperation::eat);
    EXPECT_TRUE(holds(kinds, loaf_of_bread));
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), leather_armor), 1) << "the spare, not the worn one";
    for (int row = 0; row < static_cast<int>(kinds.size()); ++row)
        EXPECT_EQ(g_inv[list(0, row)]->body_part, 0) << row;
    EXPECT_NE(pc.equipment_slots[0].equipment, nullptr) << "still worn";
}

// "Your pay ... has been delivered to the income box at your home": the
// first home holds the box, and opening it there shows the pay.
TEST_F(GamePromises, ThePayLiesInTheIncomeBoxOfTheFirstHome)
{
    game_data.home_scale = 0;
    game_data.current_map = 7;
    game_data.current_dungeon_level = 1;
    ASSERT_TRUE(build_fixed_place(7));
    OptionalItemRef box;
    for (const auto& item : g_inv.ground())
        if (the_item_db[static_cast<int>(item->id)]->category == container_category && item->count == income_box_stock)
            box = item;
    ASSERT_TRUE(box) << "the income box stands in the first home";
    EXPECT_EQ(box.unwrap()->number, 1);

    cdata.player().fame = 1000;
    supply_income();
    EXPECT_NE(message_history().find("income box at your home"), std::string::npos);

    // The player at the box: it stays where the pay is told to lie, the
    // open command offers it, and it holds the pay.
    auto& pc = cdata.player();
    cell_data.at(pc.position.x, pc.position.y).chara_plus_one = 0;
    pc.position = box.unwrap()->pos;
    cell_setchara(pc, pc.position.x, pc.position.y);
    {
        // "Do you want to remove it?" No.
        ScriptedInput input;
        input.idle(2).press(Key::escape).idle(2);
        do_get_command();
    }
    EXPECT_EQ(box.unwrap()->inventory, &g_inv.ground()) << "not carried off unasked";
    EXPECT_TRUE(holds(offered(InventoryOperation::open), static_cast<int>(box.unwrap()->id)));
    std::vector<int> inside;
    ScriptedInput input;
    input.idle(2).call([&] { inside = listed_kinds(); }).press(Key::escape).idle(2);
    do_open_command(box.unwrap(), false);
    EXPECT_TRUE(holds(inside, gold_pieces));
}

// A failed reading of a spellbook drains the reader's whole mana; from
// little mana its backlash kills a reader at full life. The read asks
// first, as a cast past the mana left does, and a no reads nothing.
TEST_F(GamePromises, AReadThatCouldKillAtFullLifeAsksFirst)
{
    auto& pc = cdata.player();
    pc.hp = pc.max_hp = 40;
    pc.max_mp = 100;
    const auto book = made(spellbook_of_flame_bolt);

    pc.mp = 1;
    {
        ScriptedInput input;
        input.idle(2).press(Key::escape).idle(2);
        do_read_command(pc, book);
    }
    EXPECT_NE(message_history().find("it could kill you"), std::string::npos);
    EXPECT_EQ(pc.activity.type, 0) << "not read";

    // With mana enough that a failure hurts nobody, no question.
    pc.mp = 100;
    message_log.clear();
    do_read_command(pc, book);
    EXPECT_EQ(message_history().find("it could kill you"), std::string::npos);
    EXPECT_NE(pc.activity.type, 0) << "reading";
}

// The harvest job's text names its means: open the delivery chest and put
// the crops in it. What is put in counts; a crop harvested once and
// dropped is picked up again, not harvested again; the journal gives the
// minutes left on the job's clock.
TEST_F(GamePromises, AHarvestCountsWhatThePlayerPutsInTheDeliveryChestOnce)
{
    auto& pc = cdata.player();
    auto& q = quest_data[0];
    q.client_index = 60;
    q.type = harvest;
    q.progress = 1;
    q.deadline_days = -1;
    q.target_value = 15000;
    game_data.number_of_existing_quests = 1;
    game_data.executing_immediate_quest_type = harvest;
    game_data.executing_immediate_quest = 0;
    game_data.immediate_quest_status = 1;
    game_data.left_minutes_of_executing_quest = 100;
    rq = 0;

    quest_enter_map();
    EXPECT_NE(message_history().find("open the delivery chest"), std::string::npos);
    quest_set_data(nullptr, quest_text_mode::journal);
    EXPECT_NE(buff(0).find("100 minutes left"), std::string::npos) << buff(0);

    flt();
    const auto crop = itemcreate_map_inv(isetcrop(0), pc.position.x, pc.position.y, 0).unwrap();
    crop->own_state = 4;
    const int weight = crop->weight;
    in = 1;
    ASSERT_EQ(pick_up_item(g_inv.pc(), crop, nullptr, true).first, -1) << "the harvest begins";
    pc.activity.turns = 0;
    activity_others(pc, pc.activity.item);
    ASSERT_EQ(pc.activity.type, 0);
    ASSERT_EQ(crops_in(g_inv.pc()).size(), 1u) << "harvested";

    // Dropped and picked up again: carried, not harvested anew.
    {
        ScriptedInput input;
        input.idle(2).press(Key::key_a).idle(2).press(Key::escape).idle(2);
        invctrl(0) = static_cast<int>(InventoryOperation::drop);
        ctrl_inventory(nullptr);
    }
    const auto dropped = crops_in(g_inv.ground());
    ASSERT_EQ(dropped.size(), 1u) << "dropped";
    in = 1;
    EXPECT_EQ(pick_up_item(g_inv.pc(), dropped[0], nullptr, true).first, 1);
    EXPECT_EQ(pc.activity.type, 0);
    ASSERT_EQ(crops_in(g_inv.pc()).size(), 1u);

    // Opened, the chest takes it and counts its weight.
    flt();
    const auto chest = itemcreate_map_inv(delivery_chest, pc.position.x, pc.position.y, 0).unwrap();
    chest->own_state = 1;
    ScriptedInput input;
    input.idle(2).press(Key::key_a).idle(2).press(Key::escape).idle(2);
    do_open_command(chest, false);
    EXPECT_EQ(q.current_value, weight);
}

// A step into a neutral character talks to it; a second step into it from
// the same cell is a player trying to pass, who is told that Shift trades
// places; and a step with Shift held does.
TEST_F(GamePromises, ANeutralCharacterInTheWayCanBePassedAndTheGameSaysHow)
{
    auto& pc = cdata.player();
    auto& her = npc(60, 6, 5);
    her.relationship = her.original_relationship = 0;
    const auto step_east = [&] {
        pc.next_position = {6, 5};
        return do_movement_command();
    };
    {
        ScriptedInput input;
        for (int i = 0; i < 4; ++i)
            input.idle(2).press(Key::escape);
        input.idle(2);
        step_east();
        EXPECT_EQ(message_history().find("Hold Shift"), std::string::npos) << "a first step only talks";
        step_east();
        EXPECT_NE(message_history().find("Hold Shift"), std::string::npos);
    }
    ScriptedInput shift;
    shift.hold({Key::shift}, 2);
    ui::platform().await(0);
    step_east();
    EXPECT_EQ(pc.position, (Position{6, 5}));
    EXPECT_EQ(her.position, (Position{5, 5}));
}

// One asleep answers no step: the first step into it tells how to pass.
TEST_F(GamePromises, TheFirstStepIntoASleeperInTheWayTellsHowToPass)
{
    auto& pc = cdata.player();
    auto& sleeper = npc(61, 5, 6);
    sleeper.relationship = sleeper.original_relationship = 0;
    sleeper.sleep = 50;
    pc.next_position = sleeper.position;
    ScriptedInput input;
    for (int i = 0; i < 4; ++i)
        input.idle(2).press(Key::escape);
    input.idle(2);
    do_movement_command();
    EXPECT_NE(message_history().find("Hold Shift"), std::string::npos) << message_history();
}

// A job given days fails when they run out, and says so, not only that it
// failed.
TEST_F(GamePromises, AJobWhoseDaysRunOutSaysWhyItFailed)
{
    auto& q = quest_data[0];
    q.client_index = 60;
    q.type = QuestType::supply;
    q.progress = 1;
    q.deadline_days = 1;
    qname(0) = "Oswin";
    game_data.number_of_existing_quests = 1;
    quest_check_all_for_failed();
    EXPECT_EQ(q.type, 0) << "failed";
    const auto log = message_history();
    const auto why = log.find("The days Oswin gave you for the task have run out.");
    ASSERT_NE(why, std::string::npos) << log;
    EXPECT_LT(why, log.find("You have failed the task you took from Oswin."));
}

// The client of an escort joins the party at once, placed beside a player
// the quest board has just moved to it, before any view of that place: the
// party hears who joined, not that "something" did.
TEST_F(GamePromises, AnAllyWhoJoinsIsNamed)
{
    auto* made = chara_create(56, quarn_test::townswoman, -3, 0);
    ASSERT_NE(made, nullptr);
    auto* joined = new_ally_joins(*made);
    ASSERT_NE(joined, nullptr);
    const auto log = message_history();
    EXPECT_NE(log.find("ownswoman joins your party"), std::string::npos) << log;
    EXPECT_EQ(log.find("omething joins"), std::string::npos) << log;
}
