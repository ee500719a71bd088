#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "config/config.hpp"
#include "database/asset_db.hpp"
#include "game/map/chip_data.hpp"
#include "game/gather/gather.hpp"
#include "game/combat/combat_fixture.hpp"
#include "game/magic/effect_common.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/item_effects_by_id.hpp"
#include "game/magic/magic.hpp"
#include "ui/ui_support.hpp"
#include "i18n/i18n.hpp"

using namespace quarn;
using quarn::testing::CombatTest;

namespace
{

// The combat fixture; the inventory menu
// and the prompts the effects open take the screen's scripted actions, and
// what they draw lands on its recording canvas.
class ItemEffectsTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        screen.emplace();
        maxitemid = 1000; // the inventory menu's bound on the item kinds
        efstatus = efsource = 0;
        allocate_and_clear_vector(spell, 200);
    }

    void TearDown() override
    {
        screen.reset();
        g_config.is_test = false;
        the_ability_db.storage.clear();
        the_ability_db.legacy_id_table.clear();
        for (auto& chip : chip_data.at(0))
            chip.second.effect = chip.second.kind = 0;
        CombatTest::TearDown();
    }

    static void define_ability(int legacy_id, int cost = 0)
    {
        const data::InstanceId id{"test.ability" + std::to_string(legacy_id)};
        auto& ability = the_ability_db.storage[id];
        ability.id = id;
        ability.legacy_id = legacy_id;
        ability.cost = cost;
        the_ability_db.legacy_id_table[legacy_id] = id;
    }

    static bool use(Character& caster, Character& target, int id, int power, int status = 0,
                    const OptionalItemRef& item = nullptr)
    {
        efid = id;
        efp = power;
        efstatus = status;
        efsource = status == 0 ? 0 : 2;
        return magic(caster, target, item);
    }

    // What the engine gives after `draws` draws of rnd(n) from `seed`.
    static int next_after(int seed, int draws, int n)
    {
        randomize(seed);
        for (int k = 0; k < draws; ++k)
            rnd(n);
        return rnd(1 << 30);
    }

    // Uses the effect with the inventory menu answered by `keys`; every key
    // must be taken.
    bool use_choosing(std::initializer_list<std::string> keys, Character& caster, int id, int power,
                      int status = 0, const OptionalItemRef& item = nullptr)
    {
        screen->push(keys);
        const bool result = use(caster, caster, id, power, status, item);
        EXPECT_TRUE(screen->script.empty()) << screen->script.size() << " keys left";
        screen->script.clear();
        return result;
    }

    std::optional<quarn_test::ScreenFixture> screen;
};

} // namespace

// ---- Growth, decline and faith ----

TEST_F(ItemEffectsTest, BlessedKnowledgeTeachesTwoSpellsAndTheSecondSaysFurthermore)
{
    auto& player = chara(0);
    for (int id = 400; id <= 466; ++id)
        define_ability(id);
    EXPECT_TRUE(use(player, player, 1104, 100, 1));
    ASSERT_EQ(messages.size(), 2u);
    const auto furthermore = i18n::s.get("core.magic.gain_knowledge.furthermore");
    EXPECT_EQ(messages[0].rfind(i18n::s.get("core.magic.gain_knowledge.suddenly"), 0), 0u);
    EXPECT_EQ(messages[1].rfind(furthermore, 0), 0u) << messages[1];
    EXPECT_EQ(obvious, 1);

    // Cursed, without any spell stock: every attempt fails.
    allocate_and_clear_vector(spell, 200);
    messages.clear();
    EXPECT_TRUE(use(player, player, 1104, 100, -1));
    EXPECT_TRUE(said("core.common.nothing_happens"));
    EXPECT_EQ(obvious, 0);
}

TEST_F(ItemEffectsTest, GainSkillTeachesAKnownSkillOnlyAfterItsPatienceRunsOut)
{
    auto& player = chara(0);
    for (int id = 100; id <= 399; ++id)
    {
        define_ability(id);
        player.skills[id].level = player.skills[id].base_level = 1;
    }
    // Every skill is known, so 100 attempts fail (2000 blessed) before the
    // next one teaches: one draw each.
    for (const auto& [status, failures] : {std::pair{0, 100}, std::pair{1, 2000}})
    {
        SCOPED_TRACE(status);
        messages.clear();
        randomize(77);
        EXPECT_TRUE(use(player, player, 1105, 100, status));
        const int got = rnd(1 << 30);
        EXPECT_EQ(got, next_after(77, failures + 1, 300));
        EXPECT_TRUE(said("core.magic.gain_skill"));
    }
}

