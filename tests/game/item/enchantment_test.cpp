/*
 * Tests how enchantments are added to items, merged, removed, generated and described. An item
 * holds a fixed list of id and power pairs, and the tests follow the rule that used entries stay
 * in descending id order with the free ones behind them, along with the effect on the item's
 * value. Generation takes its inputs from the globals fixlv, objlv, reftype and reftypeminor, and
 * trials and descriptions report through rtval and s, so these must be set up before the calls.
 * The level-mark and description tests run without the fixture and, with no locale loaded,
 * recognise texts by their missing-text markers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/random.hpp"
#include "game/game_state_fixture.hpp"
#include "game/item/enchantment.hpp"
#include "game/state/variables.hpp"

using namespace quarn;

namespace
{

// Prepares the enchantment table, three item kinds and the global arrays on top of the base game
// state. The base SetUp runs first because the rest builds on that state.
class EnchantmentTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        enchantment_init();
        initialize_ego_data();
        define_item_kind(1, 10000);  // a weapon
        define_item_kind(2, 25000);  // ammunition
        define_item_kind(3, 32000);  // armour
        allocate_and_clear_vector(rtval, 10);
        allocate_and_clear_vector(trait, 500);
    }

    // Creates a single piece in the player's inventory. The value is set explicitly so that the
    // price checks start from a known number.
    ItemRef make(int kind, int value = 1000)
    {
        auto item = put(g_inv.pc(), kind, 1);
        item->value = value;
        return item;
    }

    // Includes the free slots, which show up as id 0, so that gaps in the list stay visible.
    static std::vector<int> ids(const ItemRef& item)
    {
        std::vector<int> out;
        for (const auto& e : item->enchantments)
        {
            out.push_back(e.id);
        }
        return out;
    }

    // Looks for the first 0, then wants descending ids before it and nothing but 0 after it. The
    // list 56, 23, 0, 0 passes, while 56, 0, 23 fails because of the gap.
    static bool sorted_with_free_slots_last(const ItemRef& item)
    {
        const auto v = ids(item);
        const auto first_free = std::find(v.begin(), v.end(), 0);
        return std::is_sorted(v.begin(), first_free, std::greater<>{})
            && std::all_of(first_free, v.end(), [](int id) { return id == 0; });
    }
};

TEST_F(EnchantmentTest, AddRemoveAndFindKeepTheListSortedWithFreeSlotsLast)
{
    auto item = make(1);
    // The ids are added out of order, so that an insertion has to move existing entries: 70050
    // arrives second but must end up in slot 0.
    for (const int id : {23, 70050, 56, 10012, 30160})
    {
        ASSERT_TRUE(enchantment_add(item, id, 100, 0, true));
        EXPECT_TRUE(sorted_with_free_slots_last(item));
    }
    EXPECT_EQ(ids(item)[0], 70050);
    EXPECT_EQ(enchantment_find(item, 56), 100);

    // Taking away the whole power frees the slot. The id lies between 30160 and 56, so the entries
    // behind it have to close the gap.
    enchantment_remove(item, 10012, 100);
    EXPECT_TRUE(sorted_with_free_slots_last(item));
    EXPECT_EQ(enchantment_find(item, 10012), std::nullopt);
    EXPECT_EQ(enchantment_find(item, 23), 100);

    // A partial removal keeps the slot.
    enchantment_remove(item, 23, 40);
    EXPECT_EQ(enchantment_find(item, 23), 60);

    enchantment_sort(item);
    EXPECT_TRUE(sorted_with_free_slots_last(item));
}

TEST_F(EnchantmentTest, ASixteenthEnchantmentIsRefusedButPowerStillGrows)
{
    auto item = make(1);
    // Fills all 15 slots with the ids 30150 to 30164, so another id finds no room.
    for (int k = 0; k < 15; ++k)
    {
        ASSERT_TRUE(enchantment_add(item, 30150 + k, 100, 0, true));
    }
    const int value = item->value;
    EXPECT_FALSE(enchantment_add(item, 30170, 100, 0, true));
    EXPECT_EQ(enchantment_find(item, 30170), std::nullopt);
    // A refused enchantment must not raise the price either.
    EXPECT_EQ(item->value, value);

    // An id already on the item needs no new slot, so a full list does not stop it. Half of the
    // new power is added: 100 + 50 = 150.
    EXPECT_TRUE(enchantment_add(item, 30150, 100));
    EXPECT_EQ(enchantment_find(item, 30150), 150);
}

TEST_F(EnchantmentTest, AddingToAnExistingIdHalvesThePowerUnlessFullPower)
{
    auto item = make(1);
    ASSERT_TRUE(enchantment_add(item, 25, 100));
    ASSERT_TRUE(enchantment_add(item, 25, 100));
    // The first addition stores 100 in full and the second adds half, giving 150. The fifth
    // argument, full power, turns the halving off, so the third adds 100 and makes 250.
    EXPECT_EQ(enchantment_find(item, 25), 150);
    ASSERT_TRUE(enchantment_add(item, 25, 100, 0, true));
    EXPECT_EQ(enchantment_find(item, 25), 250);
}

TEST_F(EnchantmentTest, ATrialChangesNothingAndReportsWhatItWouldStore)
{
    auto item = make(1);
    ASSERT_TRUE(enchantment_add(item, 25, 100));
    // The sixth argument asks for a trial. The id and the power that would be added, 100 / 2 = 50,
    // go to rtval, and the stored power stays 100.
    EXPECT_TRUE(enchantment_add(item, 25, 100, 0, false, true));
    EXPECT_EQ(rtval(0), 25);
    EXPECT_EQ(rtval(1), 50);
    EXPECT_EQ(enchantment_find(item, 25), 100);
}

TEST_F(EnchantmentTest, ValueFollowsTheRowFactor)
{
    auto item = make(1, 1000);
    ASSERT_TRUE(enchantment_add(item, 22, 100)); // factor 150
    // The factor is a percentage: 1000 x 150 / 100 = 1500. An item worth 0 stays at 0.
    EXPECT_EQ(item->value, 1500);

    auto worthless = make(1, 0);
    ASSERT_TRUE(enchantment_add(worthless, 22, 100));
    EXPECT_EQ(worthless->value, 0);
}

TEST_F(EnchantmentTest, RemovingChangesTheValueOnlyWhenSomethingWasRemoved)
{
    auto item = make(1, 1500);
    enchantment_remove(item, 22, 100);
    EXPECT_EQ(item->value, 1500); // not present: nothing taken back

    ASSERT_TRUE(enchantment_add(item, 22, 100)); // x 150 %
    // Adding gives 1500 x 150 / 100 = 2250, and removing divides the factor out again, 2250 x 100
    // / 150 = 1500.
    EXPECT_EQ(item->value, 2250);
    enchantment_remove(item, 22, 100);
    EXPECT_EQ(item->value, 1500);

    // A row without a table entry (factor 0) never divides.
    ASSERT_TRUE(enchantment_add(item, 150001, 10, 0, true, false, true));
    enchantment_remove(item, 150001, 10);
    EXPECT_EQ(item->value, 1500);
    EXPECT_EQ(enchantment_find(item, 150001), std::nullopt);
}

TEST_F(EnchantmentTest, AmmunitionRulesAndTheGenericAmmunitionKind)
{
    auto ammo = make(2);
    // Rows whose first filter admits anything need full power here.
    EXPECT_FALSE(enchantment_add(ammo, 25, 100));
    EXPECT_TRUE(enchantment_add(ammo, 25, 100, 0, true));

    // A seed whose draws (rnd(6), then rnd(a + 1)) give kind 0.
    std::int64_t seed = 0;
    // Repeats the two draws in the order the ammunition code makes them, until the second gives 0.
    for (;; ++seed)
    {
        randomize(seed);
        const int a = rnd(6);
        if (rnd(a + 1) == 0)
        {
            break;
        }
    }
    // The search has used up the draws, so the same seed is set again for the real call.
    randomize(seed);
    // Id 9 stands for ammunition of a random kind and is stored as 90000 plus the kind drawn, here
    // 0. The stored power is not the 250 passed in but 65 x 1000 + 65 = 65065.
    ASSERT_TRUE(enchantment_add(ammo, 9, 250));
    EXPECT_EQ(enchantment_find(ammo, 90000), 65065);

    // The same kind twice is refused.
    EXPECT_FALSE(enchantment_add(ammo, 90000, 250));
    EXPECT_EQ(enchantment_find(ammo, 90000), 65065);
}

TEST_F(EnchantmentTest, NegativeChanceDoublesAndTurnsThePower)
{
    auto item = make(1);
    // A chance of 100 makes the negative outcome certain, so 40 is doubled and negated to -80. The
    // generic id 1 is replaced by one from 10010 to 10019.
    ASSERT_TRUE(enchantment_add(item, 1, 40, 100));
    const auto& e = item->enchantments[0];
    EXPECT_GE(e.id, 10010);
    EXPECT_LE(e.id, 10019);
    EXPECT_EQ(e.power, -80);
}

TEST_F(EnchantmentTest, FiltersRefuseRowsForOtherCategories)
{
    auto armour = make(3);
    EXPECT_FALSE(enchantment_add(armour, 39, 100)); // weapons only
    // The last argument overrides the category filter. It does not help an item of an undefined
    // kind, which has no category to work with.
    EXPECT_TRUE(enchantment_add(armour, 39, 100, 0, false, false, true));
    // An item of an unknown kind is refused.
    auto unknown = make(99);
    EXPECT_FALSE(enchantment_add(unknown, 25, 100, 0, true, false, true));
}

TEST_F(EnchantmentTest, GeneratedRowsKeepToTheirLevelSign)
{
    // Generation reads the item category from this global, here the weapons of kind 1.
    reftype = 10000;
    randomize(7);
    for (int k = 0; k < 300; ++k)
    {
        // Level -1 must yield negative rows and level 0 must not. Rows 49 and 60 stay out even at
        // level 99.
        const int negative = enchantment_generate(-1);
        EXPECT_TRUE(negative == 21 || negative == 45 || negative == 46 || negative == 47)
            << negative;
        const int row = enchantment_generate(0);
        EXPECT_TRUE(row == 3 || row == 6 || row == 56 || row == 59) << row;
        const int deep = enchantment_generate(99);
        EXPECT_NE(deep, 49);
        EXPECT_NE(deep, 60);
    }
}

TEST_F(EnchantmentTest, RandomPowerAndLevelRanges)
{
    randomize(3);
    for (int k = 0; k < 500; ++k)
    {
        const int p = enchantment_gen_p(100);
        EXPECT_GE(p, 1);
        EXPECT_LE(p, 500);
        const int level = enchantment_gen_level(9);
        EXPECT_GE(level, 0);
        EXPECT_LE(level, 4);
    }
}

TEST_F(EnchantmentTest, GreatAndBetterItemsGetEnchantmentsAndTheirNameSource)
{
    randomize(11);
    for (int k = 0; k < 60; ++k)
    {
        g_inv.pc().clear();
        for (const int quality : {3, 4, 5})
        {
            auto item = make(1, 100);
            // add_enchantments takes the quality, level and category from these globals rather
            // than from the item, so they are set before each call.
            fixlv = quality;
            objlv = 30;
            reftype = 10000;
            reftypeminor = 0;
            add_enchantments(item);
            EXPECT_TRUE(sorted_with_free_slots_last(item));
            // From quality 4 the subname lies in 40000 to 69999 and identification gets a minimum
            // difficulty of 50. Quality 3 may leave the subname at 0 or use one of the two lower
            // ranges.
            if (quality >= 4)
            {
                EXPECT_GE(item->subname, 40000);
                EXPECT_LT(item->subname, 70000);
                EXPECT_GE(item->identify_difficulty, 50);
            }
            else if (item->subname != 0)
            {
                EXPECT_TRUE(
                    (item->subname >= 10000 && item->subname <= 10010)
                    || (item->subname >= 20000 && item->subname < 20010));
            }
            if (!item->has_flag(ItemFlag::is_alive))
            {
                // Starting from 100, the price at least triples; living items are exempt.
                EXPECT_GE(item->value, 300);
            }
        }
    }
}

TEST_F(EnchantmentTest, LowQualityItemsGetNothingButAmmunitionLosesItsSlot)
{
    auto ammo = make(2, 100);
    fixlv = 2;
    reftype = 25000;
    add_enchantments(ammo);
    // Quality 2 adds no enchantment and leaves the price alone, but ammunition still has its count
    // set to -1.
    EXPECT_EQ(ammo->count, -1);
    EXPECT_EQ(ammo->enchantments[0].id, 0);
    EXPECT_EQ(ammo->value, 100);
}

TEST_F(EnchantmentTest, FindOnACharacterTakesTheStrongestEquippedItem)
{
    auto& chara = cdata[1];
    auto a = make(1);
    auto b = make(3);
    ASSERT_TRUE(enchantment_add(a, 22, 80));
    ASSERT_TRUE(enchantment_add(b, 22, 120));
    // Carrying the items is not enough: nothing is found until they sit in equipment slots.
    EXPECT_EQ(enchantment_find(chara, 22), std::nullopt);
    chara.equipment_slots[0].equipment = a;
    chara.equipment_slots[3].equipment = b;
    // The strongest item wins and powers are not added up, so 80 and 120 give 120, not 200.
    EXPECT_EQ(enchantment_find(chara, 22), 120);
    EXPECT_EQ(enchantment_find(chara, 23), std::nullopt);
}

TEST(EnchantmentLevelMarks, CountMarksAndThePlus)
{
    // Without the locale the mark is the missing-text marker; count it.
    const std::string mark = enchantment_print_level(0);
    const auto count = [&](const std::string& s) {
        std::size_t n = 0;
        // Continues behind each match, so that overlapping parts are not counted twice.
        for (std::size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + mark.size()))
        {
            ++n;
        }
        return n;
    };
    // The number of marks is the absolute level plus one, so 3 and -3 both give four. It stops at
    // five, and level 7 gets a plus behind them instead.
    EXPECT_EQ(count(enchantment_print_level(3)), 4u);
    EXPECT_EQ(count(enchantment_print_level(-3)), 4u);
    EXPECT_EQ(count(enchantment_print_level(4)), 5u);
    EXPECT_EQ(enchantment_print_level(4).back(), mark.back());
    EXPECT_EQ(enchantment_print_level(7), enchantment_print_level(4) + "+");
    EXPECT_EQ(enchantment_level_string(0), " [" + mark + "]");
}

} // namespace

namespace
{

// Without a loaded locale every text is the missing-text marker of its key,
// which shows which text a description chose.
bool uses(const std::string& text, const std::string& key)
{
    return text.find(key) != std::string::npos;
}

TEST(EnchantmentDescription, ChoosesTextsMarksAndDisplayKinds)
{
    // There is no fixture here, so the array that receives the display kinds must be allocated
    // first.
    allocate_and_clear_vector(rtval, 10);
    const std::string mark = enchantment_print_level(0);
    const auto marks = " [" + mark + mark + mark + "]";

    // The sign of the power selects between the increasing and the decreasing text and changes the
    // display kind from 3 to 9.
    get_enchantment_description(20050, -1, ItemCategory{10000});
    EXPECT_TRUE(uses(s(0), "resistance.increases"));
    EXPECT_EQ(rtval(0), 3);
    get_enchantment_description(20050, -2, ItemCategory{10000});
    EXPECT_TRUE(uses(s(0), "resistance.decreases"));
    EXPECT_EQ(rtval(0), 9);

    get_enchantment_description(10012, 120, ItemCategory{10000});
    EXPECT_TRUE(uses(s(0), "attribute.other.increases"));
    EXPECT_FALSE(uses(s(0), " ["));
    // The same enchantment reads differently by category: 57000 selects the food text and appends
    // the level, three marks for power 120.
    get_enchantment_description(10012, 120, ItemCategory{57000});
    EXPECT_TRUE(uses(s(0), "attribute.in_food.increases"));
    EXPECT_TRUE(s(0).ends_with(marks));

    // With the last argument set, some rows produce no text at all, while row 29 reports a number:
    // power 350 gives 3.
    get_enchantment_description(30160, 100, ItemCategory{10000}, true);
    EXPECT_EQ(s(0), "");
    get_enchantment_description(29, 350, ItemCategory{10000}, true);
    EXPECT_EQ(rtval(1), 3);
    EXPECT_FALSE(uses(s(0), " ["));

    get_enchantment_description(0, 0, ItemCategory{10000});
    EXPECT_EQ(s(0), "?????");

    enchantment_init();
    // 65 x 1001 = 65065 is the packed power that enchantment_add stores for this kind of
    // ammunition.
    get_enchantment_description(90000, 65 * 1001, ItemCategory{25000});
    EXPECT_TRUE(uses(s(0), "ammo.text"));
    EXPECT_TRUE(uses(s(0), "ammo.max"));
}

} // namespace
