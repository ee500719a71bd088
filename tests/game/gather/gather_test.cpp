// Gathering: mining walls, material spots, the random material, the gain
// and loss of materials, and the choice and catch of fish.

#include <optional>
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/default_options.hpp"
#include "app/random.hpp"
#include "database/fish_db.hpp"
#include "game/activity/activity.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/gather/gather.hpp"
#include "game/item/item_fixture.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/map/cell_ops.hpp"
#include "game/state/variables.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// Both wall chips count as walls only through the kinds that SetUp gives them, 0 for the plain one
// and 6 for the hard one. A broken wall takes on tunnel_chip, and mine_wall tells success by it.
constexpr int wall_chip = 40;
constexpr int hard_wall_chip = 41;
constexpr int tunnel_chip = 7;

// A 20 x 20 dungeon with the player at (5, 5) beside a wall at (6, 5), the
// material table filled and the finds of a wall known as item kinds.
class GatherTest : public quarn::testing::ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // Assigning a fresh Character also replaces the slot's index, so the index has to be
        // written back after each reset.
        for (int k = 0; k < CData::max_chara; ++k)
        {
            cdata[k] = Character{};
            cdata[k].index = k;
        }
        game_data = GameData{};
        game_data.current_dungeon_level = 1;
        map_data.type = 20;
        // The chip table is shared by the whole program, so the copy has to be taken before the
        // three kinds below are changed. TearDown puts it back, which also undoes changes a single
        // test makes.
        saved_chips = chip_data.at(0);
        chip_data.at(0)[wall_chip].kind = 0;
        chip_data.at(0)[hard_wall_chip].kind = 6;
        chip_data.at(0)[tunnel_chip].kind = 0;
        tile_tunnel(0) = tunnel_chip;
        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        pc.position = {5, 5};
        pc.level = 10;
        pc.sp = 100;
        pc.max_sp = 100;
        // The tests write rowactre(0) to rowactre(2), so three elements are needed. At 0 the first
        // one leaves mining aimed at a wall; the spot test sets it to 1.
        allocate_and_clear_vector(rowactre, 3);
        initialize_craft_material_data();
        allocate_and_clear_vector(mat, 400);
        add(kind(54, 68000));
        add(kind(208, 10000, 10003));
        auto loot = kind(300, 77000, 77001);
        add(loot);
        default_options.emplace();
        // The seed is set again for each test, so the bounds on random results do not depend on
        // which tests ran before.
        randomize(5);
    }

    void TearDown() override
    {
        default_options.reset();
        chip_data.at(0) = saved_chips;
        // The fish tables are global. Both are emptied here, or a fish from one test could be
        // drawn in the next.
        the_fish_db.storage.clear();
        the_fish_db.legacy_id_table.clear();
        ItemTest::TearDown();
    }

    // Starts mining the wall at (6, 5) through the dig command's road and
    // runs its turns; the turn on which it broke, or 0.
    int mine_wall(int chip)
    {
        auto& pc = cdata.player();
        cell_data.at(6, 5).chip = chip;
        // The target cell is handed over in globals, not as an argument, so they must be set
        // before the dig command is called.
        refx = tlocx = 6;
        refy = tlocy = 5;
        pc.activity = {};
        EXPECT_EQ(do_dig_after_sp_check(pc), TurnResult::turn_end);
        for (int turn = 1; turn <= 40; ++turn)
        {
            // This loop stands in for the game's turn handling: one turn is taken off first, then
            // the activity function is called for that turn.
            --pc.activity.turns;
            spot_mining_or_wall(pc);
            // A finished activity alone does not mean success. Only the tunnel chip shows that the
            // wall broke; if the digging ended with the wall standing, the result is 0, the same
            // as when 40 turns pass without an end.
            if (pc.activity.type == 0)
                return cell_data.at(6, 5).chip == tunnel_chip ? turn : 0;
        }
        return 0;
    }

    bool said(const std::string& key) const
    {
        // The tests search by text key, so it is enough for the key to stand anywhere within a
        // message. The search covers all messages kept so far, not just the latest.
        return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
            return m.find(key) != std::string::npos;
        });
    }

    int ground_items() const
    {
        // Counts entries, not pieces: a stack of three adds 1. Entries with no number left are
        // passed over.
        int n = 0;
        for (const auto& item : g_inv.ground())
            if (item->number > 0)
                ++n;
        return n;
    }

    static void define_fish(int legacy_id, int rank, int rarity, int difficulty = 0)
    {
        FishData fish;
        fish.id = data::InstanceId{"test.fish" + std::to_string(legacy_id)};
        fish.legacy_id = legacy_id;
        fish.rank = rank;
        fish.rarity = rarity;
        fish.difficulty = difficulty;
        // The cast test expects this weight and value on the item it catches, so they have to
        // change together with it.
        fish.weight = 700;
        fish.value = 90;
        // One table leads from the string id to the record, the other from the number to the
        // string id. Both are written so that they agree, and defining the same number again
        // replaces the earlier fish.
        the_fish_db.storage.insert_or_assign(fish.id, fish);
        the_fish_db.legacy_id_table.insert_or_assign(legacy_id, fish.id);
    }

    ChipData::Table saved_chips;
    std::optional<quarn::testing::DefaultOptions> default_options;
};

} // namespace



