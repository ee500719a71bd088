/*
 * Exercises the map effects: adding, deleting, the turn update, and what an effect does to a
 * character who moves, stands or is attacked on its cell. The mef table holds the effects by slot
 * and each cell holds a link back to its slot, so many checks read both sides to see that they
 * agree. Tests with several cases clear the table between them, and those that need fresh links
 * also rebuild the cells.
 */
#include <set>

#include "../combat/combat_fixture.hpp"
#include "game/map/chip_data.hpp"
#include "game/mef/mef.hpp"
#include "i18n/i18n.hpp"

namespace quarn::testing
{

namespace
{

// The combat's test map, its map effects cleared, outdoors in fine weather.
class MefTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        // Some tests edit chips 37, 40 and 41 in this shared table, so TearDown has to put the
        // saved copy back.
        saved_chips = chip_data.at(0);
        // Nine fields for each of 200 slots; an effect is read as mef(field, slot).
        mef.allocate_and_clear(9, 200);
        map_data.indoors_flag = 2;
        cdata.player().position = {0, 0};
    }

    void TearDown() override
    {
        chip_data.at(0) = saved_chips;
        mef.allocate_and_clear(9, 200);
        CombatTest::TearDown();
    }

    static int slot_at(int x, int y)
    {
        // The link is the slot number plus one, so that 0 can mean no effect. An empty cell
        // therefore comes out as -1 here, and slot 3 is stored as 4.
        return cell_data.at(x, y).mef_plus_one - 1;
    }

    static int used_slots()
    {
        // Counting stops at the first slot of type 0, which gives the right number only while the
        // used slots stay packed at the front. mef_delete keeps them so.
        int n = 0;
        while (n < max_mefs && mef(mef_type, n) != 0)
            ++n;
        return n;
    }

    static int count_type(int type)
    {
        // Looks through the whole table, so the count does not depend on the slots being packed.
        int n = 0;
        for (int i = 0; i < max_mefs; ++i)
            n += mef(mef_type, i) == type;
        return n;
    }

    ChipData::Table saved_chips;
};

} // namespace

TEST_F(MefTest, AFullTableDropsARandomEffectAndItsCellLink)
{
    // i % 20 and i / 20 give each effect a cell of its own, so no add replaces an earlier one and
    // the table really fills up.
    for (int i = 0; i < max_mefs; ++i)
        mef_add(i % 20, i / 20, mef_acid, 19, 50, 10, -1, 0, 0, 0);
    EXPECT_EQ(used_slots(), max_mefs);

    mef_add(19, 19, mef_web, 11, -1, 30, 0, 0, 0, 0);
    const int slot = slot_at(19, 19);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(mef(mef_type, slot), mef_web);
    // One cell gains a link and one must lose it, so the total stays at max_mefs. A link left
    // behind on the dropped effect's cell would make it one more.
    int linked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            linked += cell_data.at(x, y).mef_plus_one != 0;
    EXPECT_EQ(linked, max_mefs) << "the replaced effect's cell still points at it";

    // A cell's own effect is replaced in its slot.
    mef_add(19, 19, mef_mist, 30, 5, 40, 0, 0, 0, 3);
    EXPECT_EQ(slot_at(19, 19), slot);
    // The last argument is packed into the image in steps of 10000: 30 + 10000 * 3 = 30030.
    EXPECT_EQ(mef(mef_image, slot), 30 + 10000 * 3);
    EXPECT_THROW(mef_add(20, 0, mef_acid, 19, 5, 10, 0, 0, 0, 0), std::out_of_range);
}

TEST_F(MefTest, DeletingMovesTheLastSlotIntoTheGap)
{
    // The powers 100 to 109 tell the effects apart. After slot 3 is deleted, the effect with power
    // 109 must sit there, and its cell (9, 2) must link to 3 + 1 = 4.
    for (int i = 0; i < 10; ++i)
        mef_add(i, 2, mef_acid, 19, 50, 100 + i, -1, 0, 0, 0);
    mef_delete(3);
    EXPECT_EQ(used_slots(), 9);
    EXPECT_EQ(mef(mef_power, 3), 109);
    EXPECT_EQ(cell_data.at(9, 2).mef_plus_one, 4);
    EXPECT_EQ(cell_data.at(3, 2).mef_plus_one, 0);
    EXPECT_EQ(mef(mef_type, 9), 0);

    // The last slot itself leaves no gap.
    mef_delete(8);
    EXPECT_EQ(used_slots(), 8);
    EXPECT_EQ(cell_data.at(8, 2).mef_plus_one, 0);
}

