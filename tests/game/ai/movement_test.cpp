/*
 * Moves an NPC one turn at a time through proc_npc_movement_event and checks where it ends up,
 * which cell it chose or which detour it remembers. A test first draws or opens a map, then places
 * characters with put(), which enters them in that map's cells. Together the tests follow a step
 * from the wanted distance through the candidate cells to what happens when those are blocked: a
 * detour, an attack, a swap of places or digging.
 */
#include "ai_fixture.hpp"

using namespace quarn;
using quarn::testing::AiTest;
using quarn::testing::MapDrawer;

namespace
{

class MovementTest : public AiTest
{
protected:
    TurnResult step(Character& chara, int target, bool retreat = false)
    {
        // The distance is a global that must match the present positions, so it is worked out
        // again before each step; both characters may have moved since the last one.
        distance = ai_distance(chara.position, cdata[target].position);
        return proc_npc_movement_event(chara, target, retreat);
    }
};

} // namespace

TEST_F(MovementTest, KeepsItsWantedDistanceFromTheTarget)
{
    struct Case
    {
        int target_x;
        bool retreat;
        Position reached;
    };
    // Closer than ai_dist 3 it steps to the cell mirrored away; at 3 it
    // closes in; told to retreat it backs off at any distance.
    for (const auto c : {Case{12, false, {9, 10}}, Case{13, false, {11, 10}},
             Case{13, true, {9, 10}}})
    {
        SCOPED_TRACE(c.target_x);
        open(20, 20);
        auto& target = put(60, c.target_x, 10, 10);
        auto& npc = put(61, 10, 10);
        npc.ai_dist = 3;
        EXPECT_EQ(step(npc, target.index, c.retreat), TurnResult::turn_end);
        EXPECT_EQ(npc.position, c.reached);
        // A cell stores the slot plus one: slot 61 appears as 62.
        EXPECT_EQ(cell_data.at(c.reached.x, c.reached.y).chara_plus_one, 62);
        cdata[60] = Character{};
        cdata[60].index = 60;
    }
}

TEST_F(MovementTest, TriesUpRightThenRightThenDownRightTowardsATargetDueRight)
{
    struct Case
    {
        std::vector<std::string> rows;
        Position reached;
    };
    // The NPC at (2, 2), the target at (6, 2); the pillar at (3, 2) blocks
    // the straight step, further pillars the earlier candidates.
    const std::vector<Case> cases{
        {{".......", ".......", "...p...", ".......", "......."}, {3, 1}},
        {{".......", "...p...", "...p...", ".......", "......."}, {3, 3}},
        {{".......", "...p...", "...p...", "...p...", "......."}, {2, 2}},
    };
    // Rows count as y and characters as x, so a pillar in the second row stands at (3, 1). With
    // (3, 1), (3, 2) and (3, 3) all blocked, the NPC stays at (2, 2).
    for (const auto& c : cases)
    {
        draw(c.rows);
        auto& target = put(60, 6, 2);
        auto& npc = put(61, 2, 2);
        npc.relationship = 0;
        step(npc, target.index);
        EXPECT_EQ(npc.position, c.reached);
    }
    // Due up on the same column the first candidate is up-right.
    draw({".......", ".......", "...p...", ".......", "......."});
    auto& target = put(60, 3, 0);
    auto& npc = put(61, 3, 3);
    npc.relationship = 0;
    step(npc, target.index);
    EXPECT_EQ(npc.position, (Position{4, 2}));
}

TEST_F(MovementTest, AClosedDoorIsChosenAfterAnOccupiedCandidate)
{
    draw({".......", ".......", "...p...", "...+...", "......."});
    auto& target = put(60, 6, 2);
    put(62, 3, 1, 0);
    auto& npc = put(61, 2, 2);
    npc.relationship = 0;
    step(npc, target.index);
    // Up-right is occupied and the straight cell is a pillar, which leaves the door at (3, 3). The
    // check is on the chosen cell, whether or not the NPC has entered it yet.
    EXPECT_EQ(npc.next_position, (Position{3, 3}));
}

