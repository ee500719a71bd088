/*
 * Checks the English and Japanese wording that the look and status texts give for set-up game
 * state. The fixture fills the global tables the texts read from: item kinds, their names, the
 * ground inventory, the map cells and the language flags. Each test then puts a few values into
 * those globals, calls one text function and compares the string. Because this state is global,
 * the fixture empties the inventories, map and item tables again after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/quarn_vector.hpp"
#include "game/state/variables.hpp"
#include "i18n/store_fixture.hpp"
#include "text/look_texts.hpp"

using namespace quarn;

namespace
{

// English texts of the core mod; items named by their kind number.
class LookTextsTest : public quarn::testing::StoreTest
{
protected:
    // The base fixture goes first because the core mod's folder must be registered with the text
    // store before init loads from it.
    void SetUp() override
    {
        StoreTest::SetUp();
        add_mod_folder(core_mod_folder());
        i18n::s.init();
        en = 1;
        jp = 0;
        for (auto& inv : g_inv.all())
            inv.clear();
        map_data.clear();
        map_data.width = 10;
        map_data.height = 10;
        cell_data.init(10, 10);
        // The item kinds the tests lay down, each named after its number.
        maxitemid = 100;
        // These tables are indexed by kind number, so 100 entries cover kinds 0 to 99 and match
        // maxitemid.
        for (auto* table : {&ioriginalnameref, &ioriginalnameref2, &iknownnameref, &ialphanameref})
            allocate_and_clear_vector(*table, 100);
        for (const int id : {30, 31, 32, 33, 34, 40})
        {
            ItemData k;
            k.id = data::InstanceId{"test.kind" + std::to_string(id)};
            k.legacy_id = id;
            k.category = 57000;
            the_item_db.storage.insert_or_assign(k.id, k);
            the_item_db.legacy_id_table.insert_or_assign(id, k.id);
            // Original and known name are equal, so the expected texts hold whichever of the two
            // is read.
            ioriginalnameref(id) = iknownnameref(id) = "kind" + std::to_string(id);
        }
    }

    void TearDown() override
    {
        the_item_db.storage.clear();
        the_item_db.legacy_id_table.clear();
        for (auto* table : {&ioriginalnameref, &ioriginalnameref2, &iknownnameref, &ialphanameref})
            *table = {};
        maxitemid = 0;
        for (auto& inv : g_inv.all())
            inv.clear();
        cell_data.init(0, 0);
        map_data.clear();
        StoreTest::TearDown();
    }

    // A ground item of `kind` in `slot`, owned as `own_state` says.
    static void ground_item(std::size_t slot, int kind, int own_state)
    {
        auto item = Inventory::create(InventorySlot{&g_inv.ground(), slot});
        item->id = ItemId{kind};
        item->own_state = own_state;
        item->set_number(1);
    }
};

TEST_F(LookTextsTest, DangerGradeComparesLevels)
{
    struct Case
    {
        int attacker, target, grade;
    };
    // The pairs sit on both sides of the steps. For attacker level 10, a target above 200 (20
    // times) gives 10 and exactly 200 still gives 9; 51, 31, 21 and 16 each lie one above 5, 3, 2
    // and 1.5 times the level.
    for (const auto& c : {Case{10, 201, 10}, Case{10, 200, 9}, Case{10, 11, 4}, Case{10, 10, 3}, Case{10, 7, 3},
                          Case{10, 6, 2}, Case{10, 4, 1}, Case{10, 3, 0}, Case{1, 1, 3}, Case{1, 0, 0},
                          Case{10, 51, 8}, Case{10, 31, 7}, Case{10, 21, 6}, Case{10, 16, 5}})
        EXPECT_EQ(target_danger_grade(c.attacker, c.target), c.grade) << c.attacker << " vs " << c.target;
}

TEST_F(LookTextsTest, ItemsOnACellAreJoinedAndTheFirstOwnerPicksTheText)
{
    EXPECT_EQ(txtitemoncell(1, 1), "");

    ground_item(0, 30, 0);
    cell_data.at(1, 1).shown_items = 1;
    EXPECT_EQ(txtitemoncell(1, 1), "You see a kind30 here.");

    ground_item(1, 31, 0);
    ground_item(2, 32, 0);
    // The word packs 15-bit fields, each holding a ground slot plus one, so 0 means no item. Here
    // 1, 2 and 3 name slots 0, 1 and 2, listed from the lowest field up.
    cell_data.at(1, 1).shown_items = 1 | (2ull << 15) | (3ull << 30);
    EXPECT_EQ(txtitemoncell(1, 1), "You see a kind30 and a kind31 and a kind32 here.");

    // A building's item first: the building's text, though the rest are
    // the player's.
    ground_item(3, 33, 3);
    // Slot 3 (own_state 3) is in the lowest field and slot 0 (own_state 0) in the next, so the
    // order in the word picks the text, not the slot order.
    cell_data.at(1, 1).shown_items = 4 | (1ull << 15);
    EXPECT_EQ(txtitemoncell(1, 1), "a kind33 and a kind30 is placed here.");

    // Someone else's, or a tree or crop that is not carried off: it stands
    // there, and may well be no one's (a wild oak).
    ground_item(4, 34, 1);
    cell_data.at(1, 1).shown_items = 5;
    EXPECT_EQ(txtitemoncell(1, 1), "There is a kind34 here.");

    // More stacks than the word holds: the exact count.
    for (std::size_t i = 0; i < 6; ++i)
    {
        auto item = Inventory::create(InventorySlot{&g_inv.ground(), 10 + i});
        item->id = ItemId{40};
        // The position matters here: the cell word names no slot, so the six can only be found by
        // where they lie.
        item->pos = {2, 2};
        item->set_number(1);
    }
    // Bit 60 lies just above the four 15-bit fields (bits 0 to 59) and marks the overflow.
    cell_data.at(2, 2).shown_items = 1ull << 60;
    EXPECT_EQ(txtitemoncell(2, 2), "There are 6 piles of items here.");
}

TEST_F(LookTextsTest, LocationOfTheWorldMap)
{
    bddata(0, 2, 1) = 3;
    EXPECT_EQ(txtbuilding(2, 1), "You see a windmill.");
    EXPECT_EQ(txtbuilding(4, 1), "");
}

TEST_F(LookTextsTest, BonusLinesInFixedWording)
{
    // The calls below append to buff(0), so it must start empty for the line count to hold.
    buff(0) = "";
    // For 50 and 51 the value is also shown as a class: 120 gives class 2, while -30 gives class
    // 0, not a negative one.
    cnvbonus(50, 120);
    cnvbonus(51, -30);
    cnvbonus(10, 0);
    cnvbonus(10, 7);
    cnvbonus(11, -4);
    const auto& text = buff(0);
    EXPECT_NE(text.find("耐性に <green>クラス2<col>(120) のボーナス\n"), std::string::npos) << text;
    EXPECT_NE(text.find("耐性に <red>クラス0<col>(-30) のマイナス修正\n"), std::string::npos) << text;
    EXPECT_NE(text.find("に <green>+7<col> のボーナス\n"), std::string::npos) << text;
    EXPECT_NE(text.find("に <red>-4<col> のマイナス修正\n"), std::string::npos) << text;
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // leading indent of two full-width spaces.
    EXPECT_EQ(text.rfind("\u3000\u3000", 0), 0u);
    int lines = 0;
    for (const char ch : text)
        lines += ch == '\n';
    // Five calls give four lines, since a bonus of 0 writes nothing.
    EXPECT_EQ(lines, 4);
}

TEST_F(LookTextsTest, ArmorClassAndSkillChangeTexts)
{
    Character c;
    EXPECT_EQ(get_armor_class_name(c), "(Light)");
    // A skill's own text wins over the default one.
    i18n::s.load_from_string("QUARN.i18n.add { skill = { _150 = { increase = 'Sharper!' } } }", "core");
    Character player;
    player.index = 0;
    EXPECT_EQ(txtskillchange(player, 150, true), "Sharper!");
    // Only the increase text was loaded for skill 150, so a decrease must fall back to the default
    // wording.
    const auto fallback = txtskillchange(player, 150, false);
    EXPECT_NE(fallback, "Sharper!");
    EXPECT_FALSE(fallback.empty());
}

} // namespace
