#include "ai_fixture.hpp"

using namespace quarn;
using quarn::testing::AiTest;

namespace
{

class CombatActionsTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        open(20, 20);
        define_spell(414);
    }

    TurnResult act(Character& chara, int target)
    {
        distance = ai_distance(chara.position, cdata[target].position);
        return ai_proc_basic(chara, target);
    }

};

} // namespace

TEST_F(CombatActionsTest, ACasterLowOnManaRestsUnlessAWeakEnemyRisksIt)
{
    struct Case
    {
        int slot;
        int relationship;
        Quality quality;
        bool cures_mp_frequently;
        int mp;
        bool may_cast; // over many tries at least once it does not rest
    };
    // mp 5 of 70 is below 70 / 7; exactly 10 is not.
    const Case cases[]{
        {1, 10, Quality::none, false, 5, false},
        {60, -3, Quality::miracle, false, 5, false},
        {61, -3, Quality::none, true, 5, false},
        {62, -3, Quality::none, false, 5, true},
        {63, -3, Quality::none, false, 10, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        auto& caster = put(c.slot, 5, 5, c.relationship);
        cell_removechara(caster.position);
        caster.level = 20;
        caster.quality = c.quality;
        caster.max_mp = 70;
        caster.normal_actions = {414};
        caster.set_flag(CharaFlag::cures_mp_frequently, c.cures_mp_frequently);
        caster.fov_stamp = msync + 1; // cast unseen, without words
        auto& target = put(100, 9, 5, c.relationship == 10 ? -3 : 10);
        cell_removechara(target.position);
        bool cast = false;
        for (int n = 0; n < 30 && !cast; ++n)
        {
            caster.mp = c.mp;
            act(caster, target.index);
            // Resting gives level / 4 + 5 mana; anything else is the spell.
            cast = caster.mp != c.mp + 10;
        }
        EXPECT_EQ(cast, c.may_cast);
    }
}

TEST_F(CombatActionsTest, DefaultFightStrikesAdjacentShootsInRangeOtherwiseMoves)
{
    auto& npc = put(60, 5, 5);
    npc.ai_move = 100;
    npc.ai_dist = 1;
    auto& target = put(61, 6, 5, 10);

    act(npc, target.index);
    EXPECT_EQ(last_attack(), Attack::melee);

    // Three cells away without a usable weapon it closes in (or waits one
    // time in three).
    cell_removechara(target.position);
    target.position = {8, 5};
    cell_setchara(target, 8, 5);
    for (int n = 0; n < 10 && npc.position.x == 5; ++n)
        act(npc, target.index);
    EXPECT_EQ(npc.position, (Position{6, 5}));
    EXPECT_EQ(last_attack(), Attack::none);

    equip_bow(npc);
    act(npc, target.index);
    EXPECT_EQ(last_attack(), Attack::ranged);
}

TEST_F(CombatActionsTest, ShotFirstFiresEvenWhenAdjacentAndStandAndShootNeverMoves)
{
    auto& npc = put(60, 5, 5);
    npc.ai_move = 100;
    npc.normal_actions = {-2};
    auto& target = put(61, 6, 5, 10);
    equip_bow(npc);
    act(npc, target.index);
    EXPECT_EQ(last_attack(), Attack::ranged);

    npc.normal_actions = {-3};
    unequip(npc);
    cell_removechara(target.position);
    target.position = {15, 5};
    cell_setchara(target, 15, 5);
    for (int n = 0; n < 30; ++n)
        act(npc, target.index);
    EXPECT_EQ(npc.position, (Position{5, 5}));
}

TEST_F(CombatActionsTest, PotionsAreThrownOnlyThroughTheSpecialRollInRangeAndSight)
{
    // No item kinds are loaded: the thrown item cannot be made. Aiming
    // a throw sets the target cell.
    tlocx = -1;
    auto& npc = put(60, 5, 5);
    npc.ai_dist = 1;
    npc.normal_actions = {-9996};
    auto& target = put(61, 9, 5, 10);

    // Among the ordinary codes a throw code only fights.
    for (int n = 0; n < 20; ++n)
        act(npc, target.index);
    EXPECT_EQ(tlocx, -1);

    // Through the roll, within 7 cells: the item is made, and when it cannot
    // be made the turn still ends.
    npc.special_actions = {-9996};
    npc.ai_act_sub_freq = 100;
    EXPECT_EQ(act(npc, target.index), TurnResult::turn_end);
    EXPECT_EQ(tlocx, 9);
    EXPECT_EQ(npc.position, (Position{5, 5}));

    // At distance 8 it fights instead.
    tlocx = -1;
    cell_removechara(target.position);
    target.position = {13, 5};
    cell_setchara(target, 13, 5);
    act(npc, target.index);
    EXPECT_EQ(tlocx, -1);
}

TEST_F(CombatActionsTest, ATargetInSlotZeroMarksTheAttackerOfThePlayer)
{
    put(0, 10, 10, 10);
    auto& npc = put(60, 2, 2);
    pcattacker = 0;
    act(npc, 0);
    EXPECT_EQ(pcattacker, 60);
}