TEST_F(MovementTest, AfterADeadEndItStandsOneTurnThenHeadsSideways)
{
    struct Case
    {
        bool blocked_by_chara;
        int turns;
    };
    for (const auto c : {Case{false, 6}, Case{true, 3}})
    {
        SCOPED_TRACE(c.blocked_by_chara);
        draw({".........", ".........", "...#.....", "...#.....", "...#.....",
            ".........", "........."});
        if (c.blocked_by_chara)
        {
            // Opens the middle of the wall and fills the gap with a character of the same
            // relationship as the NPC, so the way is barred by someone it does not attack.
            cell_data.at(3, 3).chip = MapDrawer::floor_chip;
            put(62, 3, 3);
        }
        auto& target = put(60, 7, 3, 10);
        auto& npc = put(61, 2, 3);
        npc.ai_dist = 1;
        EXPECT_EQ(step(npc, target.index), TurnResult::turn_end);
        EXPECT_EQ(npc.position, (Position{2, 3}));
        EXPECT_EQ(npc.move_target_turns, c.turns);
        // Along the column of the target, which a blocker in the first
        // step replaces.
        EXPECT_EQ(npc.move_target.x, c.blocked_by_chara ? 3 : 7);
        // The detour lies 6 rows up or down, at y -3 or 9. Both are off the 7-row map, so the
        // point serves as a direction and not as a cell to reach.
        EXPECT_TRUE(npc.move_target.y == 3 - 6 || npc.move_target.y == 3 + 6)
            << npc.move_target.y;

        // The side is drawn by chance, so the expected step is read from the stored target: -3
        // leads to row 2, 9 to row 4.
        const int heading = npc.move_target.y < 3 ? -1 : 1;
        step(npc, target.index);
        EXPECT_EQ(npc.move_target_turns, c.turns - 1);
        EXPECT_EQ(npc.position.y, 3 + heading);
        for (int slot : {60, 61, 62})
        {
            cdata[slot] = Character{};
            cdata[slot].index = slot;
        }
    }
}

TEST_F(MovementTest, AHostileBlockerIsAttackedAndANeutralOneDisplacedByTheStrong)
{
    open(10, 5);
    auto& target = put(60, 6, 2, 10);
    auto& hostile = put(62, 3, 2, 10);
    auto& npc = put(61, 2, 2);
    npc.ai_dist = 1;
    npc.hate = 10;
    step(npc, target.index);
    EXPECT_EQ(npc.enemy_id, 62);
    // Being blocked by an enemy makes it the new target and adds 4 to the hate of 10.
    EXPECT_EQ(npc.hate, 14);
    EXPECT_EQ(last_attack(), Attack::melee);

    // A neutral blocker that eats is pushed aside by a stronger miracle
    // NPC and loses its meal.
    hostile.relationship = -3;
    hostile.activity.type = 1;
    hostile.activity.turns = 5;
    npc.quality = Quality::miracle;
    npc.level = 10;
    // The blocker became the NPC's enemy in the step before; without this reset it would count as
    // its target and not be pushed aside.
    npc.enemy_id = 0;
    messages.clear();
    step(npc, target.index);
    EXPECT_EQ(npc.position, (Position{3, 2}));
    EXPECT_EQ(hostile.position, (Position{2, 2}));
    EXPECT_EQ(hostile.activity.type, 0);
    EXPECT_EQ(messages.size(), 2u);

    // Never its own target: it walks round it.
    npc.enemy_id = hostile.index;
    // The old cell must be cleared while position still names it.
    cell_removechara(hostile.position);
    hostile.position = {4, 2};
    cell_setchara(hostile, 4, 2);
    step(npc, target.index);
    EXPECT_EQ(hostile.position, (Position{4, 2}));
    // From (3, 2) the way right is taken, so the first candidate, up-right, is used.
    EXPECT_EQ(npc.position, (Position{4, 1}));
}

TEST_F(MovementTest, OnlyAStrongHostileNpcDigsThroughWalls)
{
    struct Case
    {
        Quality quality;
        int relationship;
        bool digs;
    };
    for (const auto c : {Case{Quality::miracle, -3, true}, Case{Quality::great, -3, false},
             Case{Quality::miracle, 0, false}})
    {
        draw({"#####", "#.#.#", "#####"});
        auto& target = put(60, 3, 1, 10);
        auto& npc = put(61, 1, 1);
        npc.quality = c.quality;
        npc.relationship = c.relationship;
        int tries = 0;
        while (cell_data.at(2, 1).chip == MapDrawer::wall_chip && tries < 200)
        {
            ++tries;
            step(npc, target.index);
            // A failed try leaves a detour behind, which would steer the following steps away from
            // the wall; dropping it makes each try face the wall again.
            npc.move_target_turns = 0;
        }
        EXPECT_EQ(cell_data.at(2, 1).chip != MapDrawer::wall_chip, c.digs);
        // Digging only opens the cell; the NPC does not enter it in the same turn.
        EXPECT_EQ(npc.position, (Position{1, 1}));
    }
}

TEST_F(MovementTest, AnAllyInTownSellsJunkAndAffordsATrainerWithoutEndlessDraws)
{
    draw({"###", "#.#", "###"});
    map_data.type = 3;
    auto& ally = put(1, 1, 1, 10);
    ally.level = 2;
    ally.gold = 1000; // exactly level x 500
    int visits = 0;
    // The visit is a rare roll, hence the high cap. The fee of 2 x 500 takes all the gold, so gold
    // at 0 marks the visit and ends the loop.
    for (int i = 0; i < 100000 && visits == 0; ++i)
    {
        step(ally, 0);
        visits += ally.gold == 0;
    }
    EXPECT_EQ(visits, 1);
    // It knows no skill: the visit costs the fee and raises nothing.
    for (int id = 10; id < 400; ++id)
        EXPECT_EQ(ally.skills[id].potential, 0);
}
