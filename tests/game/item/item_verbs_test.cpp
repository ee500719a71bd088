// Item verbs: meals and hunger, cooking and rotting, drinking potions and
// from wells, the liquids, using and dipping, curses and identification.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "game/activity/activity.hpp"
#include "game/map/chip_data.hpp"
#include "game/combat/combat_fixture.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/food.hpp"
#include "game/item/item_verbs.hpp"
#include "game/magic/magic.hpp"
#include "game/item/random_generation_sets.hpp"
#include "i18n/i18n.hpp"
#include "ui/ui_support.hpp"
#include "support/printed_messages.hpp"

using namespace quarn;

namespace
{

// The player and an ally on a small map, food, potion, well, bed and
// equipment kinds.
class ItemVerbsTest : public quarn::testing::CombatTest
{
protected:
    // Reports of failed Lua callbacks and the wishes print for real.
    quarn_test::TestMessageWindow message_window;

    // A character counts as seen when its fov_stamp equals msync, so both stamps are set to the 5
    // given to msync here. A test that needs an unseen character gives it another stamp.
    void SetUp() override
    {
        CombatTest::SetUp();
        msync = 5;
        auto& pc = chara(0, 10, 3, 3);
        pc.fov_stamp = msync;
        auto& ally = chara(1, 10, 4, 3);
        ally.fov_stamp = msync;
        // Each id a test puts down, apart from those it defines itself, needs its kind defined
        // here first. Some tests define an id again to change its category.
        define_item_kind(233, 57000);
        define_item_kind(204, 57000);
        define_item_kind(180, 57000);
        define_item_kind(392, 52000);
        define_item_kind(31, 52000);
        define_item_kind(109, 60000, 60001);
        define_item_kind(602, 60000, 60001);
        define_item_kind(601, 52000);
        define_item_kind(516, 52000);
        define_item_kind(700, 60000, 60004);
        define_item_kind(1, 10000);
        define_item_kind(800, 59000);
        initialize_picfood();
        // These globals feed the potion and liquid code, so a value left by one test would change
        // the results of the next. They are cleared both here and in TearDown.
        potionthrow = potionspill = 0;
        efstatus = efsource = 0;
    }

    void TearDown() override
    {
        potionthrow = potionspill = 0;
        efstatus = efsource = 0;
        CombatTest::TearDown();
    }

};

} // namespace



// Both calls take 8 points off. Going from 5005 to 4997 passes below 5000 and prints the hungry
// message, while going from 3005 to 2997 passes below 3000 in silence.
TEST_F(ItemVerbsTest, HungerSpeaksOnlyWhenItCrossesABand)
{
    auto& pc = cdata.player();
    pc.nutrition = 5005;
    get_hungry(pc);
    EXPECT_EQ(pc.nutrition, 4997);
    EXPECT_TRUE(said("core.food.hunger_status.hungry"));

    messages.clear();
    pc.nutrition = 3005;
    get_hungry(pc);
    EXPECT_EQ(pc.nutrition, 2997);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ItemVerbsTest, AMealScalesItsListAndNutritionByQuality)
{
    struct Case
    {
        int quality;
        int category;
        std::vector<int> values; // skills 10, 11, 17
        int nutrition;
    };
    // Quality 5 triples the skill values of quality 0, so 15, 20 and 5 become 45, 60 and 15.
    // Nutrition grows 1.75 times, from 3500 to 6125, but only in category 57000; the same quality
    // in category 59000 stays at 3500.
    for (const auto& c : {Case{0, 57000, {15, 20, 5}, 3500}, Case{5, 57000, {45, 60, 15}, 6125},
             Case{5, 59000, {45, 60, 15}, 3500}})
    {
        SCOPED_TRACE(c.quality);
        // Defining the same id again makes the category the only difference between the last two
        // cases.
        define_item_kind(233, c.category);
        auto& pc = cdata.player();
        pc.nutrition = 4000;
        auto food = put(g_inv.pc(), 233, 1);
        food->param1 = 1000;
        food->param2 = c.quality;
        messages.clear();
        apply_general_eating_effect(pc, food);
        // The meal leaves its list in globals: row 0 of fdlist holds skill ids, row 1 their
        // values, and fdmax the number of entries. The checks below read three entries, so a
        // different count has to stop the test.
        ASSERT_EQ(fdmax, 3);
        EXPECT_EQ((std::vector<int>{fdlist(0, 0), fdlist(0, 1), fdlist(0, 2)}), (std::vector<int>{10, 11, 17}));
        EXPECT_EQ((std::vector<int>{fdlist(1, 0), fdlist(1, 1), fdlist(1, 2)}), c.values);
        // The global nutrition holds what this one meal was worth, while pc.nutrition holds the
        // running total, which is why it is reset to 4000 for each case.
        EXPECT_EQ(nutrition, c.nutrition);
        EXPECT_EQ(pc.nutrition, 4000 + c.nutrition);
        if (c.quality == 0)
        {
            EXPECT_TRUE(said("core.food.effect.raw_meat"));
        }
        food->remove();
    }
}