TEST_F(ItemEffectsTest, SkillSearchesWithNothingToFindEndInNothingHappens)
{
    auto& player = chara(0);
    for (int id = 100; id <= 399; ++id)
        define_ability(id);
    // The player knows no skill: a cursed gain-skill and the growth of a
    // skill find nothing and give up.
    EXPECT_TRUE(use(player, player, 1105, 100, -1));
    EXPECT_TRUE(said("core.common.nothing_happens"));
    messages.clear();
    EXPECT_TRUE(use(player, player, 1119, 500, 1));
    int nothing = 0;
    for (const auto& m : messages)
        nothing += m.find("core.common.nothing_happens") != std::string::npos ? 1 : 0;
    EXPECT_EQ(nothing, 2) << "each pass of a blessed potion gives up on its own";
}

TEST_F(ItemEffectsTest, LevelDescentStopsAtOneAndACursedOneDrawsFortyTimes)
{
    auto& target = chara(20, 1);
    EXPECT_TRUE(use(target, target, 1143, 100));
    EXPECT_TRUE(said("core.common.nothing_happens"));
    EXPECT_EQ(target.level, 1);

    target.level = 5;
    randomize(5);
    EXPECT_TRUE(use(target, target, 1143, 100, -1));
    EXPECT_EQ(target.level, 4);
    EXPECT_EQ(target.experience, 0);
    const int got = rnd(1 << 30);
    EXPECT_EQ(got, next_after(5, 40, 3));
}

// ---- Enhancing, lightening and forging ----

TEST_F(ItemEffectsTest, LighteningScalesPositiveWeightsAndACurseAddsAThousand)
{
    auto& player = chara(0);
    define_item_kind(1, 10000);
    struct Case
    {
        int weight;
        int status;
        int expected;
    };
    for (const auto& c : {Case{1000, 0, 700}, Case{0, 0, 0}, Case{10, -1, 1015}, Case{5, 0, 3}})
    {
        SCOPED_TRACE(c.weight);
        auto item = put(g_inv.pc(), 1, 1);
        item->weight = c.weight;
        // The menu's operation of lightening lists the one item when it
        // weighs anything; a weightless one is not offered, and the menu
        // is left empty-handed.
        messages.clear();
        EXPECT_TRUE(use_choosing({c.weight > 0 ? "select_1" : "cancel"}, player, 1140, 300, c.status));
        EXPECT_EQ(item->weight, c.expected);
        if (c.weight == 0)
            EXPECT_TRUE(said("core.common.nothing_happens"));
        EXPECT_EQ(invctrl(0), 23);
        EXPECT_EQ(invctrl(1), 6);
        item->remove();
    }
}

TEST_F(ItemEffectsTest, TwoHammersOfOneSeedForgeEqualItemsAlike)
{
    auto& player = chara(0);
    define_item_kind(1, 10000);
    define_item_kind(630, 59000);
    struct Forged
    {
        Quality quality;
        int subname;
        decltype(Item::enchantments) enchantments;
    };
    std::vector<Forged> forged;
    for (int k = 0; k < 2; ++k)
    {
        auto item = put(g_inv.pc(), 1, 1);
        item->quality = Quality::good;
        auto hammer = put(g_inv.pc(), 630, 1);
        hammer->param1 = 4242;
        rnd(1000); // the engine is elsewhere each time
        // The item is the first row of the menu.
        EXPECT_TRUE(use_choosing({"select_1"}, player, 49, 100, 0, hammer));
        EXPECT_EQ(hammer->number, 0) << "the hammer is used up";
        forged.push_back({item->quality, item->subname, item->enchantments});
        item->remove();
    }
    EXPECT_EQ(forged[0].quality, Quality::miracle);
    EXPECT_GE(forged[0].subname, 40000);
    EXPECT_EQ(forged[0].subname, forged[1].subname);
    EXPECT_EQ(forged[0].enchantments, forged[1].enchantments);

    // A miracle item and better is out of the hammer's reach: the menu
    // does not offer it. A living item is offered, but the hammer does
    // not touch it either.
    auto item = put(g_inv.pc(), 1, 1);
    item->quality = Quality::miracle;
    auto hammer = put(g_inv.pc(), 630, 1);
    messages.clear();
    EXPECT_TRUE(use_choosing({"cancel"}, player, 49, 100, 0, hammer));
    EXPECT_FALSE(said("core.magic.gadrovs_hammer.apply"));
    EXPECT_EQ(hammer->number, 1);
    item->quality = Quality::good;
    item->set_flag(ItemFlag::is_alive);
    EXPECT_TRUE(use_choosing({"select_1"}, player, 49, 100, 0, hammer));
    EXPECT_TRUE(said("core.magic.gadrovs_hammer.no_effect"));
    EXPECT_EQ(item->quality, Quality::good);
    EXPECT_EQ(hammer->number, 1);
}