TEST_F(MefTest, ABombCountsDownAndGoesOffWhereItLay)
{
    mef_add(4, 6, mef_bomb, 632, 10, 100, 0, 0, 0, 0);
    // The update tells the count before lowering it, so ten updates say 10 down to 1. The check
    // ahead of each update shows that the event is not queued before the last one.
    for (int turn = 10; turn >= 1; --turn)
    {
        messages.clear();
        ASSERT_FALSE(event_find(DeferredEventId::bomb)) << turn;
        mef_update();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.at(0), i18n::s.get("core.mef.bomb_counter", turn));
    }
    EXPECT_EQ(used_slots(), 0);
    EXPECT_EQ(cell_data.at(4, 6).mef_plus_one, 0);
    ASSERT_TRUE(event_find(DeferredEventId::bomb));
    // The queued bomb names the cell it lay on (the event tests play the
    // blast itself).
    static Position blast;
    // The callback captures nothing and reaches the result through a static variable, which keeps
    // its value between runs and so is reset first. (-1, -1) is no cell of the map, so an event
    // that never ran would show.
    blast = {-1, -1};
    event_start_proc([](int id, int x, int y) {
        if (id == DeferredEventId::bomb)
            blast = {x, y};
    });
    EXPECT_EQ(blast, (Position{4, 6}));
}

