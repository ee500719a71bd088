/*
 * Exercises slot lookup, character creation and placement on one shared fixture; the three aliases
 * only give the tests separate suite names. The game code takes much of its input from globals, so
 * each test sets the wanted cell, level or filter there just before the call and then reads slots,
 * cells and counters back. A cell stores the slot index plus one, which leaves 0 for an unoccupied
 * cell.
 */
#include "chara_fixture.hpp"

using namespace quarn;
using quarn::testing::CharaTest;

namespace
{

using Slots = CharaTest;
using Creation = CharaTest;
using Placement = CharaTest;

// The expected limits fit presence / 5 + 1 held between 2 and 15: 14 gives 3 and 15 gives 4, while
// 0 is raised to 2 and 200 is cut to 15.
TEST_F(Slots, AllyLimitFollowsPresence)
{
    struct Case
    {
        int presence, limit;
    };
    for (const auto& c : {Case{0, 2}, Case{9, 2}, Case{10, 3}, Case{14, 3},
             Case{15, 4}, Case{70, 15}, Case{200, 15}})
    {
        // Filling every ally slot and then emptying a single one shows exactly how far the search
        // reaches. Slots freed by an earlier case are filled again here.
        for (int i = 1; i <= 15; ++i)
            cdata[i].load_state(Character::State::alive);
        cdata.player().skills[17].level = c.presence;
        cdata[c.limit].load_state(Character::State::empty);
        EXPECT_EQ(chara_get_free_slot_ally(), c.limit) << c.presence;
        // At limit 15 there is no further ally slot to try. Below it, a free slot one past the
        // limit must be ignored, and the answer 0 means that none was found.
        if (c.limit < 15)
        {
            cdata[c.limit].load_state(Character::State::alive);
            cdata[c.limit + 1].load_state(Character::State::empty);
            EXPECT_EQ(chara_get_free_slot_ally(), 0) << c.presence;
        }
    }
}

// The general search starts at slot 57 and takes the lowest empty one, giving -1 when slots up to
// the end are all in use.
TEST_F(Slots, FreeSlotsFindingAndRelations)
{
    EXPECT_EQ(chara_get_free_slot(), 57);
    cdata[57].load_state(Character::State::alive);
    EXPECT_EQ(chara_get_free_slot(), 58);
    for (int i = 57; i < CData::max_chara; ++i)
        cdata[i].load_state(Character::State::alive);
    EXPECT_EQ(chara_get_free_slot(), -1);

    add_kind("core.putit", 3, 1);
    cdata[100].legacy_id = 3;
    // A dead villager still counts as present, so the lookup by kind must return slot 100 and not
    // only living characters.
    cdata[100].load_state(Character::State::villager_dead);
    for (int i = 57; i < 100; ++i)
        cdata[i].load_state(Character::State::empty);
    EXPECT_EQ(chara_find("core.putit"), &cdata[100]);
    EXPECT_EQ(chara_find("core.no_such_kind"), nullptr);
    cdata[5].legacy_id = 3;
    // Slots 5 and 100 now share kind 3; the ally search has to answer with the ally's slot and
    // ignore the other.
    cdata[5].load_state(Character::State::alive);
    EXPECT_EQ(chara_find_ally(3), 5);
    EXPECT_EQ(chara_find_ally(4), -1);

    Character aggressive, neutral;
    aggressive.relationship = -3;
    // The relation is symmetric: the hostile side's -3 holds whichever of the two is passed first.
    // A character compared with itself gives 0.
    EXPECT_EQ(relation_between(aggressive, aggressive), 0);
    EXPECT_EQ(relation_between(aggressive, neutral), -3);
    EXPECT_EQ(relation_between(neutral, aggressive), -3);
}

TEST_F(Creation, RandomKindWeights)
{
    add_kind("core.a", 10, 5); // 10000 / (5 * 400 + 500) + 1 = 5
    add_kind("core.b", 11, 10).rarity = 0; // weight 1
    add_kind("core.c", 12, 30); // above the level
    objlv = 10;
    std::map<int, int> drawn;
    // With weights 5 and 1, about 500 and 100 of the 600 draws are expected. Asking only for more
    // than three times as many leaves room for chance.
    for (int i = 0; i < 600; ++i)
        ++drawn[_get_random_npc_id()];
    EXPECT_EQ(drawn.count(12), 0u);
    EXPECT_GT(drawn[10], drawn[11] * 3);
    EXPECT_GT(drawn[11], 0);

    // Every kind is above level 1, so nothing qualifies and the draw returns 0.
    objlv = 1;
    EXPECT_EQ(_get_random_npc_id(), 0);

    // At level 50 all three kinds are low enough, but just one carries the filter text, which
    // makes this single draw certain.
    objlv = 50;
    filtermax = 1;
    filtern(0) = "/slime/";
    the_character_db.storage[data::InstanceId{"core.c"}].filter = "/slime/";
    EXPECT_EQ(_get_random_npc_id(), 12);
}

TEST_F(Creation, CreatesAPlacedNpcFromItsKind)
{
    auto& kind = add_kind("core.putit", 3, 4);
    kind.image = 10;
    kind.original_relationship = -3;
    kind.ai_move = 50;
    kind.portrait_male = "__random__";
    // The -1 asks for any free slot, which is 57 on a fresh table.
    auto* c = chara_create(-1, 3, 4, 5);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->index, 57);
    EXPECT_EQ(c->state(), Character::State::alive);
    EXPECT_EQ(c->position, (Position{4, 5}));
    EXPECT_EQ(c->initial_position, (Position{4, 5}));
    EXPECT_EQ(cell_data.at(4, 5).chara_plus_one, 58);
    EXPECT_EQ(c->level, 4);
    EXPECT_EQ(c->relationship, -3);
    EXPECT_EQ(c->ai_move, 50);
    EXPECT_EQ(c->interest, 100);
    EXPECT_EQ(c->hp, c->max_hp);
    EXPECT_GT(c->max_hp, 0);
    // Searching backwards from position 0 is a prefix test: the random portrait must have been
    // replaced by one of the male set.
    EXPECT_EQ(c->portrait.rfind("core.man", 0), 0u);
    EXPECT_EQ(npcmemory(1, 3), 1);
    EXPECT_EQ(rtval(0), 57);
    // The slot came to life once: its handle renewed.
    EXPECT_EQ(lua_events.handle_renewals, (std::vector<std::string>{"remove 57 0", "create 57 1"}));

