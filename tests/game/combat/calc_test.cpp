/*
 * Checks the formulas for hits, damage, protection, prices, levels, elements and spell costs
 * against worked numbers. The formulas share global variables such as critical, damage and
 * dmgmulti, so the fixture gives them known values before a test and resets them after it. Chance
 * is pinned by seeding the one random generator with randomize: a test replays the same draws by
 * hand, looks at the next number after a call, or counts outcomes over many seeds. Abilities and
 * item kinds live in global tables, so a test defines the ones it needs before it calls a formula
 * on them.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "support/default_options.hpp"
#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/combat/calc_attack.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/combat/element.hpp"
#include "game/game_state_fixture.hpp"
#include "game/state/variables.hpp"

using namespace quarn;

namespace
{

class CalcTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        allocate_and_clear_vector(trait, 500);
        attackskill = 100;
        attackrange = 0;
        attacknum = 1;
        critical = 0;
        ammoproc = -1;
        ammoprocbk = -1;
    }

    void TearDown() override
    {
        // The ability tables outlive a test. Both are emptied, since an entry left in only one of
        // them would give a number without data or data without a number.
        the_ability_db.storage.clear();
        the_ability_db.legacy_id_table.clear();
        attackskill = attackrange = attacknum = critical = ammoproc = ammoprocbk = 0;
        rangedist = dice1 = dice2 = dmgfix = damage = orgdmg = 0;
        dmgmulti = 0.0;
        GameStateTest::TearDown();
    }

    // Enters the ability in both tables: the data under its string id, and the number pointing to
    // that id. A second call with the same number replaces the first definition, so a test can
    // redefine an ability with another cost or difficulty.
    static void define_ability(int legacy_id, int related = 0, int cost = 0, int difficulty = 0)
    {
        const data::InstanceId id{"test.ability" + std::to_string(legacy_id)};
        AbilityData a;
        a.id = id;
        a.legacy_id = legacy_id;
        a.related_basic_attribute = related;
        a.cost = cost;
        a.difficulty = difficulty;
        the_ability_db.storage.insert_or_assign(id, a);
        the_ability_db.legacy_id_table.insert_or_assign(legacy_id, id);
    }

    // Only the state is set. Everything else stays as the slot had it, so calling this twice for
    // one slot does not reset changes made in between.
    Character& chara(int slot)
    {
        auto& c = cdata[slot];
        c.set_state(Character::State::alive);
        return c;
    }

    // Puts a plain 2d6 weapon of weight 1000 and skill 100 into the player's inventory. The item
    // handle is returned so that a test can change single fields before the blow is worked out.
    ItemRef weapon(int kind = 1)
    {
        define_item_kind(kind, 10000);
        auto w = put(g_inv.pc(), kind, 1);
        w->skill = 100;
        w->weight = 1000;
        w->dice_x = 2;
        w->dice_y = 6;
        return w;
    }
};

// The hit test's draws, replayed from the same seed.
struct Draws
{
    // Constructing this reseeds the generator the game code uses as well. Anything else drawn
    // between construction and the last call would shift the replay.
    explicit Draws(std::int64_t seed)
    {
        randomize(seed);
    }
    int operator()(int n)
    {
        return rnd(n);
    }
};

TEST_F(CalcTest, HitTestDrawsInTheSpecifiedOrder)
{
    auto& attacker = chara(0);
    auto& target = chara(60);
    const auto w = weapon();
    attacker.skills[100].level = 30;
    target.dv = 40;

    for (std::int64_t seed = 0; seed < 200; ++seed)
    {
        randomize(seed);
        const int result = calcattackhit(attacker, target, w, {});
        // Accuracy and evasion are fetched before Draws reseeds the generator, so that whatever
        // these calls do cannot disturb the replayed sequence.
        const int accuracy = calc_accuracy(attacker, target, w, {}, true);
        const int evasion = calc_evasion(target);

        Draws draw{seed};
        int expected = 0;
        bool expected_critical = false;
        // The order of the operands is part of the rule: draw(200) is taken only if the first draw
        // was 50 or more. The first draw alone gives a critical hit in 50 of 5000 cases, one in a
        // hundred.
        if (draw(5000) < 0 + 50 || draw(200) < attacker.critical_rate)
        {
            expected = 1;
            expected_critical = true;
        }
        else if (draw(20) == 1)
        {
            expected = -1;
        }
        else if (draw(20) == 0)
        {
            expected = 1;
        }
        else
        {
            // Accuracy is drawn before evasion, in two statements because the order of evaluation
            // inside one comparison is not fixed. A tie is a miss. The evasion bound is
            // whole-number arithmetic: an evasion of 41 gives 41 * 3 / 2 = 61.
            const int a = rnd_capped(accuracy);
            const int b = rnd_capped(evasion * 3 / 2);
            expected = a > b ? 1 : -1;
        }
        EXPECT_EQ(result, expected) << seed;
        // The first call may have left critical at 1. It is cleared and the same seed is played
        // again, so that the flag read below belongs to this seed alone.
        critical = 0;
        randomize(seed);
        calcattackhit(attacker, target, w, {});
        EXPECT_EQ(critical == 1, expected_critical) << seed;
    }
}

TEST_F(CalcTest, SleepingAndDimmedTargets)
{
    auto& attacker = chara(0);
    auto& target = chara(60);
    const auto w = weapon();
    target.sleep = 5;

    // Asleep: a sure hit without any draw.
    randomize(5);
    // The first number after seed 5 serves as a probe. If the hit test drew even once, the rnd
    // call after it would return the second number of the sequence instead.
    const int next = rnd(1000000);
    randomize(5);
    EXPECT_EQ(calcattackhit(attacker, target, w, {}), 1);
    EXPECT_EQ(critical, 0);
    EXPECT_EQ(rnd(1000000), next);

    // Dimmed: a critical hit on one draw in four, before anything else.
    target.sleep = 0;
    target.dimmed = 3;
    int criticals = 0;
    for (std::int64_t seed = 0; seed < 100; ++seed)
    {
        randomize(seed);
        // Looks ahead at the first draw, then seeds again so that the hit test gets that same
        // draw.
        const bool first = rnd(4) == 0;
        randomize(seed);
        const int result = calcattackhit(attacker, target, w, {});
        if (first)
        {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(critical, 1);
            ++criticals;
        }
    }
    // About 25 of the 100 seeds should start with a 0. The bound of 10 shows that the branch above
    // was really entered, with ample room for chance.
    EXPECT_GT(criticals, 10);
}

TEST_F(CalcTest, OnlyAnEvasionSkillEvades)
{
    auto& attacker = chara(0);
    auto& target = chara(60);
    const auto w = weapon();
    target.dv = 500;
    // Gathers the different results over all seeds. A dv of 500 makes the target hard to hit, yet
    // the result -2, an evasion, must not turn up while skill 187 is missing; the failures are
    // ordinary misses of -1.
    std::set<int> without;
    for (std::int64_t seed = 0; seed < 300; ++seed)
    {
        randomize(seed);
        without.insert(calcattackhit(attacker, target, w, {}));
    }
    EXPECT_EQ(without.count(-2), 0u);

    target.skills[187].level = 50; // tohit 50 is below 500
    int evaded = 0;
    for (std::int64_t seed = 0; seed < 300; ++seed)
    {
        randomize(seed);
        evaded += calcattackhit(attacker, target, w, {}) == -2 ? 1 : 0;
    }
    EXPECT_GT(evaded, 100);
}

TEST_F(CalcTest, ProtectionRolls)
{
    auto& c = chara(60);
    c.pv = 100;
    EXPECT_EQ(calc_attack_protection(c), (ProtectionRoll{100, 3, 10}));
    // A negative pv counts as no protection: the first value stops at 0 and the other two at 1.
    c.pv = -5;
    EXPECT_EQ(calc_attack_protection(c), (ProtectionRoll{0, 1, 1}));
    c.equipment_weight = 35000; // heavy armour: the heavy armour skill guards
    c.pv = 0;
    c.skills[169].level = 40;
    c.skills[12].level = 20;
    EXPECT_EQ(calc_attack_protection(c), (ProtectionRoll{42, 2, 7}));
}

TEST_F(CalcTest, DiceOnlyModeKeepsThePreviousDamage)
{
    auto& attacker = chara(0);
    auto& target = chara(60);
    const auto w = weapon();
    w->damage_bonus = -300;
    // The value 77 is a marker. Dice-only mode fills in dmgfix, dice1, dice2 and dmgmulti but
    // rolls nothing, so the old content of damage comes back as the result.
    damage = 77;
    EXPECT_EQ(
        calcattackdmg(attacker, target, w, {}, AttackDamageCalculationMode::dice_only), 77);
    EXPECT_EQ(dmgfix, -300);
    EXPECT_EQ(dice1, 2);
    EXPECT_EQ(dice2, 6);
    EXPECT_DOUBLE_EQ(dmgmulti, 0.6);

    randomize(1);
    // A full calculation limits the fixed part to -100, where dice-only mode reports the raw -300.
    // Two six-sided dice reach 12 at most, so the sum is far below zero and the result stops at 0.
    const int rolled = calcattackdmg(attacker, target, w, {});
    EXPECT_EQ(dmgfix, -100);
    EXPECT_EQ(rolled, 0);
}

TEST_F(CalcTest, CriticalHitsUseTheMaximumOfTheDice)
{
    auto& attacker = chara(0);
    auto& target = chara(60);
    const auto w = weapon();
    w->weight = 30000; // the weight bonus stops at x 1.5
    attacker.skills[10].level = 45;
    // The damage formula reads critical as an input, the same global in which the hit test leaves
    // its verdict. Setting it by hand spares the search for a seed that gives a critical hit.
    critical = 1;
    randomize(2);
    const int result = calcattackdmg(attacker, target, w, {});
    // multiplier (45 / 45.0 + 0.6) = 160 %, x 1.5 = 240 %; dice max 12.
    EXPECT_EQ(orgdmg, 12 * 240 / 100);
    EXPECT_EQ(result, orgdmg); // no protection
}

TEST_F(CalcTest, PiercingAndRangeTables)
{
    // The last pair is the counterexample: id 3 has a rate of 0, so piercing is not granted to
    // just any id.
    for (const auto& [id, rate] :
         std::vector<std::pair<int, int>>{{1, 5}, {2, 10}, {788, 15}, {741, 20}, {482, 25},
                                          {677, 30}, {758, 35}, {781, 40}, {716, 50},
                                          {739, 65}, {759, 100}, {3, 0}})
    {
        EXPECT_EQ(calc_rate_to_pierce(id), rate) << id;
    }
    EXPECT_EQ(calc_effective_range(999)[0], 100);
    EXPECT_EQ(calc_effective_range(999)[9], 20);
    EXPECT_EQ(calc_effective_range(514)[7], 50);
    EXPECT_EQ(calc_effective_range(58)[2], 100);
}

TEST_F(CalcTest, EveryRowOfTheAbilityDamageTable)
{
    auto& caster = chara(60);
    // The rows below are worked out for b = 60, a = 300 and a piety of 700. A change to any of
    // these inputs may call for new expected values.
    caster.skills[16].level = 60; // b
    caster.piety = 700;
    const int a = 300;
    using R = SkillDamageRoll;
    const std::vector<std::pair<int, R>> rows = {
        {400, {3, 13, 10, 0, 0}},       {401, {4, 18, 20, 0, 0}},
        {402, {7, 31, 50, 0, 0}},       {403, {11, 48, 150, 0, 0}},
        {404, {6, 26, 30, 0, 0}},       {405, {4, 22, 30, 0, 0}},
        {406, {0, 1, 900, 0, 0}},       {407, {0, 1, 750, 0, 0}},
        {411, {0, 1, 1800, 0, 0}},      {412, {0, 1, 900, 0, 0}},
        {414, {5, 15, 0, 60, 175}},     {415, {8, 21, 0, 56, 300}},
        {416, {8, 21, 0, 58, 300}},     {417, {8, 21, 0, 59, 300}},
        {418, {7, 21, 0, 53, 300}},     {419, {10, 16, 0, 51, 255}},
        {420, {10, 16, 0, 50, 255}},    {421, {10, 16, 0, 52, 255}},
        {422, {10, 17, 0, 53, 255}},    {423, {10, 17, 0, 54, 255}},
        {431, {7, 23, 0, 51, 210}},     {432, {7, 23, 0, 50, 210}},
        {433, {7, 28, 0, 59, 210}},     {434, {7, 28, 0, 57, 210}},
        {459, {8, 20, 0, 60, 175}},     {460, {6, 19, 0, 60, 100}},
        {461, {0, 1, 70, 0, 0}},        {601, {5, 7, 15, 56, 200}},
        {602, {5, 8, 7, 50, 100}},      {606, {5, 8, 7, 59, 100}},
        {611, {5, 8, 7, 54, 100}},      {612, {4, 7, 4, 0, 0}},
        {613, {7, 4, 1, 0, 0}},         {614, {7, 4, 1, 0, 0}},
        {615, {7, 5, 0, 55, 260}},      {616, {7, 5, 0, 58, 260}},
        {617, {7, 4, 0, 0, 220}},       {618, {7, 4, 0, 0, 280}},
        {623, {7, 12, 0, 0, 0}},        {624, {4, 7, 0, 0, 0}},
        {636, {4, 11, 1, 0, 0}},        {644, {3, 28, 1, 0, 0}},
        {655, {4, 40, 0, 57, 300}},
    };
    for (const auto& [id, roll] : rows)
    {
        // Attribute 16 ties each ability to the caster's skills[16], which is where b comes from.
        define_ability(id, 16);
        EXPECT_EQ(calc_skill_damage(caster, id, a), roll) << id;
    }
    // Ability 408 is defined and still has no roll, so the data entry alone does not make a damage
    // skill. The ids 399 and 656 lie just outside the range of the rows, 400 to 655.
    define_ability(408, 16);
    EXPECT_EQ(calc_skill_damage(caster, 408, a), std::nullopt);
    EXPECT_EQ(calc_skill_damage(caster, 399, a), std::nullopt);
    EXPECT_EQ(calc_skill_damage(caster, 656, a), std::nullopt);
}

TEST_F(CalcTest, ItemPricesBeforeAndAfterTheModeRules)
{
    define_item_kind(10, 10000);
    auto item = put(g_inv.pc(), 10, 1);
    item->value = 1000;
    item->identify_state = IdentifyState::completely;
    item->curse_state = CurseState::doomed;
    cdata.player().level = 1;
    EXPECT_EQ(calcitemvalue(item, 0), 200); // skill 156 at 0 changes nothing

    // Charges at -1 sell for a tenth of the price.
    item->curse_state = CurseState::none;
    item->set_flag(ItemFlag::has_charge);
    item->count = -1;
    EXPECT_EQ(calcitemvalue(item, 0), 100);

    // A stolen item fetches 1 in the player's own shop.
    item->set_flag(ItemFlag::has_charge, false);
    item->set_flag(ItemFlag::is_stolen);
    EXPECT_EQ(calcitemvalue(item, 2), 1);

    // Unidentified: a stable price near the player's level, even at level 0.
    auto unknown = put(g_inv.pc(), 10, 1);
    unknown->identify_state = IdentifyState::unidentified;
    // The huge real value must not show through: the price of an unidentified item stays under 200
    // at level 20. Two calls in a row have to agree, so the price may not be drawn afresh each
    // time.
    unknown->value = 999999;
    cdata.player().level = 0;
    EXPECT_GE(calcitemvalue(unknown, 0), 1);
    cdata.player().level = 20;
    const int price = calcitemvalue(unknown, 0);
    EXPECT_EQ(calcitemvalue(unknown, 0), price);
    EXPECT_LT(price, 200);
}

TEST_F(CalcTest, GenerationLevels)
{
    game_data.current_dungeon_level = 40;
    int low = 0;
    for (std::int64_t seed = 0; seed < 400; ++seed)
    {
        randomize(seed);
        const int q0 = calcfixlv(Quality::none);
        EXPECT_GE(q0, 1);
        EXPECT_LE(q0, 5);
        EXPECT_LE(std::abs(q0 - 2), 3);
        for (const auto q : {Quality::bad, Quality::godly, Quality::special})
        {
            const int level = calcfixlv(q);
            EXPECT_GE(level, 1);
            EXPECT_LE(level, 5);
        }
        const int objlv = calcobjlv(0);
        // Counts the object levels from 1 to 3. Three in four of 400 seeds would be 300, and the
        // bound of 250 leaves room for chance, even though the dungeon level is 40.
        low += objlv >= 1 && objlv <= 3 ? 1 : 0;
    }
    EXPECT_GT(low, 250); // three in four, and more by chance
    // Quality 0 counts as 2: a first draw that ends the stages leaves 2.
    for (std::int64_t seed = 0;; ++seed)
    {
        randomize(seed);
        // The loop has no upper bound but ends soon: 32 of the 35 possible draws are 3 or more.
        // The generator is then seeded again, so that calcfixlv meets the very draw that was
        // tested here.
        if (rnd(35) >= 3)
        {
            randomize(seed);
            EXPECT_EQ(calcfixlv(Quality::none), 2);
            break;
        }
    }
}

TEST_F(CalcTest, FameLossDrawsNothingForSmallAmounts)
{
    auto& c = chara(60);
    // The sum is -200 / 100 + 5 = 3. The loss is reported as 3 although there is no fame to lose,
    // and the stored fame is raised to its floor of 0 and not lowered to -203.
    c.fame = -200; // fame / divisor + 5 = 3
    randomize(4);
    const int next = rnd(1000000);
    randomize(4);
    EXPECT_EQ(decrease_fame(c, 100), 3);
    EXPECT_EQ(c.fame, 0);
    EXPECT_EQ(rnd(1000000), next);

    c.fame = 10000;
    randomize(4);
    const int lost = decrease_fame(c, 10);
    // The base is 10000 / 10 + 5 = 1005, and chance moves it by up to half, 502 either way. The
    // loss therefore lies between 503 and 1507.
    EXPECT_GE(lost, 1005 - 502);
    EXPECT_LE(lost, 1005 + 502);
    EXPECT_EQ(c.fame, 10000 - lost);
}

TEST_F(CalcTest, RandomElementsStayWithinFireToMagic)
{
    const int difficulty[] = {100, 100, 100, 70, 50, 80, 40, 60, 60, 30, 20, 50, 10, 40};
    for (int e = 50; e <= 63; ++e)
    {
        // All fourteen elements are defined, including 61 to 63, so the upper limit of 60 checked
        // below does not come from missing data.
        define_ability(e, 0, 0, difficulty[e - 50]);
    }
    std::set<int> seen;
    randomize(9);
    for (int k = 0; k < 500; ++k)
    {
        seen.insert(randomele());
    }
    // The set is sorted, so its first and last entries are the smallest and largest element drawn
    // in 500 tries.
    EXPECT_GE(*seen.begin(), 50);
    EXPECT_LE(*seen.rbegin(), 60);
    EXPECT_EQ(element_color_id(50), ColorIndex::red);
    EXPECT_EQ(element_color_id(63), ColorIndex::green);
    EXPECT_EQ(element_color_id(61), ColorIndex::none);
}

TEST_F(CalcTest, ResistanceChangesStayWithinBoundsAndSmallOnesAreSilent)
{
    auto& c = chara(60);
    c.skills[50].base_level = 180;
    // 180 + 49 would be 229 and stops at 200, without a message because the change is small. The
    // loss of 500 below would lead to -300 and stops at 50, and this one is announced.
    chara_gain_registance(c, 50, 49);
    EXPECT_EQ(c.skills[50].base_level, 200);
    EXPECT_TRUE(messages.empty());
    chara_gain_registance(c, 50, -500);
    EXPECT_EQ(c.skills[50].base_level, 50);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("core.element.resist.lose._50"), std::string::npos);

    // The element's name depends on the global efid as well as on the element. CalcTest's own
    // TearDown does not reset efid, so the test sets it back to 0 itself.
    efid = 613;
    EXPECT_NE(elename(52).find("core.element.name.rotten"), std::string::npos);
    efid = 0;
}

TEST_F(CalcTest, SpellSuccessOfTheMountAndCosts)
{
    const quarn::testing::DefaultOptions options;
    auto& mount = chara(5);
    game_data.mount = 5;
    define_ability(420, 16, 10, 200);
    EXPECT_EQ(calc_spell_success_rate(mount, 420), 65);
    // Skill 301 of the player, not of the mount, lifts the rate from 65 to 95. That is also the
    // rate of the same character once it is no longer the mount.
    cdata.player().skills[301].level = 60;
    EXPECT_EQ(calc_spell_success_rate(mount, 420), 95);
    game_data.mount = 0;
    EXPECT_EQ(calc_spell_success_rate(mount, 420), 95);

    EXPECT_EQ(calc_spell_cost_mp(cdata.player(), 420), 10);
    EXPECT_EQ(calc_spell_cost_mp(mount, 420), 5); // level 0 pays half

    // The ability has a cost of 0, and casting it still uses up one from the stock.
    define_ability(421, 16, 0, 0);
    randomize(1);
    EXPECT_EQ(calc_spell_cost_stock(cdata.player(), 421), 1);
}

TEST_F(CalcTest, ColoursAndScore)
{
    randomize(6);
    // Seeded colours depend on this number and on k, so two calls with the same k must agree,
    // however many random draws lie between them.
    game_data.random_seed = 12345;
    for (int k = 0; k < 200; ++k)
    {
        const int any = generate_color(ColorIndex::random_any, k);
        EXPECT_GE(any, 0);
        EXPECT_LE(any, 20);
        EXPECT_NE(generate_color(ColorIndex::random_furniture, k), 3);
        EXPECT_EQ(
            generate_color(ColorIndex::random_seeded, k),
            generate_color(ColorIndex::random_seeded, k));
    }
    cdata.player().level = 10;
    game_data.deepest_dungeon_level = 5;
    game_data.kill_count = 25;
    game_data.score_state = 1;
    EXPECT_EQ(calcscore(), 150);
    // Level, depth and kills stay the same, so the drop from 150 to 16 is due to score_state
    // alone.
    game_data.score_state = 2;
    EXPECT_EQ(calcscore(), 16);
}

} // namespace