TEST_F(MefTest, RainPutsOutEveryOutdoorFireAtOnce)
{
    struct Case
    {
        const char* where;
        int indoors_flag;
        int weather;
        int fires_left;
    };
    const Case cases[] = {
        {"outdoors in rain", 2, 3, 0},
        {"outdoors in hard rain", 2, 4, 0},
        {"indoors in rain", 1, 3, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        mef.allocate_and_clear(9, 200);
        cell_data.init(20, 20);
        map_data.indoors_flag = c.indoors_flag;
        game_data.weather = c.weather;
        // Twelve fires in neighbouring slots test the update's walk over the table. Deleting one
        // moves the last slot into the gap, so a forward walk that simply stepped on would miss
        // the moved fire and leave some burning.
        for (int i = 0; i < 12; ++i)
            mef_add(i, 3, mef_fire, 24, 100, 50, -1, 0, 0, 0);
        mef_update();
        EXPECT_EQ(count_type(mef_fire), c.fires_left);
    }
}

TEST_F(MefTest, FireSpreadsOutdoorsButNotIndoorsNorOntoWater)
{
    constexpr int water_chip = 40;
    chip_data.at(0)[water_chip].kind = 3;
    // A duration of -1 makes the fire last, so the count after 400 updates shows the spreading and
    // not the burning out.
    mef_add(2, 2, mef_fire, 24, -1, 50, -1, 0, 0, 0);
    for (int turn = 0; turn < 400; ++turn)
        mef_update();
    EXPECT_GT(count_type(mef_fire), 5) << "an outdoor fire spreads";

    // Water takes no fire, whether placed or spread.
    mef.allocate_and_clear(9, 200);
    cell_data.init(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            cell_data.at(x, y).chip = water_chip;
    mef_add(2, 2, mef_fire, 24, -1, 50, -1, 0, 0, 0);
    EXPECT_EQ(used_slots(), 0);
    // The single dry cell lets a fire exist in the middle of the water. The count below leaves
    // that cell out, so anything it finds has spread onto water.
    cell_data.at(10, 10).chip = 0;
    mef_add(10, 10, mef_fire, 24, -1, 50, -1, 0, 0, 0);
    for (int turn = 0; turn < 400; ++turn)
        mef_update();
    int burning_water = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            burning_water += (x != 10 || y != 10) && cell_data.at(x, y).mef_plus_one != 0;
    EXPECT_EQ(burning_water, 0);

    // Indoors a lasting fire stays where it is.
    map_data.indoors_flag = 1;
    mef.allocate_and_clear(9, 200);
    cell_data.init(20, 20);
    mef_add(10, 10, mef_fire, 24, -1, 50, -1, 0, 0, 0);
    for (int turn = 0; turn < 400; ++turn)
        mef_update();
    EXPECT_EQ(count_type(mef_fire), 1);
}

TEST_F(MefTest, FireAmongWallsBurnsThemOpenAndEnds)
{
    constexpr int wall_chip = 41;
    chip_data.at(0)[wall_chip].effect = 4;
    // Chip 37, what a burnt wall becomes, blocks too: the restarts must end.
    chip_data.at(0)[37].effect = 4;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            cell_data.at(x, y).chip = wall_chip;
    // The fire gets the one open cell, with walls on all eight sides. The count below covers that
    // 3 x 3 block, and finding chip 37 there proves that a wall has burnt.
    cell_data.at(5, 5).chip = 0;
    mef_add(5, 5, mef_fire, 24, -1, 50, -1, 0, 0, 0);
    for (int turn = 0; turn < 200; ++turn)
        mef_update();
    int burnt = 0;
    for (int y = 4; y <= 6; ++y)
        for (int x = 4; x <= 6; ++x)
            burnt += cell_data.at(x, y).chip == 37;
    EXPECT_GT(burnt, 0);
}

TEST_F(MefTest, WebsHoldTheLightAndNeverTheHeavyOrSpiders)
{
    struct Case
    {
        const char* who;
        int weight;
        const char* race;
        bool ever_held;
        bool ever_breaks;
    };
    // Weight 101 is just over the limit and tears the web without being held, while 100 can still
    // be held. The spider passes and leaves the web whole.
    const Case cases[] = {
        {"weight 101", 101, "core.human", false, true},
        {"a spider", 10, "core.spider", false, false},
        {"weight 100 at a strong web", 100, "core.human", true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.who);
        mef.allocate_and_clear(9, 200);
        cell_data.init(20, 20);
        auto& victim = chara(20, 10, 7, 7);
        victim.weight = c.weight;
        victim.race = data::InstanceId{c.race};
        bool held = false;
        bool broke = false;
        for (int i = 0; i < 30; ++i)
        {
            // The web is laid anew each time because the last try may have torn or weakened it.
            // Every try thus meets the full strength of 100000.
            mef_add(7, 7, mef_web, 11, -1, 100000, 0, 0, 0, 0);
            // The |= operator does not short-circuit, so the call is made on each round even after
            // held has become true.
            held |= mef_proc_from_movement(victim);
            broke |= slot_at(7, 7) < 0;
        }
        EXPECT_EQ(held, c.ever_held);
        EXPECT_EQ(broke, c.ever_breaks);
    }

    // A web that holds loses a quarter of its strength.
    mef_add(7, 7, mef_web, 11, -1, 100000, 0, 0, 0, 0);
    // Slot 20 still stands on (7, 7) from the last case; only its weight and race need setting.
    cdata[20].weight = 50;
    cdata[20].race = data::InstanceId{"core.human"};
    EXPECT_TRUE(mef_proc_from_movement(cdata[20]));
    EXPECT_EQ(mef(mef_power, slot_at(7, 7)), 75000);
}

// A hold is told when it begins, not at every try to break free on the
// turns that follow; a new hold after a pause is told again.
TEST_F(MefTest, AHoldingWebIsToldOncePerHold)
{
    auto& victim = chara(20, 10, 7, 7);
    victim.weight = 50;
    victim.race = data::InstanceId{"core.human"};
    mef_add(7, 7, mef_web, 11, -1, 100000, 0, 0, 0, 0);
    const auto held_lines = [&] {
        int n = 0;
        for (const auto& m : messages)
            n += m == i18n::s.get("core.mef.is_caught_in_cobweb", victim);
        return n;
    };
    for (int i = 0; i < 20; ++i)
    {
        // One turn passes between tries, so the twenty of them count as a single hold. The jump of
        // 5 below leaves a gap, and the next hold is told as a new one.
        ASSERT_TRUE(mef_proc_from_movement(victim));
        ++victim.turns;
    }
    EXPECT_EQ(held_lines(), 1);

    victim.turns += 5;
    ASSERT_TRUE(mef_proc_from_movement(victim));
    EXPECT_EQ(held_lines(), 2);
}

TEST_F(MefTest, AcidAndPoolsSpareTheFloatingButFireBurnsEveryone)
{
    struct Case
    {
        const char* who;
        int type;
        bool floating;
        int gravity;
        bool hurt;
    };
    // Gravity cancels floating for acid: the same floater is spared at gravity 0 and hurt at
    // gravity 5. Fire does not look at floating.
    const Case cases[] = {
        {"walker in acid", mef_acid, false, 0, true},
        {"floater over acid", mef_acid, true, 0, false},
        {"floater pulled down into acid", mef_acid, true, 5, true},
        {"floater in fire", mef_fire, true, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.who);
        mef.allocate_and_clear(9, 200);
        auto& victim = chara(30, 10, 8, 8);
        victim.set_flag(CharaFlag::is_floating, c.floating);
        victim.gravity = c.gravity;
        mef_add(8, 8, c.type, 19, 10, 200, -1, 0, 0, 0);
        mef_proc(victim);
        EXPECT_EQ(victim.hp < victim.max_hp, c.hurt);
    }
}

TEST_F(MefTest, AMistMisleadsAboutHalfTheBlows)
{
    auto& attacker = chara(0, 10, 3, 3);
    auto& target = chara(40, 10, 4, 3);
    EXPECT_FALSE(mef_proc_from_physical_attack(attacker, target));
    mef_add(4, 3, mef_mist, 30, 10, 100, 0, 0, 0, 0);
    int missed = 0;
    // At one half, 200 blows miss about 100 times with a standard deviation near 7. Bounds of 60
    // and 140 lie more than five deviations out, so chance alone hardly fails the test.
    for (int i = 0; i < 200; ++i)
        missed += mef_proc_from_physical_attack(attacker, target);
    EXPECT_GT(missed, 60);
    EXPECT_LT(missed, 140);
}

} // namespace quarn::testing