    // Not placed: x -1; the scratch slot: state 0 and no count.
    EXPECT_EQ(chara_create(-1, 3, -1, 0), nullptr);
    // A null result does not mean that the slot was released: slot 58 is alive and has been
    // counted.
    EXPECT_EQ(cdata[58].state(), Character::State::alive);
    auto* scratch = chara_create(56, 3, 2, 2);
    ASSERT_EQ(scratch, &cdata[56]);
    EXPECT_EQ(scratch->state(), Character::State::empty);
    // Slots 57 and 58 make up the 2; the creation in slot 56 added nothing.
    EXPECT_EQ(npcmemory(1, 3), 2);
}

TEST_F(Creation, LevelRequests)
{
    add_kind("core.putit", 3, 10);
    voidlv = 100;
    initlv = 50;
    auto* c = chara_create(-1, 3, -3, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->level, 120);
    // Both level requests are used up by one creation, so the next character does not inherit
    // them.
    EXPECT_EQ(initlv, 0);
    EXPECT_EQ(voidlv, 0);

    // With no slot left the creation fails early, yet the pending request must still be cleared.
    for (int i = 57; i < CData::max_chara; ++i)
        cdata[i].load_state(Character::State::alive);
    initlv = 5;
    EXPECT_EQ(chara_create(-1, 3, -3, 0), nullptr);
    EXPECT_EQ(initlv, 0);
}

