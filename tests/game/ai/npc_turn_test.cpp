/*
 * Drives npc_turn on characters placed around a player at (5, 5) on an open 30 by 30 map, and
 * checks whom they hate, where they stand and which attack was recorded last. The map is opened
 * before the player is placed, because placing writes into its cells. A test either calls npc_turn
 * directly, one action at a time, or goes through play to let many turns pass. Part of the outcome
 * comes back through globals such as pcattacker, efp and petarenawin.
 */
#include <algorithm>

#include "ai_fixture.hpp"
#include "game/state/game_data.hpp"

using namespace quarn;
using quarn::testing::AiTest;

namespace
{

class NpcTurnTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        open(30, 30);
        place_player(5, 5);
    }

    static void place_player(int x, int y)
    {
        // The old cell is released only if it lies on the current map and holds 1, the player's
        // index 0 plus one, so another character's mark is not wiped.
        auto& player = cdata.player();
        if (player.position.x >= 0 && cell_data.contains(player.position.x, player.position.y) &&
            cell_data.at(player.position.x, player.position.y).chara_plus_one == 1)
            cell_removechara(player.position);
        player.position = {x, y};
        player.relationship = 10;
        player.hp = player.max_hp = 1000;
        cell_setchara(player, x, y);
    }

    // The player waits through `turns` actions with the real AI acting.
    void play(int turns)
    {
        waits = turns;
        acted.clear();
        run(npc_turn);
    }
};

} // namespace

TEST_F(NpcTurnTest, AHostileNpcClosesInAndAttacksThePlayer)
{
    auto& hostile = put(60, 15, 5);
    hostile.ai_move = 100;
    // The hostile starts ten cells away, so 40 turns leave room for the approach and for blows at
    // distance 1.
    hostile.ai_dist = 1;
    hostile.hate = 30;
    play(40);
    EXPECT_EQ(ai_distance(hostile.position, cdata.player().position), 1);
    EXPECT_EQ(last_attack(), Attack::melee);
    EXPECT_EQ(pcattacker, 60);
}

TEST_F(NpcTurnTest, AnAggressiveNpcThatPerceivesThePlayerTurnsOnIt)
{
    // A keen watcher next to a clumsy player.
    auto& hostile = put(60, 6, 5);
    hostile.skills[13].level = 1000;
    cdata.player().skills[157].level = 0;
    // Stops at the first turn that raises hate, so the 30 checked below is the value set on
    // noticing the player.
    for (int n = 0; n < 30 && hostile.hate == 0; ++n)
        npc_turn(hostile);
    EXPECT_EQ(hostile.hate, 30);
}

TEST_F(NpcTurnTest, AnAllyFollowsThePlayerAndFightsItsAttacker)
{
    auto& ally = put(1, 15, 15, 10);
    ally.ai_move = 100;
    ally.ai_dist = 1;
    ally.current_map = 0; // not told to stay here
    play(40);
    EXPECT_LE(ai_distance(ally.position, cdata.player().position), 3);
    EXPECT_EQ(last_attack(), Attack::none);

    // Someone hits the player: the ally takes it on while it hates it.
    Position free{-1, -1};
    // Both loop conditions test free.x, so the scan ends at the first free cell; the ally's own
    // cell is occupied and is passed over.
    for (int dy = -1; dy <= 1 && free.x < 0; ++dy)
    {
        for (int dx = -1; dx <= 1 && free.x < 0; ++dx)
        {
            const int x = ally.position.x + dx;
            const int y = ally.position.y + dy;
            if (cell_data.contains(x, y) && cell_data.at(x, y).chara_plus_one == 0)
                free = {x, y};
        }
    }
    auto& hostile = put(60, free.x, free.y);
    pcattacker = 60;
    npc_turn(ally);
    EXPECT_EQ(ally.enemy_id, 60);
    EXPECT_EQ(ally.hate, 5);
    EXPECT_EQ(last_attack(), Attack::melee);

    // A target that is neither aggressive nor after the ally is let go.
    hostile.relationship = 0;
    hostile.enemy_id = 0;
    // Cleared too, or the ally could take up the same enemy again as the player's attacker.
    pcattacker = 0;
    npc_turn(ally);
    EXPECT_EQ(ally.enemy_id, 0);
}

