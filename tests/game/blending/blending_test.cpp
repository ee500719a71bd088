// Blending: the success rate, the recipe memory and the recipes of recipe
// items, the names of unknown recipes and the record's clearing.

#include <string>

#include <gtest/gtest.h>

#include "database/ability_db.hpp"
#include "database/blending_recipe_db.hpp"
#include "game/blending/blending.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/game_state_fixture.hpp"
#include "game/state/variables.hpp"

using namespace quarn;

namespace
{

// Recipe 5 asks for the test skill (ability 176) at 10, recipe 6 for
// nothing; recipe 7 has no number.
class BlendingTest : public quarn::testing::GameStateTest
{
protected:
    // The recipes must be stored before blending_init_recipe_data runs, since the source list that
    // a later test checks is built from them. The player is replaced by a fresh character, so no
    // skill level or other state leaks in from elsewhere.
    void SetUp() override
    {
        GameStateTest::SetUp();
        cdata.player() = Character{};
        cdata.player().index = 0;
        AbilityData skill;
        skill.id = data::InstanceId{"test.skill"};
        skill.legacy_id = 176;
        // Both maps are filled because the code under test can reach the skill by its string id,
        // as the recipe names it, or by its number 176.
        the_ability_db.storage.insert_or_assign(skill.id, skill);
        the_ability_db.legacy_id_table.insert_or_assign(176, skill.id);
        recipe(5, {{data::InstanceId{"test.skill"}, 10}}, true, false);
        recipe(6, {}, false, true);
        // Known and generated at once, so the missing number is the only reason for this recipe to
        // stay out of the lists.
        recipe(-1, {}, true, true, "test.no_number");
        blending_init_recipe_data();
    }

    // The databases and the blending record are globals that outlive the fixture, so they are
    // emptied here or the next test would still find these recipes.
    void TearDown() override
    {
        the_blending_recipe_db.storage.clear();
        the_blending_recipe_db.legacy_id_table.clear();
        the_ability_db.storage.clear();
        the_ability_db.legacy_id_table.clear();
        blending_clear_record();
        GameStateTest::TearDown();
    }

    static void recipe(int legacy_id, std::unordered_map<data::InstanceId, int> skills, bool known, bool generated,
                       std::string id = {})
    {
        BlendingRecipeData r;
        r.id = data::InstanceId{id.empty() ? "test.recipe" + std::to_string(legacy_id) : id};
        r.legacy_id = legacy_id;
        r.required_skills = std::move(skills);
        r.materials = 2;
        r.known = known;
        r.generated = generated;
        the_blending_recipe_db.storage.insert_or_assign(r.id, r);
        // A negative number gets no entry in the number table, so such a recipe can be found only
        // by its string id or by walking the storage.
        if (legacy_id >= 0)
            the_blending_recipe_db.legacy_id_table.insert_or_assign(legacy_id, r.id);
    }

    // The ingredient of the first material, of that curse state.
    static void choose(CurseState curse)
    {
        // Each call adds another item to the player's inventory, and the record then points at the
        // newest one by its global index.
        auto item = put(g_inv.pc(), 260, 1);
        item->curse_state = curse;
        auto& rpref = blending_record().rpref;
        rpref[10] = item->global_index();
        rpref[11] = 260;
        rpref[12] = -1;
    }
};

} // namespace



TEST_F(BlendingTest, TheRateFollowsTheSkillAndTheIngredientsBlessing)
{
    struct Case
    {
        int recipe, level;
        CurseState curse;
        int chosen, rate;
    };
    // Recipe 5 needs level 10: exactly 10 gives 80, twice that gives 100 and half gives 0. Recipe
    // 6 needs no skill and stays at 80 whether the ingredient is cursed or blessed.
    for (const auto& c : {Case{6, 0, CurseState::cursed, 1, 80}, Case{6, 0, CurseState::blessed, 1, 80},
             Case{5, 10, CurseState::none, 0, 80}, Case{5, 20, CurseState::none, 0, 100},
             Case{5, 5, CurseState::none, 0, 0}, Case{5, 8, CurseState::blessed, 1, 55},
             Case{5, 15, CurseState::cursed, 1, 88}, Case{5, 0, CurseState::none, 0, 0}})
    {
        cdata.player().skills[176].level = c.level;
        choose(c.curse);
        EXPECT_EQ(blending_detail::calc_success_rate(c.recipe, c.chosen, -1), c.rate)
            << c.recipe << " " << c.level << " " << static_cast<int>(c.curse);
    }
    // Announcing the chosen ingredient's effect.
    cdata.player().skills[176].level = 10;
    choose(CurseState::blessed);
    // The rate is ignored here; passing 0 instead of the loop's -1 is what makes the call print a
    // message.
    blending_detail::calc_success_rate(5, 1, 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("core.blending.success_rate.goes_up"), std::string::npos);
}

TEST_F(BlendingTest, RecipeListsKeepElementZeroAndLeaveOutRecipesWithoutANumber)
{
    // Only recipe 6 is both generated and numbered, so it alone follows the leading zero.
    EXPECT_EQ(rpsourcelist.vector(), (std::vector<int>{0, 6}));
    // Ten elements leave room for indexes 5 and 6, which are read below.
    allocate_and_clear_vector(recipememory, 10);
    blending_clear_recipememory();
    EXPECT_EQ(recipememory(5), 1);
    EXPECT_EQ(recipememory(6), 0);
    // The known recipe without a number must not mark element zero either.
    EXPECT_EQ(recipememory(0), 0);
}

TEST_F(BlendingTest, AnUnknownRecipeNumberHasAFixedNameAndTheRecordIsForgotten)
{
    EXPECT_NE(blending_get_recipe_name(99).find("core.blending.recipe.unknown"), std::string::npos);
    // Held by reference, so the checks after the clearing read the same record that was filled
    // here.
    auto& record = blending_record();
    record.rpref[0] = 5;
    record.rpref[10] = 1234;
    record.rpid = 5;
    record.step = 2;
    blending_clear_record();
    EXPECT_EQ(record.rpref[0], 0);
    EXPECT_EQ(record.rpref[10], 0);
    // Clearing leaves 100 zeroed elements rather than an empty vector, so fixed indexes such as 10
    // stay valid.
    EXPECT_EQ(record.rpref.size(), 100u);
    EXPECT_EQ(record.rpid, 0);
    EXPECT_EQ(record.step, 0);
}
