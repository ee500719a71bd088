// Blending in use: the ingredient candidates through the mod's exports, the
// menu's recipe pages, ingredient choice and number of blends, and the
// blending activity over turns and hours with its results.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "database/blending_recipe_db.hpp"
#include "game/activity/activity.hpp"
#include "game/blending/blending.hpp"
#include "game/blending/blending_internal.hpp"
#include "game/chara/character.hpp"
#include "game/combat/formulas_skill.hpp"
#include "game/game_state_fixture.hpp"
#include "game/state/variables.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "ui/english_core_mod.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// Index into player.skills and also the legacy number under which SetUp registers "test.skill", so
// recipes name the skill by its id while the checks read it by number.
constexpr int skill = 176;
// The tests use herb + 1 and herb + 2 as further kinds where ingredients must differ.
constexpr int herb = 260;

// The exports accept every item but for the recipe "test.broken", whose
// exports fail; `made` counts the calls of the recipes' `on_success`.
class BlendingFlowTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        // The hours of a blend pass through the hourly tick.
        quarn::testing::prepare_map_light();
        auto& mod = english.set_up();
        // The table counts is local to the script and shared by on_success and made, so C++ can
        // read the number only through the second export. on_success also writes the running count
        // into param1 of the first material when it is given arguments.
        lua::lua->get_api_manager().load_script("core", mod.env, R"(
            local counts = { made = 0 }
            local function check(item, recipe, number)
               if recipe == "test.broken" then error("no such material") end
               return true
            end
            local function name(recipe, number)
               if recipe == "test.broken" then error("no such material") end
               return "stuff " .. number
            end
            local function on_success(args)
               counts.made = counts.made + 1
               if args then args.materials[1].param1 = counts.made end
            end
            QUARN.api:add({ Impl = {
               Blending = { check_material = check, get_material_name = name },
               Test = { on_success = on_success, made = function() return counts.made end },
            } })
        )");
        // Must follow the script and come before any call of recipe(), which looks up
        // core.Impl.Test.on_success and dereferences the result.
        lua::lua->get_export_manager().register_all_exports();

        AbilityData ability;
        ability.id = data::InstanceId{"test.skill"};
        ability.legacy_id = skill;
        // Both tables are filled because a lookup by number goes through the legacy table to the
        // id and from there to the data.
        the_ability_db.storage.insert_or_assign(ability.id, ability);
        the_ability_db.legacy_id_table.insert_or_assign(skill, ability.id);
        auto& player = cdata.player();
        player.set_state(Character::State::alive);
        player.position = {10, 10};
        // One entry for each recipe number, all 0 at first; the menu tests set an entry to 1 to
        // make that recipe known.
        allocate_and_clear_vector(recipememory, 100);
        saved_wait = g_config.anime_wait;
        g_config.anime_wait = 0;
        // A fixed seed makes the tests with random rolls repeat exactly.
        randomize(11);
    }

    void TearDown() override
    {
        g_config.anime_wait = saved_wait;
        // The databases are global. The recipes hold the exported Lua on_success, so they go
        // before english.tear_down ends the environment.
        the_blending_recipe_db.storage.clear();
        the_blending_recipe_db.legacy_id_table.clear();
        the_ability_db.storage.clear();
        the_ability_db.legacy_id_table.clear();
        blending_clear_record();
        english.tear_down();
        GameStateTest::TearDown();
    }

    // Registers a recipe under both its number and its id; without an id, number 4 becomes
    // "test.recipe4". Calling it again with the same number replaces the entry. The reference
    // returned points into the database, so a test can still change fields such as required_turns.
    BlendingRecipeData& recipe(int number, int materials, int type = 0, std::string id = {})
    {
        BlendingRecipeData r;
        r.id = data::InstanceId{id.empty() ? "test.recipe" + std::to_string(number) : id};
        r.legacy_id = number;
        r.type = type;
        r.materials = materials;
        r.on_success = *lua::lua->get_export_manager().get_exported_function("core.Impl.Test.on_success");
        the_blending_recipe_db.legacy_id_table.insert_or_assign(number, r.id);
        return the_blending_recipe_db.storage.insert_or_assign(r.id, r).first->second;
    }

    int made() const
    {
        // The fallback of -1 keeps a failed call from passing as a count of zero.
        return lua::lua->get_export_manager().call_with_result<int>("core.Impl.Test.made", -1);
    }

    int said(const std::string& key) const
    {
        int n = 0;
        // A message counts once however often it contains the key.
        for (const auto& m : messages)
            n += m.find(key) != std::string::npos;
        return n;
    }

    // Records a blend of `recipe` with the ingredients given, as the menu
    // leaves it when the player starts.
    static void record(int recipe, int blends, int turns, int hours, int rate, const std::vector<ItemRef>& items)
    {
        auto& rpref = blending_record().rpref;
        rpref[0] = recipe;
        rpref[1] = blends;
        // One number holds both parts: 1 turn and 7 hours give 70001, so the turns must stay below
        // 10000.
        rpref[2] = turns + hours * 10000;
        rpref[3] = rate;
        // From entry 10 each ingredient takes two places, the item's global index and then its
        // kind. All ten are set to -1 first, so slots beyond the given items do not keep an
        // ingredient of an earlier record.
        for (int k = 0; k < 10; ++k)
            rpref[static_cast<std::size_t>(10 + 2 * k)] = -1;
        for (std::size_t k = 0; k < items.size(); ++k)
        {
            rpref[10 + 2 * k] = items[k]->global_index();
            rpref[11 + 2 * k] = static_cast<int>(items[k]->id);
        }
    }

    // The player's turns as the activity framework runs them, until the
    // activity ends; the number of turns taken.
    static int blend_to_the_end()
    {
        auto& player = cdata.player();
        // This call starts the activity, or carries on one already running, and is not counted. In
        // the loop a turn is taken off before each call and the rest is read again after it, since
        // the call may change it.
        activity_blending();
        int turns = 0;
        // The limit of 1000 turns keeps an activity that does not end from hanging the test.
        while (player.activity.type == ActivityKind::blend && turns < 1000)
        {
            ++turns;
            --player.activity.turns;
            activity_blending();
            if (player.activity.turns <= 0)
                activity_finish(player);
        }
        return turns;
    }

    quarn_test::EnglishCoreMod english;
    int saved_wait = 0;
};

} // namespace



