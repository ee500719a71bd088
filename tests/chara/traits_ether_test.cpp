// Trait effects, the feat list, the ether disease and the body measures.

#include <gtest/gtest.h>

#include "chara_fixture.hpp"
#include "database/trait_db.hpp"
#include "game/chara/traits.hpp"
#include "game/chara/character.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/lua_env.hpp"
#include "ui/english_core_mod.hpp"
#include "ui/ui_support.hpp"

#include <memory>

using namespace quarn;

namespace
{

// Supplies a small trait database and a few English texts, so that descriptions and disease
// messages can be checked without the real data. Ids 200 to 216 are the disease traits.
class TraitsEtherTest : public quarn::testing::CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        english.set_up();
        i18n::s.load_from_string(R"(QUARN.i18n.add { trait = {
            _5 = { desc = "Strong.", levels = { _0 = { name = "Arms", desc = "a" }, _1 = { name = "Titan", desc = "b" } } },
            _205 = { positive = { gain = "Wings gone." }, negative = { gain = "Wings!",
                     levels = { _0 = "Wings {$1}.", _1 = "Big wings {$1}." } } },
            _206 = { positive = { gain = "Horns gone." }, negative = { gain = "Horns!", levels = { _0 = "Horns." } } },
        } })", "core");
        add_trait(5, 0, 0, 2);
        for (int id = 200; id <= 216; ++id)
            add_trait(id, 3, id == 205 ? -2 : -1, 0);
        allocate_and_clear_vector(traitref, 10);
        allocate_and_clear_vector(traitrefn, 9);
        allocate_and_clear_vector(traitrefn2, 6);
        // Disease stage, slots and speed live in the global game data, so start from fresh values.
        game_data = GameData{};
        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        pc.level = 10;
        msync = pc.fov_stamp; // the player sees itself
    }

    void TearDown() override
    {
        // The settings and the trait database are global as well, and later tests must not meet
        // these entries.
        g_config.extra_help = false;
        the_trait_db.storage.clear();
        the_trait_db.legacy_id_table.clear();
        english.tear_down();
        CharaTest::TearDown();
    }

    // Fills both tables: the record is stored under its text id, such as test.trait205, and the
    // second table leads from the number to that id. A lookup by number needs the two to agree.
    static void add_trait(int legacy_id, int type, int min, int max)
    {
        const data::InstanceId id{"test.trait" + std::to_string(legacy_id)};
        the_trait_db.storage[id] = TraitData{id, legacy_id, type, min, max};
        the_trait_db.legacy_id_table[legacy_id] = id;
    }

    bool said(const std::string& text) const
    {
        for (const auto& [m, color] : messages)
            if (m.find(text) != std::string::npos)
                return true;
        return false;
    }

    quarn_test::EnglishCoreMod english;
};

} // namespace



TEST_F(TraitsEtherTest, EffectRowsAddOntoTheRefreshedValues)
{
    auto& pc = cdata.player();
    // The member pointer lets one table cover both dv and pv.
    const struct
    {
        int id;
        int level;
        int Character::*field;
        int before;
        int after;
    } cases[] = {
        {161, 1, &Character::dv, 40, 100},
        {161, 1, &Character::dv, 0, 0},
        {7, -1, &Character::pv, 3, 1},
        {7, -1, &Character::pv, 0, 0},
        {25, -2, &Character::pv, 2, -4},
        {207, -1, &Character::dv, 0, -30},
    };
    // A value of 0 shows the difference between the rows: traits 161 and 7 leave it alone, while
    // 207 takes it to -30. Trait 25 goes below zero as well, from 2 to -4.
    for (const auto& c : cases)
    {
        trait(c.id) = c.level;
        pc.*c.field = c.before;
        EXPECT_EQ(trait_apply_effect(c.id), 1);
        EXPECT_EQ(pc.*c.field, c.after) << c.id;
        trait(c.id) = 0;
    }
    // A skill row keeps a skill the player has at 1 at least.
    trait(5) = -3;
    pc.skills[10].level = 5;
    trait_apply_effect(5);
    EXPECT_EQ(pc.skills[10].level, 1);
    // Memorization only grows once learnt.
    trait(31) = 1;
    pc.skills[165].level = 0;
    trait_apply_effect(31);
    EXPECT_EQ(pc.skills[165].level, 0);
    // The result tells whether the id has an effect at all: 24 has one although no level was set
    // here, while 100 and 200 have none, even with 200 in the database.
    EXPECT_EQ(trait_apply_effect(24), 1);
    EXPECT_EQ(trait_apply_effect(100), 0);
    EXPECT_EQ(trait_apply_effect(200), 0);
    trait_apply_effect(43);
    EXPECT_TRUE(pc.flag(CharaFlag::has_power_bash));
}

