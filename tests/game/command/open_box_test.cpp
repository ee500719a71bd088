/*
 * Checks what comes out of an opened box, first through fill_box on the ground and finally through
 * the open command on a stack the player carries. The fixture registers item kinds and fills the
 * global category sets that the goods are drawn from. Its helper empties the ground, fills a box
 * and returns the kinds found there, so a test can compare two openings as plain lists. The seed
 * of a box sits in its param3, set by hand before the opening.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "game/command/map_commands.hpp"
#include "game/item/item_fixture.hpp"
#include "game/state/variables.hpp"
#include "game/turn/turn_fixture.hpp"
#include "ui/scripted_input.hpp"

using namespace quarn;

namespace
{

// A kind of every category a box may hold, the player at (4, 4).
class OpenBoxTest : public quarn::testing::ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // Chests hold weapons, armour and books; capsules only what is worn.
        fsetchest.vector() = {10000, 24000, 14000, 54000};
        fsetwear.vector() = {10000, 14000};
        int next = 100;
        for (int category : {10000, 24000, 14000, 54000})
            add(kind(next++, category));
        add(kind(54, 68000));
        add(kind(150, 77000, 77001));
        add(kind(622, 77000));
        add(kind(559, 52000));
        cdata.player().position = {4, 4};
    }

    void TearDown() override
    {
        // The category sets are globals and outlive the fixture, so they are emptied here for the
        // tests that follow.
        fsetchest = {};
        fsetwear = {};
        ItemTest::TearDown();
    }

    // Returns the kind ids of the goods in slot order. The box is told from its goods by kind id
    // alone, so a good of the box's own kind would not be listed.
    std::vector<int> goods_of(const ItemRef& box, int count)
    {
        // Goods of an earlier call would otherwise be listed again together with the new ones.
        for (const auto& item : g_inv.ground())
        {
            if (item->number > 0 && item->id != box->id)
                item->remove();
        }
        fill_box(box, count);
        std::vector<int> kinds;
        for (const auto& item : g_inv.ground())
        {
            if (item->number > 0 && item->id != box->id)
            {
                EXPECT_EQ(item->pos, (Position{4, 4}));
                kinds.push_back(static_cast<int>(item->id));
            }
        }
        return kinds;
    }
};

} // namespace

TEST_F(OpenBoxTest, ABoxGivesTheSameGoodsEveryTimeItIsOpened)
{
    add(kind(240, 72000));
    auto box = put(g_inv.ground(), 240, 1);
    box->param1 = 8;
    box->param3 = 1234;
    const auto first = goods_of(box, 5);
    // Puts the general generator in another state than at the first opening, so equal lists can
    // only come from the box's own seed.
    randomize(99);
    const auto again = goods_of(box, 5);
    // Coins and gems of one kind stack, so five goods may take fewer slots.
    EXPECT_GE(first.size(), 2u);
    EXPECT_EQ(first, again);

    box->param3 = 4321;
    EXPECT_NE(goods_of(box, 5), first) << "another seed, other goods";
}

TEST_F(OpenBoxTest, ASilverCapsuleHoldsOneGreatWearable)
{
    add(kind(415, 72000));
    const auto& wear = fsetwear.vector();
    for (int seed = 0; seed < 10; ++seed)
    {
        auto capsule = put(g_inv.ground(), 415, 1);
        capsule->param1 = 10;
        capsule->param3 = seed;
        const auto goods = goods_of(capsule, 1);
        ASSERT_EQ(goods.size(), 1u);
        for (const auto& item : g_inv.ground())
        {
            // One capsule in thirty holds the special potion instead.
            if (item->number > 0 && static_cast<int>(item->id) == goods[0] && goods[0] != 559)
            {
                EXPECT_GE(item->quality, Quality::great);
                const auto* record = the_item_db[goods[0]];
                ASSERT_NE(record, nullptr);
                EXPECT_NE(std::find(wear.begin(), wear.end(), record->category), wear.end());
            }
        }
        // goods_of spares items of the capsule's kind, so a capsule left here would still lie on
        // the ground in the next round.
        capsule->remove();
    }
}

TEST_F(OpenBoxTest, OpeningOneBoxOfAStackLeavesTheOthersClosed)
{
    add(kind(240, 72000));
    auto boxes = put(g_inv.pc(), 240, 3);
    boxes->param1 = 8;
    boxes->param3 = 1234;
    // The box's goods are shown under a "more" prompt.
    ScriptedInput input;
    quarn::testing::answer_more_prompt(input);
    EXPECT_EQ(do_open_command(boxes, false), TurnResult::turn_end);
    EXPECT_TRUE(input.finished());
    // An opened box is known by its param1 of 0. Numbers are added up rather than slots, since the
    // two closed boxes may share one stack.
    int opened = 0;
    int closed = 0;
    for (const auto& item : g_inv.pc())
    {
        if (item->number <= 0 || static_cast<int>(item->id) != 240)
            continue;
        (item->param1 == 0 ? opened : closed) += item->number;
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 2);
}