TEST_F(ItemVerbsTest, ACursedMealHalvesNutritionAndMakesTheEaterVomit)
{
    define_item_kind(704, 57000);
    auto& pc = cdata.player();
    pc.nutrition = 4000;
    auto food = put(g_inv.pc(), 233, 1);
    food->param1 = 1000;
    food->curse_state = CurseState::cursed;
    apply_general_eating_effect(pc, food);
    // Half of the 3500 that the same kind of food gives at quality 0 when it is not cursed.
    EXPECT_EQ(nutrition, 1750);
    // 4000 + 1750 - 1500 for the curse, then 3000 for vomiting.
    EXPECT_EQ(pc.nutrition, 1250);
    EXPECT_EQ(pc.anorexia_count, 1);
    EXPECT_TRUE(said("core.food.vomits"));
}

TEST_F(ItemVerbsTest, OnlyASeenEaterGlumsOverRottenFood)
{
    auto& ally = cdata[1];
    auto& stranger = chara(60, 10, 15, 15);
    // Any value other than the current msync of 5 keeps the stranger out of sight.
    stranger.fov_stamp = 0; // never in sight
    for (Character* eater : {&ally, &stranger})
    {
        auto food = put(g_inv.for_chara(*eater), 233, 1);
        food->material = 35;
        // A param3 of -1 marks food that has already rotted, the same value foods_get_rotten
        // writes.
        food->param3 = -1;
        messages.clear();
        const int before = eater->nutrition;
        apply_general_eating_effect(*eater, food);
        EXPECT_GT(eater->nutrition, before) << "the meal fills seen or unseen";
        // The message is expected for the ally and must be absent for the stranger, so messages
        // are cleared before each meal.
        EXPECT_EQ(said("core.food.effect.raw_glum"), eater == &ally);
        food->remove();
    }
}

// Type 5 ignores the origin it is given and uses the default one. Type 9 returns its origin
// unchanged even at quality 7, and type 2 builds a longer or different name around it.
TEST_F(ItemVerbsTest, FoodNamesTakeTheDefaultOriginOrKeepTheirOwn)
{
    EXPECT_EQ(foodname(3, "", 0, 0), i18n::s.get_enum_property("core.food.names", "default_origin", 3));
    EXPECT_EQ(foodname(9, "gruel", 7, 0), "gruel");
    EXPECT_EQ(foodname(5, "anything", 0, 0), i18n::s.get_enum_property("core.food.names", "default_origin", 5));
    EXPECT_NE(foodname(2, "turnip", 4, 0), "turnip");
}