TEST_F(BlendingFlowTest, CandidatesLieNearTheGroundOnceEachAndFailingExportsCountAsFalse)
{
    recipe(1, 2);
    recipe(2, 1, 0, "test.broken");
    auto near = put(g_inv.ground(), herb, 1);
    // The player stands at (10, 10): an offset of (4, 2) is near enough, while (3, 4) for the next
    // herb is not.
    near->set_pos({14, 12});
    auto far = put(g_inv.ground(), herb, 1);
    far->set_pos({13, 14});
    auto carried = put(g_inv.pc(), herb, 2);
    using namespace blending_detail;
    EXPECT_TRUE(check_one_blending_material(near, 1, 0, true));
    EXPECT_FALSE(check_one_blending_material(far, 1, 0, true));
    // Pieces are counted, not stacks: -1 looks on the ground and finds the one near herb, 0 looks
    // at the player's items and finds the stack of 2.
    EXPECT_EQ(count_blending_materials(-1, 1, 0), 1);
    EXPECT_EQ(count_blending_materials(0, 1, 0), 2);

    // The carried herb fills the first material: the second offers only the
    // one on the ground.
    blending_record().rpref[10] = carried->global_index();
    std::vector<std::pair<int, int>> found;
    // Both calls add to the same vector. The carried stack is left out although it has two pieces,
    // because it already fills a slot of the record.
    collect_blending_materials(found, -1, 1, 1);
    collect_blending_materials(found, 0, 1, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, near->global_index());

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(check_one_blending_material(carried, 2, 0, false));
    EXPECT_EQ(get_recipe_material_name(2, 0), "<error>");
    ::testing::internal::GetCapturedStderr();
    // The step counts from 0 but the export receives it plus one, hence "stuff 2" for step 1.
    EXPECT_EQ(get_recipe_material_name(1, 1), "stuff 2");
}