// The first character gets the wanted cell and the second, asking for the same one, is moved
// elsewhere. The final 61 is slot 60 plus one, so the first occupant is still registered there.
TEST_F(Placement, WantedCellThenNearby)
{
    cxinit = 5;
    cyinit = 5;
    auto& a = cdata[60];
    ASSERT_TRUE(chara_place(a));
    EXPECT_EQ(a.position, (Position{5, 5}));
    auto& b = cdata[61];
    ASSERT_TRUE(chara_place(b));
    EXPECT_NE(b.position, (Position{5, 5}));
    EXPECT_EQ(cell_data.at(5, 5).chara_plus_one, 61);
}

TEST_F(Placement, FullMapFailures)
{
    // The map has three floor cells, all occupied, and -1 names no wanted cell. What becomes of a
    // character that cannot be placed depends on who it is: an ordinary one is erased, one with a
    // role is kept as a dead villager, and an ally waits outside the map.
    draw({"#####", "#...#", "#####"});
    for (int x = 1; x <= 3; ++x)
        cell_data.at(x, 1).chara_plus_one = 100 + x;
    cxinit = -1;

    auto& npc = cdata[70];
    npc.load_state(Character::State::alive);
    EXPECT_FALSE(chara_place(npc));
    EXPECT_EQ(npc.state(), Character::State::empty);

    auto& shopkeeper = cdata[71];
    shopkeeper.role = 5;
    shopkeeper.load_state(Character::State::alive);
    EXPECT_FALSE(chara_place(shopkeeper));
    EXPECT_EQ(shopkeeper.state(), Character::State::villager_dead);

    auto& ally = cdata[3];
    ally.load_state(Character::State::alive);
    EXPECT_FALSE(chara_place(ally));
    EXPECT_EQ(ally.state(), Character::State::pet_in_other_map);
    EXPECT_EQ(messages.size(), 3u);
}

// Both floor cells are taken, so the player must end up on a former wall cell, now turned into a
// tunnel tile, with the two occupants undisturbed.
TEST_F(Placement, PlayerDigsButNeverTakesAnotherCharactersCell)
{
    draw({"####", "#..#", "####"});
    cell_data.at(1, 1).chara_plus_one = 81;
    cell_data.at(2, 1).chara_plus_one = 82;
    cxinit = -1;
    auto& pc = cdata.player();
    ASSERT_TRUE(chara_place(pc));
    const auto p = pc.position;
    EXPECT_NE(p, (Position{1, 1}));
    EXPECT_NE(p, (Position{2, 1}));
    EXPECT_EQ(cell_data.at(p.x, p.y).chip, tile_tunnel(0));
    EXPECT_EQ(cell_data.at(1, 1).chara_plus_one, 81);
    EXPECT_EQ(cell_data.at(2, 1).chara_plus_one, 82);

    // A map whose every cell is taken leaves the player unplaced.
    draw({"..", ".."});
    for (auto& cell : cell_data.cells())
        cell.chara_plus_one = 90;
    EXPECT_FALSE(chara_place(pc));
    EXPECT_EQ(pc.state(), Character::State::pet_in_other_map);
}

TEST_F(Placement, StairsOnlyWhenWanted)
{
    draw({"...", "...", "..."});
    for (auto& cell : cell_data.cells())
        cell.feat_word = 1000 * 11 + 2; // down stairs on a floor chip
    // Stairs are refused while no cell is named, but accepted once the caller asks for that very
    // cell.
    cxinit = -1;
    EXPECT_FALSE(chara_place(cdata[75]));
    cxinit = 1;
    cyinit = 1;
    EXPECT_TRUE(chara_place(cdata[76]));
}

// The mount takes over the player's position without registering itself in the cell, which is why
// the occupant entry stays 0.
TEST_F(Placement, MountSharesThePlayersCell)
{
    cdata.player().position = {3, 3};
    game_data.mount = 4;
    EXPECT_TRUE(chara_place(cdata[4]));
    EXPECT_EQ(cdata[4].position, (Position{3, 3}));
    EXPECT_EQ(cell_data.at(3, 3).chara_plus_one, 0);
}

} // namespace