TEST_F(ItemVerbsTest, AStrongCookingToolRaisesTheQuality)
{
    // Both minimums start at 9 and can only come down as qualities are seen.
    int lowest_plain = 9;
    int lowest_strong = 9;
    for (int seed = 0; seed < 60; ++seed)
    {
        for (const int power : {0, 250})
        {
            // Seeding again for each power gives both tools the same random draws, so within a
            // pair only the tool's power differs.
            randomize(seed);
            auto tool = put(g_inv.pc(), 800, 1);
            tool->param1 = power;
            auto food = put(g_inv.pc(), 180, 1);
            food->param1 = 3000;
            food_cook(cdata.player(), tool, food);
            const int quality = food->param2;
            EXPECT_GE(quality, 1);
            (power == 0 ? lowest_plain : lowest_strong) = std::min(quality, power == 0 ? lowest_plain : lowest_strong);
            // The picture is chosen by quality and food type. The type 3 is the thousands part of
            // the param1 of 3000 set above.
            EXPECT_EQ(food->image, picfood(static_cast<std::size_t>(quality), 3));
            EXPECT_EQ(food->weight, 500);
            tool->remove();
            food->remove();
        }
    }
    // The plain tool has to reach quality 1 at least once in the 60 seeds. This shows that the
    // seeds do produce poor results, which gives the bound on the strong tool its meaning.
    EXPECT_EQ(lowest_plain, 1);
    EXPECT_GE(lowest_strong, 2);
}

TEST_F(ItemVerbsTest, RawFoodRotsPastItsDateButNotInAShop)
{
    // The year has to be set before hours() is read, because the expiry times below are absolute
    // hours counted from the game date.
    game_data.date.year = 517;
    const int now = game_data.date.hours();
    auto food = put(g_inv.pc(), 180, 1);
    food->material = 35;
    food->param3 = now - 1;
    auto shop = put(g_inv.ground(), 180, 1);
    shop->material = 35;
    shop->param3 = now - 1;
    // The shop's food is as far past its date as the carried food, so own_state is what spares it.
    shop->own_state = 1;
    foods_get_rotten();
    // Rotting replaces the expiry hour with -1, so the food cannot expire a second time.
    EXPECT_EQ(food->param3, -1);
    EXPECT_EQ(food->image, 336);
    EXPECT_TRUE(is_rotten(*food));
    EXPECT_TRUE(said("core.misc.get_rotten"));
    EXPECT_EQ(shop->param3, now - 1);
}