TEST_F(NpcTurnTest, AFrightenedNpcKeepsItsDistance)
{
    auto& scared = put(60, 8, 5);
    scared.hate = 30;
    scared.fear = 1000;
    scared.ai_move = 100;
    for (int n = 0; n < 8; ++n)
    {
        // Measured anew each turn, so every step must gain distance: from 3 at the start to at
        // least 11 after eight turns.
        const int before = ai_distance(scared.position, cdata.player().position);
        npc_turn(scared);
        EXPECT_GT(ai_distance(scared.position, cdata.player().position), before);
    }
    EXPECT_EQ(last_attack(), Attack::none);
}

TEST_F(NpcTurnTest, IdleNpcsWanderAndTheCalmStandStill)
{
    auto& wanderer = put(60, 20, 20, 0);
    wanderer.ai_calm = 1;
    auto& statue = put(61, 25, 25, 0);
    statue.ai_calm = 0;
    play(200);
    EXPECT_NE(wanderer.position, (Position{20, 20}));
    EXPECT_EQ(statue.position, (Position{25, 25}));
}

TEST_F(NpcTurnTest, ASandBagOnlyHangs)
{
    auto& bag = put(60, 6, 5);
    bag.set_flag(CharaFlag::is_hung_on_sand_bag);
    // The bag hates the player and hangs next to it, so neither distance nor mood explains the
    // missing attack.
    bag.hate = 30;
    EXPECT_EQ(npc_turn(bag), TurnResult::turn_end);
    EXPECT_EQ(bag.hate, 0);
    EXPECT_EQ(last_attack(), Attack::none);
}

TEST_F(NpcTurnTest, AFriendlyNeighbourBashesAChokingPlayerFree)
{
    auto& neighbour = put(60, 6, 6, 0);
    cdata.player().choked = 3;
    EXPECT_EQ(npc_turn(neighbour), TurnResult::turn_end);
    EXPECT_EQ(x(0), 5);
    EXPECT_EQ(y(0), 5);
    // The slap frees the player.
    EXPECT_EQ(cdata.player().choked, 0);
}

TEST_F(NpcTurnTest, AWoundedHealerWithoutManaTriesOnceInFive)
{
    // A try at the healing spell spends its power (efp), which nothing
    // else the healer does here touches.
    define_spell(400);
    int tries = 0;
    auto& healer = put(60, 20, 20, 0);
    healer.ai_heal = 400;
    healer.hp = 10;
    healer.fov_stamp = msync + 1; // cast unseen, without words
    for (int n = 0; n < 500; ++n)
    {
        // Both are reset before every turn: regained mana cannot add up, and an efp other than -1
        // marks a try in this very turn.
        healer.mp = 0;
        efp = -1;
        npc_turn(healer);
        tries += efp != -1;
    }
    // One in five of 500 turns is 100 tries; the bounds lie about four and a half standard
    // deviations away.
    EXPECT_GT(tries, 60);
    EXPECT_LT(tries, 140);
}

TEST_F(NpcTurnTest, PetArenaFightersPickOpponentsAndTheLastSideStandingWins)
{
    game_data.current_map = 40;
    enemyteam = 60;
    auto& pet = put(1, 10, 10, 10);
    auto& foe = put(60, 20, 20, -3);
    npc_turn(pet);
    EXPECT_EQ(pet.enemy_id, 60);
    EXPECT_GE(pet.hate, 99);

    foe.set_state(Character::State::empty);
    // Zeroed first, so the 1 below must come from the turn without opponents.
    petarenawin = 0;
    EXPECT_EQ(npc_turn(pet), TurnResult::turn_end);
    EXPECT_EQ(petarenawin, 1);
}