// ---- Recharging and alchemy ----

TEST_F(ItemEffectsTest, RechargeFillsUpToOneAboveTheKindsMaximum)
{
    auto& player = chara(0);
    define_item_kind(120, 56000);
    the_item_db.storage.at(data::InstanceId{"test.kind120"}).chargelevel = 4;
    int successes = 0;
    for (int seed = 1; seed <= 60; ++seed)
    {
        messages.clear();
        auto rod = put(g_inv.pc(), 120, 1);
        rod->set_flag(ItemFlag::has_charge); // as the making of a rod sets it
        rod->count = 4;
        randomize(seed);
        EXPECT_TRUE(use_choosing({"select_1"}, player, 1129, 1000));
        if (said("core.magic.fill_charge.apply"))
        {
            ++successes;
            EXPECT_EQ(rod->count, 5) << "4 - 4 + 1 charge is added";
        }
        if (rod->number > 0)
            rod->remove();
    }
    EXPECT_GT(successes, 0);

    messages.clear();
    auto rod = put(g_inv.pc(), 120, 1);
    rod->set_flag(ItemFlag::has_charge);
    rod->count = 5;
    EXPECT_TRUE(use_choosing({"select_1"}, player, 1129, 1000));
    EXPECT_TRUE(said("core.magic.fill_charge.cannot_recharge_anymore"));
    EXPECT_EQ(rod->count, 5);

    // The spell spends its stored power before the choice, even when the
    // choice is then cancelled.
    game_data.charge_power = 15;
    define_ability(630);
    EXPECT_TRUE(use_choosing({"cancel"}, player, 630, 100));
    EXPECT_EQ(game_data.charge_power, 5);
    EXPECT_EQ(obvious, 0);
}

TEST_F(ItemEffectsTest, AlchemyThatFindsNothingKeepsTheChosenItem)
{
    auto& player = chara(0);
    // Every kind that can be made costs far more than the chosen stack
    // (of no value) is worth.
    define_item_kind(2, 10000);
    define_item_kind(1, 10000);
    for (const char* id : {"test.kind1", "test.kind2"})
    {
        auto& costly = the_item_db.storage.at(data::InstanceId{id});
        costly.rarity = 100000;
        costly.value = 10000000;
    }
    fill(g_inv.pc(), 2);
    auto item = *g_inv.pc().begin();
    item->set_number(3);
    // The menu takes one piece of the first stack; with the pack full the
    // other two fall to the ground at the player's feet.
    EXPECT_TRUE(use_choosing({"select_1"}, player, 1132, 100));
    EXPECT_TRUE(said("core.common.nothing_happens"));
    int kept = 0;
    int others = 0;
    for (const auto& it : g_inv.pc())
        (static_cast<int>(it->id) == 2 ? kept : others) += it->number;
    EXPECT_EQ(kept, static_cast<int>(g_inv.pc().size())) << "the chosen piece came back";
    EXPECT_EQ(others, 0);
    int fallen = 0;
    for (const auto& it : g_inv.ground())
        fallen += static_cast<int>(it->id) == 2 && it->pos == player.position ? it->number : 0;
    EXPECT_EQ(fallen, 2);
}

// ---- Skill actions and companions ----

TEST_F(ItemEffectsTest, StaminaRuleNeverTiresFromFiftyAndChargesHalfWhenTired)
{
    define_ability(185, 20);
    auto& player = chara(0);
    for (const int sp : {50, 51, 200})
    {
        for (int seed = 0; seed < 30; ++seed)
        {
            player.sp = sp;
            player.max_sp = 200;
            randomize(seed);
            EXPECT_TRUE(skill_action_stamina(player, 185)) << sp;
        }
    }
    // Stamina 0 fails unless the draw is 0; the tired one pays 20 / 2 + 1.
    int tired = 0;
    for (int seed = 0; seed < 30; ++seed)
    {
        player.sp = 0;
        randomize(seed);
        if (!skill_action_stamina(player, 185))
        {
            ++tired;
            EXPECT_EQ(player.sp, -11);
        }
    }
    EXPECT_GT(tired, 25);
}