TEST_F(GatherTest, AWallBreaksByDiggingStrengthAndHardness)
{
    struct Case
    {
        // The expected turns follow from the formula below. With digging 10 the plain wall's 16 is
        // 20 - 5 + 1 and the hard wall's 26 is 30 - 5 + 1, so their thresholds are 20 and 30.
        // Digging 40 gives 20 - 20 + 1 = 1.
        int digging, strength, chip, trials, first_turn;
    };
    // With digging D a wall of threshold T cannot break before turn
    // T - D / 2 + 1; with enough digging, on the first.
    for (const auto& c : {Case{10, 20, wall_chip, 300, 16}, Case{10, 20, hard_wall_chip, 1500, 26},
             Case{40, 0, wall_chip, 300, 1}})
    {
        auto& pc = cdata.player();
        pc.skills[163].level = pc.skills[163].base_level = c.digging;
        pc.skills[10].level = pc.skills[10].base_level = c.strength;
        // 100 lies beyond the 40 turns mine_wall allows, so a case in which no wall ever breaks
        // fails the comparison.
        int earliest = 100;
        for (int k = 0; k < c.trials; ++k)
        {
            // Stamina is refilled for each trial, because the dig command refuses a player who has
            // run too low.
            pc.sp = 100;
            const int turn = mine_wall(c.chip);
            if (turn != 0)
                earliest = std::min(earliest, turn);
        }
        // Equality asks for two things: no trial broke the wall too early, and at least one broke
        // it on the first possible turn. The second is why the number of trials matters, and the
        // hard wall gets 1500.
        EXPECT_EQ(earliest, c.first_turn) << c.digging << " " << c.chip;
    }
    EXPECT_TRUE(said("core.activity.dig_mining.start.hard"));
    EXPECT_TRUE(said("core.activity.dig_mining.finish.wall"));
}

TEST_F(GatherTest, TheTutorialWallBreaksAtOnceWithACursedFindAndArea30NeverFinds)
{
    game_data.tutorial = 2;
    game_data.current_map = 7;
    // Without the tutorial state the same hard wall outlasts the digging of this unskilled player,
    // as the stamina test below shows.
    EXPECT_EQ(mine_wall(hard_wall_chip), 1);
    EXPECT_EQ(game_data.tutorial, 3);
    bool found = false;
    for (const auto& item : g_inv.ground())
    {
        if (item->number > 0 && static_cast<int>(item->id) == 208)
        {
            found = true;
            EXPECT_EQ(item->curse_state, CurseState::cursed);
            EXPECT_EQ(item->pos, (Position{6, 5}));
        }
    }
    EXPECT_TRUE(found);

    // The ground is emptied first, so that the final count holds only what area 30 gave.
    for (auto item : g_inv.ground())
        item->remove();
    game_data.current_map = 30;
    auto& pc = cdata.player();
    // Half of 40 reaches the plain wall's threshold of 20, so a wall can break on the first turn.
    pc.skills[163].level = pc.skills[163].base_level = 40;
    int broken = 0;
    for (int k = 0; k < 100; ++k)
        broken += mine_wall(wall_chip) != 0;
    // The lack of finds proves something only if many walls broke, hence this lower bound.
    EXPECT_GT(broken, 50);
    EXPECT_EQ(ground_items(), 0);
}