TEST_F(TraitsEtherTest, AFeatAtItsTopLevelReadsMax)
{
    game_data.acquirable_feat_count = 1;
    trait(5) = 2;
    trait_load_desc(cdata.player());
    ASSERT_GE(listmax, 2);
    EXPECT_EQ(list(0, 1), 5);
    // The list shows the name of the level that would come next. At level 1 that is the second
    // name; at level 2, the maximum, there is no next one, so the last name is kept and marked.
    EXPECT_EQ(listn(0, 1), "Titan (MAX)");
    trait(5) = 1;
    trait_load_desc(cdata.player());
    EXPECT_EQ(listn(0, 1), "Titan");
}

TEST_F(TraitsEtherTest, CrossingTheFirstThousandShowsTheSymptomAndTakesATrait)
{
    // The extra help is on: its note on the disease shows once, with keys
    // to page through it.
    auto screen = std::make_unique<quarn_test::ScreenFixture>();
    // More key presses than the note should need, so that paging through it does not run out of
    // input.
    for (int i = 0; i < 10; ++i)
        screen->push({"enter"});
    g_config.extra_help = true;
    // One point short of the first thousand, so the smallest growth crosses it.
    game_data.ether_disease_stage = 999;
    modify_ether_disease_stage(1);
    EXPECT_EQ(game_data.ether_disease_stage, 1000);
    EXPECT_TRUE(said("core.chara.corruption.symptom"));
    EXPECT_EQ(game_data.exhelp_flags[15], 1);
    EXPECT_EQ(screen->with("asset_load deco_help").size(), 1u);
    // Ends the scripted screen; the rest of the test needs no keys.
    screen.reset();
    // The trait is picked by chance, so the test learns from the first slot which one it was.
    const int taken = game_data.ether_disease_slots[0];
    ASSERT_GE(taken, 200);
    EXPECT_EQ(trait(taken), -1);

    // Growth is sped up, and slowed by the ward of trait 168.
    messages.clear();
    game_data.ether_disease_speed = 50;
    trait(168) = 1;
    modify_ether_disease_stage(100);
    // 100 plus the speed of 50 makes 150, which the ward divides by 1.5, back to 100. The stage
    // stays within the same thousand, so no symptom follows.
    EXPECT_EQ(game_data.ether_disease_stage, 1100);
    EXPECT_FALSE(said("core.chara.corruption.symptom"));
    modify_ether_disease_stage(-50);
    // A fall is applied as given: neither the speed nor the ward changes the 50.
    EXPECT_EQ(game_data.ether_disease_stage, 1050);
    modify_ether_disease_stage(100000);
    EXPECT_EQ(game_data.ether_disease_stage, 20000);
}

TEST_F(TraitsEtherTest, HealingGivesBackStagesTryingTheRecordedTraitsFirst)
{
    game_data.ether_disease_stage = 5500;
    trait(205) = -2;
    trait(206) = -1;
    game_data.ether_disease_slots[3] = 206;
    game_data.ether_disease_slots[4] = 205;
    // From 5500 to 3000 the count of full thousands drops from 5 to 3, so two steps are given
    // back, one for slot 4 and one for slot 3.
    modify_ether_disease_stage(-2500);
    EXPECT_EQ(game_data.ether_disease_stage, 3000);
    EXPECT_EQ(trait(205), -1);
    EXPECT_EQ(trait(206), 0);
    EXPECT_TRUE(said("Wings gone."));
    EXPECT_TRUE(said("Horns gone."));
    // The record stays in place here, while trait 205 itself still stands at -1.
    EXPECT_EQ(game_data.ether_disease_slots[4], 205);
}

TEST_F(TraitsEtherTest, WeightStaysWithinTheLimitsOfTheHeight)
{
    auto& c = cdata.player();
    c.height = 160;
    const struct
    {
        int weight;
        int percent;
        bool force;
        int after;
        bool message;
    } cases[] = {
        {10, -20, false, 18, false},
        {62, 5, false, 62, false},
        {62, 5, true, 66, true},
        {60, 1, false, 61, false},
        {30, -10, false, 26, true},
    };
    for (const auto& w : cases)
    {
        messages.clear();
        c.weight = w.weight;
        modify_weight(c, w.percent, w.force);
        EXPECT_EQ(c.weight, w.after) << w.weight << " " << w.percent;
        EXPECT_EQ(!messages.empty(), w.message) << w.weight << " " << w.percent;
    }
    modify_height(c, -10);
    // Height follows the same rule: 160 * 90 / 100 = 144, minus 1.
    EXPECT_EQ(c.height, 143);
    EXPECT_TRUE(said("core.chara.height.lose"));
}