TEST_F(BlendingFlowTest, RecipesComeByNumberSixteenAPageAndThePagesWrap)
{
    // Registered in mixed order, so the ascending list checked below has to come from sorting.
    // Recipe 21 is not remembered and stays out, which leaves 20: sixteen on the first page and
    // four on the second.
    for (const int number : {20, 3, 17, 1, 9, 12, 5, 18, 2, 14, 7, 19, 4, 11, 16, 6, 13, 8, 15, 10, 21})
    {
        recipe(number, 1);
        recipememory(static_cast<std::size_t>(number)) = number == 21 ? 0 : 1;
    }
    quarn_test::ScreenFixture screen;
    std::vector<int> pages;
    // Stands in for the cursor check, notes the page at each pass and hands the row on to the
    // check that was there before.
    quarn_test::ListPass recorder{[&](int& row) {
        pages.push_back(page);
        return recorder.previous().cursor_check_ex(row);
    }};
    // Four steps down reach row 4 on page 0. East goes to page 1, a second east wraps back to 0,
    // and west wraps to 1 again. Eight keys give the eight pages recorded below.
    screen.push({"south", "south", "south", "south", "east", "east", "west", "cancel"});
    EXPECT_EQ(blending_menu(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(pages, (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(listmax, 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(list(0, i), i + 1) << i;
    // The cursor on the fifth row stays within the four rows of page 2.
    EXPECT_EQ(cs, 3);
}

TEST_F(BlendingFlowTest, TheMostBlendsFollowTheSmallestIngredientButNotAKeptTarget)
{
    struct Case
    {
        int type;
        std::vector<int> pieces;
        int most;
    };
    // Type 0 takes the smallest stack, 3 of {3, 5, 20}, but no more than 10, as {12, 30} shows.
    // Type 2 keeps its first ingredient, so the single piece sets no limit and the 5 decides. Type
    // 1 uses up its target, so {2, 5} allows 2.
    for (const auto& c : {Case{0, {3, 5, 20}, 3}, Case{0, {12, 30}, 10}, Case{2, {1, 5, 20}, 5},
             Case{1, {2, 5}, 2}})
    {
        g_inv.pc().clear();
        const auto& r = recipe(1, static_cast<int>(c.pieces.size()), c.type);
        std::vector<ItemRef> items;
        for (const int n : c.pieces)
            items.push_back(put(g_inv.pc(), herb, n));
        // blending_max_blends receives only the recipe and finds the ingredients through this
        // record.
        record(1, 1, 1, 0, 80, items);
        EXPECT_EQ(blending_detail::blending_max_blends(r), c.most) << c.type << " " << c.pieces[0];
    }
}

TEST_F(BlendingFlowTest, TheMenuTakesAnIngredientForEachMaterialAndStartsTheBlending)
{
    // Set through the returned reference, so the stored recipe itself takes three turns.
    recipe(4, 2).required_turns = 3;
    recipememory(4) = 1;
    auto kept = put(g_inv.pc(), herb, 3);
    kept->flags.set(static_cast<std::size_t>(ItemFlag::is_marked_as_no_drop));
    auto first = put(g_inv.pc(), herb + 1, 5);
    auto second = put(g_inv.pc(), herb + 2, 20);
    quarn_test::ScreenFixture screen;
    // The recipe; the no-drop herb is refused and stays first in both
    // lists; the other two; start once.
    screen.push({"enter", "enter", "south", "enter", "south", "enter", "enter"});
    EXPECT_EQ(blending_menu(), TurnResult::turn_end);
    EXPECT_EQ(said("core.ui.inv.common.set_as_no_drop"), 1);
    EXPECT_EQ(said("core.blending.steps.you_add"), 2);
    const auto& rpref = blending_record().rpref;
    EXPECT_EQ(rpref[0], 4);
    EXPECT_EQ(rpref[1], 1);
    // Three turns and no hours; hours would add 10000 each.
    EXPECT_EQ(rpref[2], 3);
    EXPECT_EQ(rpref[3], 80);
    // Slots 10 and 12 belong to the first and second material; the odd entries between them hold
    // the kinds.
    EXPECT_EQ(rpref[10], first->global_index());
    EXPECT_EQ(rpref[12], second->global_index());
    EXPECT_EQ(cdata.player().activity.type, ActivityKind::blend);
    EXPECT_EQ(cdata.player().activity.turns, 3);
    EXPECT_EQ(said("core.blending.started"), 1);
    EXPECT_TRUE(screen.has("asset_load deco_blend"));
}

TEST_F(BlendingFlowTest, EachBlendOfATurnsRecipeStartsAndSucceeds)
{
    recipe(1, 1);
    // One herb for each of the two blends. At three turns a blend that makes six turns, with the
    // start message printed each time.
    auto herbs = put(g_inv.pc(), herb, 2);
    record(1, 2, 3, 0, 100, {herbs});
    quarn_test::ScreenFixture screen;
    EXPECT_EQ(blend_to_the_end(), 6);
    EXPECT_EQ(said("core.blending.started"), 2);
    EXPECT_EQ(made(), 2);
    EXPECT_EQ(herbs->number, 0);
    EXPECT_EQ(cdata.player().activity.type, 0);
}

TEST_F(BlendingFlowTest, TheHoursOfABlendPassInOneStep)
{
    recipe(1, 1).required_skills = {{data::InstanceId{"test.skill"}, 10}};
    auto& player = cdata.player();
    player.skills[skill].base_level = 10;
    player.skills[skill].level = 10;
    // Gives the experience formula at the end the potential of 100 that it is called with.
    player.skills[skill].potential = 100;
    auto herbs = put(g_inv.pc(), herb, 1);
    game_data.date.hour = 3;
    game_data.date.minute = 30;
    // Each hour goes through the hourly tick, which keeps the player awake
    // one hour longer.
    game_data.continuous_active_hours = 0;
    quarn_test::ScreenFixture screen;
    // The roll takes the rate kept when the blending started, not the
    // recipe's own (which the player's skill would make 80).
    record(1, 1, 1, 7, 100, {herbs});
    // Read before the blend, so the check at the end compares only what was gained.
    const int experience = player.skills[skill].experience;
    EXPECT_EQ(blend_to_the_end(), 1);
    EXPECT_EQ(game_data.continuous_active_hours, 7);
    // Seven hours from 3:30 end at 10:00, not 10:30: the minutes are cleared. All seven pass
    // within the single turn counted above.
    EXPECT_EQ(game_data.date.hour, 10);
    EXPECT_EQ(game_data.date.minute, 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(said("core.blending.sounds"), 2);
    EXPECT_EQ(made(), 1);
    // The base amount is 25 an hour plus 10 and 50, so 7 hours give 235.
    EXPECT_EQ(player.skills[skill].experience - experience, calc_base_skill_exp_gained(7 * 25 + 10 + 50, 100, 10));
}

TEST_F(BlendingFlowTest, TwoHoursAtLevelTenGiveTheirExperience)
{
    recipe(1, 1).required_skills = {{data::InstanceId{"test.skill"}, 10}};
    auto& player = cdata.player();
    player.skills[skill].base_level = 10;
    player.skills[skill].potential = 100;
    auto herbs = put(g_inv.pc(), herb, 1);
    quarn_test::ScreenFixture screen;
    record(1, 1, 1, 2, 100, {herbs});
    blend_to_the_end();
    // Two hours give 2 * 25 + 10 + 50 = 110; only the part for the hours differs from the
    // seven-hour blend.
    EXPECT_EQ(player.skills[skill].experience, calc_base_skill_exp_gained(110, 100, 10));
}

TEST_F(BlendingFlowTest, AFailedBlendKeepsEachIngredientTwiceInThree)
{
    recipe(1, 2);
    quarn_test::ScreenFixture screen;
    int kept = 0;
    int failures = 0;
    for (int trial = 0; trial < 300; ++trial)
    {
        // Removes what the last trial left, so kept counts only this trial's two ingredients.
        g_inv.pc().clear();
        auto a = put(g_inv.pc(), herb, 1);
        auto b = put(g_inv.pc(), herb + 1, 1);
        record(1, 1, 1, 0, 0, {a, b});
        blend_to_the_end();
        // made() runs on over all trials, and trial - failures is the number of successes so far.
        // At trial 5 with 5 failures one success is more than 0, so this trial succeeded and is
        // skipped.
        if (made() > trial - failures)
            continue; // the roll of 0 succeeds even at a rate of 0
        ++failures;
        kept += a->number + b->number;
    }
    // Leaves room for up to nine lucky successes in 300 trials.
    EXPECT_GT(failures, 290);
    EXPECT_EQ(said("core.blending.failed"), failures);
    // Every failed blend risks two ingredients, and each one lost prints its own message, so the
    // messages must equal those not kept.
    EXPECT_EQ(said("core.blending.you_lose"), 2 * failures - kept);
    // Close to 600 ingredients are sampled, which puts 0.06 at about three standard deviations.
    EXPECT_NEAR(static_cast<double>(kept) / (2 * failures), 2.0 / 3.0, 0.06);
}

TEST_F(BlendingFlowTest, AChangingRecipeWorksOnOnePieceOfTheTargetAtATime)
{
    recipe(1, 2, 1);
    auto targets = put(g_inv.pc(), herb, 3);
    auto helper = put(g_inv.pc(), herb + 1, 10);
    // Asks for four blends with three targets. The menu's limit would be 3 for these stacks, but
    // record writes the number directly.
    record(1, 4, 1, 0, 100, {targets, helper});
    quarn_test::ScreenFixture screen;
    blend_to_the_end();
    // Three pieces changed one by one; the fourth blend finds none left.
    EXPECT_EQ(made(), 3);
    // The helper loses one piece for each successful blend, 10 - 3; the fourth attempt takes none.
    EXPECT_EQ(helper->number, 7);
    EXPECT_EQ(said("core.blending.required_material_not_found"), 1);
    // The target's slot ends at -2, distinct from the -1 that marks a slot without an ingredient.
    EXPECT_EQ(blending_record().rpref[10], -2);
}

TEST_F(BlendingFlowTest, AMissingIngredientEndsTheBlendingAndAnEmptyRecordEndsItAtOnce)
{
    recipe(1, 1);
    auto herbs = put(g_inv.pc(), herb, 1);
    quarn_test::ScreenFixture screen;
    record(1, 1, 2, 0, 100, {herbs});
    // Starts the blend while the herb is still there, so its removal is met in the middle of the
    // work and not at the start.
    activity_blending();
    herbs->remove();
    blend_to_the_end();
    EXPECT_EQ(said("core.blending.required_material_not_found"), 1);
    EXPECT_EQ(made(), 0);

    auto& player = cdata.player();
    player.activity.type = ActivityKind::blend;
    player.activity.turns = 5;
    // Five turns are left, yet a single call with the cleared record must end the activity.
    blending_clear_record();
    activity_blending();
    EXPECT_EQ(player.activity.type, 0);
}