TEST_F(GatherTest, MiningRunsOutOfTurnsAndTooLittleStaminaCostsNoTime)
{
    auto& pc = cdata.player();
    EXPECT_EQ(mine_wall(hard_wall_chip), 0);
    // mine_wall also gives 0 when its own limit of 40 turns is reached; the message shows that the
    // digging itself gave up.
    EXPECT_TRUE(said("core.activity.dig_mining.fail"));
    EXPECT_EQ(cell_data.at(6, 5).chip, hard_wall_chip);

    pc.sp = -1;
    pc.activity = {};
    // The refusal comes before any activity is set up and hands the turn back to the player.
    EXPECT_EQ(do_dig_after_sp_check(pc), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(pc.activity.type, 0);
    EXPECT_TRUE(said("core.action.dig.too_exhausted"));
}

TEST_F(GatherTest, ASpotGivesMaterialsUntilItRunsDry)
{
    auto& pc = cdata.player();
    pc.skills[163].level = pc.skills[163].base_level = 50;
    cell_featset(5, 5, 0, 25, 0, 0);
    // A 1 here turns spot_mining_or_wall from the wall to a spot, whose position stands in the
    // next two elements.
    rowactre(0) = 1;
    rowactre(1) = 5;
    rowactre(2) = 5;
    // The first call only starts the activity; the calls in the loop below do the work of its
    // turns.
    spot_mining_or_wall(pc);
    EXPECT_TRUE(said("core.activity.dig_mining.start.spot"));
    int turns = 0;
    while (pc.activity.type != 0 && turns < 40)
    {
        --pc.activity.turns;
        spot_mining_or_wall(pc);
        ++turns;
    }
    const bool dry = cell_data.at(5, 5).feat_word == 0;
    // When the spot runs dry is left to chance, so both ends are accepted. An activity that stops
    // early with the feature still in place fails.
    EXPECT_TRUE(dry || turns == 40);
    if (dry)
    {
        EXPECT_TRUE(said("core.activity.material.digging.no_more"));
    }

    // Trait 159 at -3: exhausted on the first turn of gathering.
    trait(159) = -3;
    cell_featset(5, 5, 0, 28, 0, 0);
    pc.activity = {};
    spot_material(pc);
    EXPECT_EQ(pc.activity.type, ActivityKind::search_material);
    --pc.activity.turns;
    spot_material(pc);
    EXPECT_EQ(pc.activity.type, 0);
    EXPECT_EQ(cell_data.at(5, 5).feat_word, 0);
    EXPECT_TRUE(said("core.activity.material.harvesting.no_more"));
}

TEST_F(GatherTest, RandomMaterialKeepsToTheSpotAndTheRarity)
{
    // Material 41 is listed because any spot may give it, yet the draws in the loop must not show
    // it: their rarity arguments stay below 1000.
    const std::set<int> anywhere{1, 2, 3, 6, 23, 30, 38, 40, 41, 43, 44, 45, 48};
    const std::set<int> water{5, 10, 11, 12, 20, 25};
    struct Case
    {
        int spot, level, rarity;
        bool water_too;
    };
    for (const auto& c : {Case{19, 50, 949, false}, Case{13, 50, 300, true}, Case{19, 0, 0, false}})
    {
        atxspot = c.spot;
        std::set<int> seen;
        for (int k = 0; k < 2000; ++k)
            seen.insert(random_material(c.level, c.rarity));
        for (const int id : seen)
        {
            // A draw may also give 0, which belongs to neither set.
            if (id == 0)
                continue;
            EXPECT_TRUE(anywhere.count(id) || (c.water_too && water.count(id))) << c.spot << " " << id;
        }
        EXPECT_FALSE(seen.count(41)) << c.spot;
        if (c.water_too)
        {
            EXPECT_TRUE(seen.count(5));
        }
    }
    // A rarity argument far above 1000 lets the rarest one through.
    atxspot = 19;
    bool rarest = false;
    for (int k = 0; k < 4000 && !rarest; ++k)
        rarest = random_material(60, 100000) == 41;
    EXPECT_TRUE(rarest);
}

TEST_F(GatherTest, MaterialsAreGainedAndLostWithTheirCounts)
{
    matgetmain(7, 2, 1);
    EXPECT_EQ(mat(7), 2);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("core.activity.material.get"), std::string::npos);
    EXPECT_NE(messages.back().find("(2) "), std::string::npos);
    // Taking 5 from 2 leaves -3: the count is not held at zero.
    matdelmain(7, 5);
    EXPECT_EQ(mat(7), -3);
    EXPECT_TRUE(said("core.activity.material.lose_total"));
}

