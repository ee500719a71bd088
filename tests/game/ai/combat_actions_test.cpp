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
        ai_steps().do_cast_magic = [this](Character& chara, int&) {
            casts.push_back(efid);
            chara.mp -= 5;
            return 1;
        };
        ai_steps().can_do_ranged_attack = [this](Character&) {
            return RangedAttackCheck{can_fire ? 1 : -1, {}, {}};
        };
        ai_steps().do_ranged_attack =
            [this](Character& chara, Character& target, const auto&, const auto&) {
                shots.push_back({chara.index, target.index});
            };
    }

    TurnResult act(Character& chara, int target)
    {
        distance = ai_distance(chara.position, cdata[target].position);
        return ai_proc_basic(chara, target);
    }

    bool can_fire = false;
    std::vector<int> casts;
    std::vector<std::pair<int, int>> shots;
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
        bool may_cast; // over many tries at least one cast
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
        auto& target = put(100, 9, 5, c.relationship == 10 ? -3 : 10);
        cell_removechara(target.position);
        casts.clear();
        bool cast = false;
        for (int n = 0; n < 30; ++n)
        {
            caster.mp = c.mp;
            act(caster, target.index);
            if (!casts.empty())
            {
                cast = true;
                break;
            }
            // Resting gives level / 4 + 5 mana.
            ASSERT_EQ(caster.mp, c.mp + 10);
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
    ASSERT_EQ(attacks.size(), 1u);

    // Three cells away without a usable weapon it closes in (or waits one
    // time in three).
    cell_removechara(target.position);
    target.position = {8, 5};
    cell_setchara(target, 8, 5);
    for (int n = 0; n < 10 && npc.position.x == 5; ++n)
        act(npc, target.index);
    EXPECT_EQ(npc.position, (Position{6, 5}));

    can_fire = true;
    act(npc, target.index);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], (std::pair{60, 61}));
}

TEST_F(CombatActionsTest, ShotFirstFiresEvenWhenAdjacentAndStandAndShootNeverMoves)
{
    auto& npc = put(60, 5, 5);
    npc.ai_move = 100;
    npc.normal_actions = {-2};
    auto& target = put(61, 6, 5, 10);
    can_fire = true;
    act(npc, target.index);
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_TRUE(attacks.empty());

    npc.normal_actions = {-3};
    can_fire = false;
    cell_removechara(target.position);
    target.position = {15, 5};
    cell_setchara(target, 15, 5);
    for (int n = 0; n < 30; ++n)
        act(npc, target.index);
    EXPECT_EQ(npc.position, (Position{5, 5}));
}

TEST_F(CombatActionsTest, PotionsAreThrownOnlyThroughTheSpecialRollInRangeAndSight)
{
    std::vector<int> created;
    int throws = 0;
    ai_steps().itemcreate_chara_inv = [&](Character&, int id, int) {
        created.push_back(id);
        return OptionalItemRef{};
    };
    ai_steps().do_throw_command = [&](Character&, const ItemRef&) {
        ++throws;
        return TurnResult::turn_end;
    };
    auto& npc = put(60, 5, 5);
    npc.ai_dist = 1;
    npc.normal_actions = {-9996};
    auto& target = put(61, 9, 5, 10);

    // Among the ordinary codes a throw code only fights.
    for (int n = 0; n < 20; ++n)
        act(npc, target.index);
    EXPECT_TRUE(created.empty());

    // Through the roll, within 7 cells: the item is made, and when it cannot
    // be made the turn still ends.
    npc.special_actions = {-9996};
    npc.ai_act_sub_freq = 100;
    EXPECT_EQ(act(npc, target.index), TurnResult::turn_end);
    EXPECT_EQ(created, std::vector<int>{698});
    EXPECT_EQ(tlocx, 9);
    EXPECT_EQ(throws, 0);

    // At distance 8 it fights instead.
    created.clear();
    cell_removechara(target.position);
    target.position = {13, 5};
    cell_setchara(target, 13, 5);
    act(npc, target.index);
    EXPECT_TRUE(created.empty());
}

TEST_F(CombatActionsTest, ATargetInSlotZeroMarksTheAttackerOfThePlayer)
{
    put(0, 10, 10, 10);
    auto& npc = put(60, 2, 2);
    pcattacker = 0;
    act(npc, 0);
    EXPECT_EQ(pcattacker, 60);
}
