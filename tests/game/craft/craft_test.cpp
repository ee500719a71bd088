// Crafting: the recipe lookups, the quality roll, the crafting menu's list
// and refusals, and the crafting loop.

#include <optional>
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/default_options.hpp"
#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/craft/craft.hpp"
#include "game/craft/crafting_menu.hpp"
#include "app/enums.hpp"
#include "game/item/item_fixture.hpp"
#include "game/state/variables.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// The player with the crafting skills at `skill`, a full set of item kinds
// up to 800 and no materials.
class CraftTest : public quarn::testing::ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // A fresh character drops the skills and experience of earlier tests. It also loses its
        // index and state, which are therefore set again right after.
        cdata.player() = Character{};
        cdata.player().index = 0;
        cdata.player().set_state(Character::State::alive);
        maxitemid = 800;
        // Each recipe's product needs an item kind, or crafting would have nothing to create.
        for (const auto& [product, recipe] : recipes)
            add(kind(product, 52000));
        allocate_and_clear_vector(mat, 400);
        allocate_and_clear_vector(matname, 400);
        set_skills(1);
        default_options.emplace();
        // The menu keeps its page and cursor in these globals, so a test would otherwise begin
        // where the last one stopped.
        page = 0;
        cs = 0;
        randomize(9);
    }

    void TearDown() override
    {
        default_options.reset();
        ItemTest::TearDown();
    }

    // Level and base level are kept equal, so it does not matter which of them a check reads. The
    // potential gives later experience gains a known basis.
    static void set_skills(int level)
    {
        for (const int id : {176, 177, 178, 179})
        {
            auto& skill = cdata.player().skills[id];
            skill.level = skill.base_level = level;
            skill.potential = 100;
        }
    }

    // The products listed by a fresh menu of the production type.
    static std::vector<std::pair<int, std::string>> listed(int type)
    {
        // init() fills the globals list and listn, and listmax rows of them are copied out at
        // once, before another menu overwrites them. The second half of a row is text about
        // whether the product can be made, such as "-1" when the skill is too low.
        ui::UIMenuCrafting menu{type, 0};
        EXPECT_TRUE(menu.init());
        std::vector<std::pair<int, std::string>> rows;
        for (int k = 0; k < listmax; ++k)
            rows.emplace_back(list(0, k), listn(0, k));
        return rows;
    }

    // Adds up stack sizes, so pieces count the same whether they share a slot or not.
    int items_of(int id) const
    {
        int n = 0;
        for (const auto& item : g_inv.pc())
            if (item->number > 0 && static_cast<int>(item->id) == id)
                n += item->number;
        return n;
    }

    bool said(const std::string& key) const
    {
        return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
            return m.find(key) != std::string::npos;
        });
    }

    std::optional<quarn::testing::DefaultOptions> default_options;
};

} // namespace



TEST_F(CraftTest, RecipesAreFoundByProductAndToolsListTheirOwnSkill)
{
    EXPECT_EQ(recipes.size(), 47u);
    // A product without a recipe gives a null pointer, not an error. 254 is the direct neighbour
    // of 253, which has one.
    EXPECT_EQ(crafting_find_recipe(0), nullptr);
    EXPECT_EQ(crafting_find_recipe(254), nullptr);
    ASSERT_NE(crafting_find_recipe(253), nullptr);
    EXPECT_EQ(crafting_find_recipe(253)->required_materials.size(), 1u);

    set_skills(40);
    // The production types do not run in step with the skill ids: type 2 goes with 178 and type 4
    // with 177.
    for (const auto& [type, skill] : {std::pair{1, 176}, {2, 178}, {3, 179}, {4, 177}})
    {
        const auto rows = listed(type);
        EXPECT_FALSE(rows.empty()) << type;
        for (const auto& [product, makeable] : rows)
            EXPECT_EQ(crafting_find_recipe(product)->skill_used, skill) << type << " " << product;
        // Pairs compare by their first half, so this checks that products are listed in rising id
        // order.
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    }
    // Any other type lists every recipe within reach.
    set_skills(100);
    EXPECT_EQ(listed(0).size(), 47u);
}