TEST_F(GatherTest, FishAreDrawnAroundTheRodsRank)
{
    // No record: fish 1.
    EXPECT_EQ(fish_select_at_random(0), 1);

    // With rank 0, a rank-0 fish qualifies 21 times in 25, a rank-1 fish
    // 4 times in 25; otherwise fish 1.
    define_fish(7, 0, 100);
    int hits = 0;
    constexpr int draws = 10000;
    for (int k = 0; k < draws; ++k)
        hits += fish_select_at_random(0) == 7;
    // For 10000 draws at 21/25 the standard deviation is about 0.004, so a margin of 0.02 leaves
    // room for chance but not for a wrong share.
    EXPECT_NEAR(hits / static_cast<double>(draws), 21.0 / 25, 0.02);

    // Fish 7 has to go from both tables, so that fish 8 is the only record left to draw.
    the_fish_db.storage.clear();
    the_fish_db.legacy_id_table.clear();
    define_fish(8, 1, 100);
    hits = 0;
    for (int k = 0; k < draws; ++k)
        hits += fish_select_at_random(0) == 8;
    EXPECT_NEAR(hits / static_cast<double>(draws), 4.0 / 25, 0.02);
    // A rod of rank 6 or more draws rank 5 only.
    EXPECT_EQ(fish_select_at_random(9), 1);
}

TEST_F(GatherTest, ACastLandsAnEasyFishIntoTheBackpack)
{
    quarn_test::ScreenFixture screen;
    define_fish(3, 0, 100, 0);
    add(kind(618, 57000, 57002));
    auto& pc = cdata.player();
    pc.skills[185].level = pc.skills[185].base_level = 20;
    auto rod = put(g_inv.pc(), 342, 1);
    rod->param4 = 0;
    rowactre(0) = 0;
    // The first call sets up the activity and keeps the rod in it; later calls take the rod from
    // there.
    spot_fishing(pc, OptionalItemRef{rod});
    EXPECT_EQ(pc.activity.type, ActivityKind::fish);
    EXPECT_EQ(pc.activity.turns, 100);
    // There is no turn limit here: the loop relies on the activity ending itself once its 100
    // turns are counted down.
    while (pc.activity.type != 0)
    {
        --pc.activity.turns;
        spot_fishing(pc, pc.activity.item);
    }
    bool caught = false;
    for (const auto& item : g_inv.pc())
    {
        if (item->number > 0 && static_cast<int>(item->id) == 618)
        {
            caught = true;
            // The caught item carries the fish's number as its subname, while value and weight
            // come from the fish record.
            EXPECT_EQ(item->subname, 3);
            EXPECT_EQ(item->value, 90);
            EXPECT_EQ(item->weight, 700);
        }
    }
    EXPECT_TRUE(caught || said("core.activity.fishing.fail"));
    EXPECT_TRUE(caught);
}

TEST_F(GatherTest, CastingOnePoleOfAStackSpendsItsBaitAlone)
{
    quarn_test::ScreenFixture screen;
    constexpr int water_chip = 42;
    chip_data.at(0)[water_chip].kind = 3;
    // The cell next to the player at (5, 5) becomes water through the kind set above.
    cell_data.at(5, 4).chip = water_chip;
    auto& pc = cdata.player();
    pc.skills[185].level = pc.skills[185].base_level = 20;
    auto poles = put(g_inv.pc(), 342, 3);
    poles->count = 5;
    int work1 = 0;
    int work2 = 0;
    EXPECT_TRUE(proc_magic_by_id(pc, pc, OptionalItemRef{poles}, 185, work1, work2));
    // The chosen pole is cast with one bait less; the two others keep theirs.
    EXPECT_EQ(poles->number, 1);
    EXPECT_EQ(poles->count, 4);
    // The check of the activity's item has a meaning only while fishing is under way, so the test
    // stops here otherwise.
    ASSERT_EQ(pc.activity.type, ActivityKind::fish);
    EXPECT_EQ(pc.activity.item, OptionalItemRef{poles});
    // Pieces are added up, so it does not matter whether the two remaining poles lie in one stack
    // or two.
    int rest = 0;
    for (const auto& item : g_inv.pc())
    {
        if (item->number > 0 && item != poles && static_cast<int>(item->id) == 342)
        {
            rest += item->number;
            EXPECT_EQ(item->count, 5);
        }
    }
    EXPECT_EQ(rest, 2);
}