TEST_F(ItemEffectsTest, FishingFromWaterAndTiredFishers)
{
    define_ability(185, 20);
    auto& player = chara(0, 10, 5, 5);
    player.skills[185].level = 10;
    auto pole = put(g_inv.pc(), 342, 1);
    pole->count = 5;
    constexpr int water = 700;
    chip_data.at(0)[water].kind = 3;
    cell_data.at(5, 4).chip = water;

    // Standing in water, no spot will do.
    cell_data.at(5, 5).chip = water;
    EXPECT_FALSE(use(player, player, 185, 100, 0, pole));
    EXPECT_TRUE(said("core.magic.fish.cannot_during_swim"));

    // A fisher too tired to cast pays for trying all the same.
    cell_data.at(5, 5).chip = 0;
    bool tired = false;
    for (int seed = 0; seed < 20 && !tired; ++seed)
    {
        messages.clear();
        player.sp = 0;
        randomize(seed);
        EXPECT_TRUE(use(player, player, 185, 100, 0, pole));
        tired = said("core.magic.common.too_exhausted");
        if (tired)
        {
            EXPECT_EQ(player.sp, -11);
            EXPECT_EQ(pole->count, 5) << "no bait is used";
        }
    }
    EXPECT_TRUE(tired);
}

TEST_F(ItemEffectsTest, AnAllyReadingACompanionBookGetsNothingAndStaysObvious)
{
    chara(0);
    auto& ally = chara(3);
    for (const int id : {1122, 1123, 1137, 1138})
    {
        SCOPED_TRACE(id);
        messages.clear();
        EXPECT_TRUE(use(ally, ally, id, 100));
        EXPECT_TRUE(said("core.common.nothing_happens"));
        EXPECT_EQ(obvious, 1);
    }
}

// ---- Escape and treasure maps ----

TEST_F(ItemEffectsTest, EscapeArmsACountdownOrCancelsThePendingOne)
{
    auto& player = chara(0);
    game_data.destination_outer_map = 4;
    EXPECT_TRUE(use(player, player, 1141, 100));
    EXPECT_GE(game_data.return_countdown, 5);
    EXPECT_LE(game_data.return_countdown, 14);
    EXPECT_EQ(game_data.destination_map, 4);
    EXPECT_EQ(game_data.destination_dungeon_level, 1);

    EXPECT_TRUE(use(player, player, 1141, 100));
    EXPECT_TRUE(said("core.magic.escape.cancel"));
    EXPECT_EQ(game_data.return_countdown, 0);
}

TEST_F(ItemEffectsTest, ATreasureMapShowsTheSameCellsAtEveryReading)
{
    auto& player = chara(0);
    map_data.width = map_data.height = 40;
    cell_data.init(40, 40);
    // The paper the map is drawn on.
    the_asset_db.storage.emplace(data::InstanceId{"core.paper"}, AssetData{data::InstanceId{"core.paper"}, 4, 0, 0, 500, 400});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            cell_data.at(x, y).chip = (x * 7 + y * 3) % 200;
    auto map = put(g_inv.pc(), 621, 2);

    // Away from the world map the spot stays unchosen.
    EXPECT_TRUE(use(player, player, 1136, 100, 0, map));
    EXPECT_TRUE(said("core.magic.map.need_global_map"));
    EXPECT_EQ(map->param1, 0);

    map_data.type = 1;
    g_config.is_test = true; // the paper does not wait for a key
    screen->calls.clear();
    EXPECT_TRUE(use(player, player, 1136, 100, 0, map));
    EXPECT_EQ(map->number, 1) << "only the piece read gets the spot";
    ASSERT_NE(map->param1, 0);
    const int x = map->param1;
    const int y = map->param2;
    const auto first_paper = screen->calls;
    screen->calls.clear();
    EXPECT_TRUE(use(player, player, 1136, 100, 0, map));
    EXPECT_EQ(map->param1, x);
    EXPECT_EQ(map->param2, y);
    EXPECT_EQ(screen->calls, first_paper) << "the same paper is drawn at every reading";
    EXPECT_FALSE(screen->with("mes").empty()) << "the spot is marked";
    const auto cells = treasure_map_cells(x, y);
    ASSERT_EQ(cells.size(), 35u);
    EXPECT_EQ(cells[2 * 7 + 3], cell_data.at(x, y).chip) << "the spot is the middle cell";
    EXPECT_EQ(map->number, 1) << "reading does not use the map up";
}

TEST_F(ItemEffectsTest, ATreasureMapOfATinyWorldReadsNoCellOffIt)
{
    map_data.width = 6;
    map_data.height = 5;
    map_data.type = 1;
    cell_data.init(6, 5);
    const auto spot = treasure_map_choose_spot();
    EXPECT_EQ(spot.x, 4);
    EXPECT_EQ(spot.y, 3);
    EXPECT_FALSE(treasure_map_cell_fit(6, 3));
    EXPECT_FALSE(treasure_map_cell_fit(-1, 3));
    const auto cells = treasure_map_cells(spot.x, spot.y);
    EXPECT_EQ(cells[2 * 7 + 6], -1) << "column x + 3 lies off the map";
    EXPECT_EQ(cells[4 * 7 + 0], -1) << "row y + 2 lies off the map";
    EXPECT_EQ(cells[2 * 7 + 3], 0);
}