TEST_F(CraftTest, ARecipeThreeLevelsAboveTheSkillIsListedButRefused)
{
    quarn_test::ScreenFixture screen;
    const auto has = [](const std::vector<std::pair<int, std::string>>& rows, int product) {
        return std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == product; }) !=
            rows.end();
    };
    // Recipe 501 asks for skill 179 at 13.
    set_skills(9);
    // 13 less 3 is 10, so at 9 the recipe is out of sight and at 10 it just appears.
    EXPECT_FALSE(has(listed(3), 501));
    set_skills(10);
    // Gives the refusal something it must leave alone: material 43 has to be 10 still after the
    // menu closes.
    mat(43) = 10;
    mat(44) = 10;
    const auto rows = listed(3);
    const auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.first == 501; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->second, "-1");

    // Choosing it is refused in red and the menu stays; then cancelled.
    const int index = static_cast<int>(row - rows.begin());
    prodtype = 3;
    invctrl(0) = 0;
    // The menu shows ten rows a page and numbers its keys from 1 on each page. Row index 23, for
    // example, would take two page turns and then select_4.
    for (int k = 0; k < index / 10; ++k)
        screen.push({"next_page"});
    screen.push({"select_" + std::to_string(index % 10 + 1), "cancel"});
    crafting_menu();
    EXPECT_TRUE(said("core.crafting.you_do_not_meet_requirements"));
    EXPECT_EQ(mat(43), 10);
    EXPECT_EQ(items_of(501), 0);
    const auto& calls = screen.calls;
    // Looks for a text drawing call that carries the red colour, which shows that the refusal was
    // drawn and not only reported.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& call) {
        return call.find("mes") == 0 && call.find("160,10,10,255") != std::string::npos;
    }));
}

TEST_F(CraftTest, CraftingUsesTheMaterialsTrainsTheSkillAndReopensOnItsPage)
{
    quarn_test::ScreenFixture screen;
    mat(5) = 9;
    prodtype = 2;
    invctrl(0) = 0;
    // Skill 178 at 1 lists 68 and 253.
    screen.push({"cancel"});
    crafting_menu();
    // Opening the menu and cancelling costs nothing, which gives the baseline for the crafting
    // below.
    EXPECT_EQ(mat(5), 9);
    EXPECT_EQ(items_of(253), 0);

    // A copy made before crafting. The expected gain of 20 * 4 + 50 = 130 is applied to it through
    // the game's own function, so the test need not repeat how that turns into experience.
    auto twin = cdata.player();
    const int before = cdata.player().skills[178].experience;
    screen.push({"select_2", "cancel"});
    crafting_menu();
    EXPECT_EQ(mat(5), 5);
    EXPECT_EQ(items_of(253), 1);
    EXPECT_TRUE(said("core.crafting.you_crafted"));
    chara_gain_skill_exp(twin, 178, 20 * 4 + 50);
    EXPECT_EQ(cdata.player().skills[178].experience - before, twin.skills[178].experience - before);

    // With many recipes listed, the next menu opens on the page crafted
    // from.
    set_skills(60);
    mat(34) = 10;
    mat(10) = 10;
    mat(25) = 10;
    const auto rows = listed(2);
    // A second page exists only with more than ten rows, and the index must be 10 or more for the
    // product to be on it.
    ASSERT_GT(rows.size(), 10u);
    const auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.first == 287; });
    ASSERT_NE(row, rows.end());
    const int index = static_cast<int>(row - rows.begin());
    ASSERT_GE(index, 10);
    page = 0;
    cs = 0;
    screen.push({"next_page", "select_" + std::to_string(index % 10 + 1), "cancel"});
    crafting_menu();
    // A single page turn was scripted, before the crafting. The menu that reopened and was
    // cancelled is still on page 1, so it did not go back to the start.
    EXPECT_EQ(page, 1);
    EXPECT_EQ(items_of(row->first), 1);
}

TEST_F(CraftTest, QualityIsGreatThenMiracleThenGood)
{
    int great = 0;
    int miracle = 0;
    // With 40000 rolls the spread of a share near a quarter is about 0.002, so the tolerance of
    // 0.01 leaves ample room for chance.
    constexpr int rolls = 40000;
    for (int k = 0; k < rolls; ++k)
    {
        const int q = crafting_roll_quality(10, 10);
        great += q == static_cast<int>(Quality::great);
        miracle += q == static_cast<int>(Quality::miracle);
    }
    // At skill 10 against difficulty 10, great comes up in 30 of 120 rolls, or 0.25. Miracle is
    // tried on the remaining 90 of 120 and succeeds in 30 of 220, about 0.102 of all rolls.
    EXPECT_NEAR(great / static_cast<double>(rolls), 30.0 / 120, 0.01);
    EXPECT_NEAR(miracle / static_cast<double>(rolls), (90.0 / 120) * (30.0 / 220), 0.01);
}