TEST_F(ItemVerbsTest, ACorpseOnDryRockDriesInFineWeatherAndWaitsOutTheRain)
{
    constexpr int rock_chip = 70;
    // The chip table is global and outlives the fixture, so it is saved here and put back at the
    // end of the test.
    const auto saved_chips = chip_data.at(0);
    chip_data.at(0)[rock_chip].kind = 1;
    game_data.date.year = 517;
    const int now = game_data.date.hours();
    struct Case
    {
        const char* where;
        int chip;
        int weather;
        int id_after; // 0: rotten
        int param3_after;
    };
    // Rain and snow on dry rock leave the corpse as it is, still past its date but not rotten. In
    // fine weather it turns into kind 571 with a new date 2160 hours ahead, which is 90 days. Off
    // the rock it rots whatever the rain does.
    const Case cases[] = {
        {"dry rock in rain", rock_chip, 3, 204, now - 1},
        {"dry rock in snow", rock_chip, 2, 204, now - 1},
        {"dry rock, fine", rock_chip, 0, 571, now + 2160},
        {"plain floor in rain", 0, 3, 0, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        cell_data.at(3, 4).chip = c.chip;
        game_data.weather = c.weather;
        auto corpse = put(g_inv.ground(), 204, 1);
        // The corpse has to lie on the cell whose chip was just set, since the ground under it
        // decides between drying and rotting.
        corpse->pos = {3, 4};
        corpse->material = 35;
        corpse->param3 = now - 1;
        foods_get_rotten();
        EXPECT_EQ(corpse->param3, c.param3_after);
        if (c.id_after == 0)
        {
            EXPECT_EQ(corpse->image, 336);
        }
        else
        {
            EXPECT_EQ(static_cast<int>(corpse->id), c.id_after);
            EXPECT_EQ(corpse->image, c.id_after == 571 ? 337 : corpse->image);
        }
        // Without this the next sweep would also process the corpse of the previous case.
        corpse->remove();
    }
    chip_data.at(0) = saved_chips;
}

TEST_F(ItemVerbsTest, AThrownPotionActsAtItsShareOfPowerAndStaysWhole)
{
    auto& ally = cdata[1];
    ally.nutrition = 1000;
    auto potion = put(g_inv.pc(), 31, 1);
    // potionthrow is a percentage: 50 percent of the power of 300 is 150, and a tenth of that
    // gives the 15 points of drunkenness expected below.
    potionthrow = 50;
    efid = 1102; // alcohol: as drunk as a tenth of its power
    efp = 300;
    drink_potion(ally, OptionalItemRef{potion});
    EXPECT_EQ(ally.drunk, 15);
    EXPECT_EQ(potion->number, 1);
    // drink_potion clears the share itself, so the next potion drunk acts at full power.
    EXPECT_EQ(potionthrow, 0);
    EXPECT_EQ(ally.nutrition, 1150);
}

TEST_F(ItemVerbsTest, AnAllyFullOfPotionsMayVomit)
{
    bool vomited = false;
    // Vomiting is a matter of chance, so seeds are tried until one makes the ally vomit. Nutrition
    // goes back to 11900 each time because every drink adds to it.
    for (int seed = 0; seed < 40 && !vomited; ++seed)
    {
        randomize(seed);
        auto& ally = cdata[1];
        ally.nutrition = 11900;
        auto potion = put(g_inv.pc(), 31, 1);
        efid = 1113;
        efp = 100;
        drink_potion(ally, OptionalItemRef{potion});
        vomited = ally.anorexia_count > 0;
    }
    EXPECT_TRUE(vomited);

    // Character 60 is not an ally. Forty drinks from the same fullness must never make it vomit.
    auto& stranger = chara(60);
    stranger.nutrition = 11900;
    for (int seed = 0; seed < 40; ++seed)
    {
        auto potion = put(g_inv.pc(), 31, 1);
        efid = 1113;
        drink_potion(stranger, OptionalItemRef{potion});
    }
    EXPECT_EQ(stranger.anorexia_count, 0);
}

TEST_F(ItemVerbsTest, AcidHurtsByTheCurseStateOfItsSource)
{
    struct Case
    {
        int state;
        int damage;
    };
    // Relative to the 10 points of an ordinary source, state -1 does four times the damage, -2
    // five times, and 1 half.
    for (const auto c : {Case{0, 10}, Case{-1, 40}, Case{-2, 50}, Case{1, 5}})
    {
        SCOPED_TRACE(c.state);
        // The target is set up again for each case, so the damage read from max_hp - hp belongs to
        // that case alone.
        auto& v = chara(60);
        v.skills[63].level = 100;
        v.skills[60].level = 100;
        efstatus = c.state;
        efp = 100;
        liquid_effect(v, v, 1116);
        EXPECT_EQ(v.max_hp - v.hp, c.damage);
    }
}

TEST_F(ItemVerbsTest, ValuesFollowTheCurseStateOfTheSource)
{
    // The arguments are ordered from the worst state to the best: -2, -1, 0 and 1. A state outside
    // that range, such as 5, takes the value for 0.
    for (const auto& [state, expected] : {std::pair{1, 4}, {-1, 2}, {-2, 1}, {0, 3}, {5, 3}})
    {
        efstatus = state;
        EXPECT_EQ(efstatusfix(1, 2, 3, 4), expected) << state;
    }
}

TEST_F(ItemVerbsTest, AWellWorksDownToItsLastWaterAndThenDriesUp)
{
    auto& pc = cdata.player();
    auto well = put(g_inv.ground(), 109, 1);
    // A param1 of -5 still yields a draw, while -6, set further down, is already dry.
    well->param1 = -5;
    // A draw of plain water.
    const auto plain_water = [](int seed) {
        randomize(seed);
        const int roll = rnd(100);
        return roll >= 1 && roll <= 20;
    };
    // Looks for a seed whose first rnd(100) falls in 1 to 20. The search has used up that draw, so
    // the seed is set again before drinking and drink_well gets the same roll.
    int seed = 0;
    while (!plain_water(seed))
        ++seed;
    randomize(seed);
    drink_well(pc, well);
    EXPECT_TRUE(said("core.action.drink.well.draw"));
    EXPECT_EQ(pc.nutrition, 500);

    messages.clear();
    // Set by hand so that the dry case does not depend on how much the first draw took from the
    // well.
    well->param1 = -6;
    drink_well(pc, well);
    EXPECT_TRUE(said("core.action.drink.well.is_dry"));
    EXPECT_EQ(pc.nutrition, 500);

    auto holy = put(g_inv.ground(), 602, 1);
    // The holy well is limited by this game-wide count, not by its own param1, which stays at 0
    // after the draw.
    game_data.holy_well_count = 1;
    drink_well(pc, holy);
    EXPECT_EQ(game_data.holy_well_count, 0);
    EXPECT_EQ(holy->param1, 0);
}

TEST_F(ItemVerbsTest, FrequentWellWishesAreGrantedOneTimeInThree)
{
    auto& pc = cdata.player();
    int tried = 0;
    int granted = 0;
    // Only seeds whose first roll is 0 are used, about one in a hundred. 60000 seeds give around
    // 600 of them, well above the 300 needed.
    for (int seed = 0; seed < 60000 && tried < 300; ++seed)
    {
        randomize(seed);
        if (rnd(100) != 0)
            continue;
        ++tried;
        // Restores the roll of 0 that the check above consumed, so that drink_well sees it.
        randomize(seed);
        auto well = put(g_inv.ground(), 109, 1);
        game_data.well_wish_count = 2;
        // A granted wish asks what is wished for; the script has no answer.
        quarn_test::ScreenFixture screen;
        bool asked = false;
        try
        {
            drink_well(pc, well);
        }
        catch (const quarn_test::ScriptExhausted&)
        {
            // The screen has no scripted keys, so running out of them means the wish prompt was
            // reached.
            asked = true;
        }
        if (asked)
            ++granted;
        // The count starts at 2 and goes up to 3 before the prompt opens, so the increase is still
        // there after the exception.
        EXPECT_EQ(game_data.well_wish_count, asked ? 3 : 2);
        well->remove();
    }
    ASSERT_EQ(tried, 300);
    // One in three of 300 is 100, with a standard deviation of about 8, so the limits leave more
    // than three deviations on either side.
    EXPECT_GT(granted, 70);
    EXPECT_LT(granted, 130);
}

TEST_F(ItemVerbsTest, TheCooldownIsCheckedBeforeTheCharges)
{
    game_data.date.year = 517;
    auto item = put(g_inv.pc(), 800, 1);
    item->set_flag(ItemFlag::has_cooldown_time);
    item->set_flag(ItemFlag::has_charge);
    // With a cooldown, count holds the absolute hour at which the item can be used again, here
    // five hours ahead.
    item->count = game_data.date.hours() + 5;
    EXPECT_EQ(do_use_command(item), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.action.use.useable_again_at"));
    EXPECT_FALSE(said("core.action.use.out_of_charge"));
}

TEST_F(ItemVerbsTest, ABedLetsThePlayerSleepOnlyAfterFifteenWakingHours)
{
    auto bed = put(g_inv.ground(), 700, 1);
    int started = 0;
    // Fourteen hours is the last value refused and fifteen the first accepted. The refusal costs
    // no turn.
    game_data.continuous_active_hours = 14;
    EXPECT_EQ(do_use_command(bed), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.action.use.not_sleepy"));

    game_data.continuous_active_hours = 15;
    (void)started;
    EXPECT_EQ(do_use_command(bed), TurnResult::turn_end);
    // Using the bed only records the activity that is to start and ends the turn.
    EXPECT_EQ(game_data.activity_about_to_start, 100);
}

TEST_F(ItemVerbsTest, ACancelledLivingWeaponOffersTheSameChoicesAgain)
{
    enchantment_init();
    allocate_and_clear_vector(rtval, 10);
    list.allocate_and_clear(2, 10);
    auto weapon = put(g_inv.pc(), 1, 1);
    weapon->set_flag(ItemFlag::is_alive);
    weapon->param1 = 3;
    weapon->param2 = 300;
    weapon->subname = 40123;
    // The choice prompt reads the scripted keys; the offered growths are the
    // rows of `list` (enchantment and power, -1 for the bonus).
    quarn_test::ScreenFixture screen;
    std::vector<std::vector<std::pair<int, int>>> offers;
    // Copies the rows straight after a use, because the next use writes its own choices into the
    // same list.
    const auto offered = [&] {
        std::vector<std::pair<int, int>> rows;
        for (int i = 0; i < listmax; ++i)
            rows.emplace_back(list(0, i), list(1, i));
        offers.push_back(rows);
    };
    screen.push({"cancel"});
    EXPECT_EQ(do_use_command(weapon), TurnResult::pc_turn_no_advance);
    offered();
    screen.push({"cancel"});
    EXPECT_EQ(do_use_command(weapon), TurnResult::pc_turn_no_advance);
    offered();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_GE(offers[0].size(), 1u);
    EXPECT_EQ(offers[0].back().first, -1) << "the bonus is the last choice";
    EXPECT_EQ(offers[0], offers[1]);
    EXPECT_TRUE(screen.script.empty());
    // Cancelling must not spend the growth, so both values stay as set and the weapon can still
    // grow on the third use below.
    EXPECT_EQ(weapon->param1, 3);
    EXPECT_EQ(weapon->param2, 300);
    EXPECT_TRUE(said("core.action.use.living.displeased"));

    // Up from the first row wraps round to the last, the bonus.
    screen.push({"north", "enter"});
    const int enhancement = weapon->enhancement;
    do_use_command(weapon);
    EXPECT_EQ(weapon->enhancement, enhancement + 1);
    // A choice that is taken raises param1 by one and sets param2 back to 0.
    EXPECT_EQ(weapon->param1, 4);
    EXPECT_EQ(weapon->param2, 0);
}

TEST_F(ItemVerbsTest, OnlyEquipmentIdentifiesItselfWhileCarried)
{
    auto& pc = cdata.player();
    // The skill is set far beyond need so that chance cannot keep the sword unidentified. The
    // potion's result then depends only on its kind.
    pc.skills[162].level = 100000;
    auto sword = put(g_inv.pc(), 1, 1);
    auto potion = put(g_inv.pc(), 31, 1);
    auto_identify();
    EXPECT_EQ(sword->identify_state, IdentifyState::completely);
    EXPECT_EQ(potion->identify_state, IdentifyState::unidentified);
}

TEST_F(ItemVerbsTest, HolyWaterBlessesAndAnEmptyBottleDrawsFromTheHolyWell)
{
    // Two bottles are needed because each dip uses one up, including the second dip, which has no
    // effect.
    auto water = put(g_inv.pc(), 516, 2);
    water->curse_state = CurseState::blessed;
    auto sword = put(g_inv.pc(), 1, 1);
    EXPECT_EQ(do_dip_command(water, sword), TurnResult::turn_end);
    EXPECT_EQ(sword->curse_state, CurseState::blessed);
    EXPECT_EQ(water->number, 1);

    water->curse_state = CurseState::none;
    do_dip_command(water, sword);
    EXPECT_TRUE(said("core.common.nothing_happens"));
    EXPECT_EQ(water->number, 0);

    auto bottle = put(g_inv.pc(), 601, 2);
    auto holy = put(g_inv.ground(), 602, 1);
    // Allows exactly one draw. The first dip takes it and one bottle; the second finds the well
    // dry and still costs the other bottle.
    game_data.holy_well_count = 1;
    do_dip_command(bottle, holy);
    EXPECT_EQ(game_data.holy_well_count, 0);
    EXPECT_EQ(bottle->number, 1);
    messages.clear();
    do_dip_command(bottle, holy);
    EXPECT_TRUE(said("core.action.dip.result.natural_potion_dry"));
    EXPECT_EQ(bottle->number, 0);
}

TEST_F(ItemVerbsTest, BuiltInUseFunctions)
{
    allocate_and_clear_vector(moneybox, 10);
    // The box's param2 of 1 picks this entry, so one deposit is 2000 gold.
    moneybox(1) = 2000;
    define_item_kind(541, 60000);
    auto& pc = cdata.player();
    struct Case
    {
        const char* what;
        int function;
        int number;
        int param1;
        int param2;
        int gold;
        TurnResult result;
        const char* message;
    };
    // The money box rows differ at the limits: 1999 gold is one short of a deposit, 2000 is just
    // enough, and a box already holding 1000000000 refuses even a player with 5000. A null message
    // means that none is checked.
    const Case cases[] = {
        {"disc 45", 6, 1, 45, 0, 0, TurnResult::turn_end, "core.action.use.music_disc.play"},
        {"disc 46", 6, 1, 46, 0, 0, TurnResult::turn_end, "core.action.use.music_disc.play"},
        {"five snow", 14, 5, 0, 0, 0, TurnResult::turn_end, nullptr},
        {"four snow", 14, 4, 0, 0, 0, TurnResult::pc_turn_no_advance, "core.action.use.snow.need_more"},
        {"poor", 11, 1, 0, 1, 1999, TurnResult::pc_turn_no_advance, "core.action.use.money_box.not_enough_gold"},
        {"full box", 11, 1, 1000000000, 1, 5000, TurnResult::pc_turn_no_advance, "core.action.use.money_box.full"},
        {"deposit", 11, 1, 0, 1, 2000, TurnResult::turn_end, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        messages.clear();
        pc.gold = c.gold;
        auto item = put(g_inv.pc(), 800, c.number);
        item->function = c.function;
        item->param1 = c.param1;
        item->param2 = c.param2;
        EXPECT_EQ(do_use_command(item), c.result);
        if (c.message)
        {
            EXPECT_TRUE(said(c.message));
        }
        if (c.function == 6)
        {
            // Disc 45 plays track 96 and disc 46 track 97.
            EXPECT_EQ(map_data.bgm, c.param1 == 46 ? 97 : 96);
        }
        if (c.function == 14 && c.number == 5)
        {
            // The snowman takes all five pieces of snow and appears on the ground as a new item of
            // kind 541.
            EXPECT_EQ(item->number, 0);
            bool snowman = false;
            for (const auto& ground : g_inv.ground())
                snowman = snowman || static_cast<int>(ground->id) == 541;
            EXPECT_TRUE(snowman);
        }
        if (std::string{c.what} == "deposit")
        {
            EXPECT_EQ(pc.gold, 0);
            EXPECT_EQ(item->param1, 2000);
        }
        // The snowman case has already used up its whole stack, so there may be nothing left to
        // remove.
        if (item->number > 0)
            item->remove();
    }

    auto torch = put(g_inv.pc(), 800, 1);
    torch->function = 13;
    do_use_command(torch);
    EXPECT_TRUE(player_torch_lit());
    EXPECT_TRUE(said("core.action.use.torch.light"));
    // The torch is a toggle, so the second use of the same item puts it out.
    do_use_command(torch);
    EXPECT_FALSE(player_torch_lit());
    EXPECT_TRUE(said("core.action.use.torch.put_out"));
}

namespace
{

TEST_F(ItemVerbsTest, ACardGoesIntoTheCollectionOnlyWhileThePlayerHoldsACardDeck)
{
    define_item_kind(504, 59000);
    define_item_kind(701, 59000);
    card.allocate_and_clear(4, 1000);
    auto one_card = put(g_inv.pc(), 504, 2);
    // The subname is the card's column in the collection, so card(0, 300) changes from 0 to 1 once
    // it is added.
    one_card->subname = 300;
    one_card->function = 38;
    do_use_command(one_card);
    EXPECT_TRUE(said("core.action.use.deck.no_deck"));
    EXPECT_EQ(card(0, 300), 0);
    // Without a deck the card is refused and not spent.
    EXPECT_EQ(one_card->number, 2);

    put(g_inv.pc(), 701, 1);
    do_use_command(one_card);
    EXPECT_TRUE(said("core.action.use.deck.add_card"));
    EXPECT_EQ(card(0, 300), 1);
    EXPECT_EQ(one_card->number, 1);
}

} // namespace
