// The recipe table and the checks over it.

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/craft/craft.hpp"
#include "app/enums.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

// Holds the recipes and answers what can be made and how well it turns out. Each entry reads
// product id, then skill, required level and pairs of material id and amount: product 502 needs
// skill 179 at level 40 and two each of materials 35, 44 and 51. The menu uses the lookups below
// to list and test products, and the crafting loop reads the same entries to take the materials.
const std::unordered_map<int, CraftingRecipe> recipes{
    {502, {179, 40, {{35, 2}, {44, 2}, {51, 2}}}},
    {501, {179, 13, {{43, 2}, {44, 1}}}},
    {500, {179, 1, {{43, 2}, {38, 1}}}},
    {455, {177, 1, {{45, 4}, {53, 2}, {7, 3}}}},
    {411, {179, 5, {{43, 4}, {36, 1}, {23, 2}}}},
    {408, {176, 11, {{47, 3}, {52, 2}, {21, 1}}}},
    {407, {178, 14, {{25, 4}, {20, 3}, {42, 1}}}},
    {405, {176, 15, {{48, 8}, {9, 5}, {52, 2}}}},
    {403, {176, 12, {{47, 5}, {16, 2}, {10, 1}}}},
    {402, {177, 5, {{53, 7}, {45, 4}}}},
    {401, {179, 14, {{3, 8}, {53, 4}, {21, 1}}}},
    {400, {176, 8, {{3, 6}, {46, 4}, {2, 4}}}},
    {399, {177, 8, {{45, 5}, {33, 2}, {20, 2}}}},
    {395, {179, 30, {{43, 5}, {30, 1}, {44, 1}}}},
    {390, {179, 25, {{35, 1}, {36, 2}, {30, 2}}}},
    {389, {179, 25, {{35, 2}, {36, 2}, {17, 4}}}},
    {388, {179, 15, {{35, 1}, {17, 2}, {23, 3}}}},
    {384, {179, 15, {{35, 2}, {17, 4}, {16, 4}}}},
    {362, {179, 18, {{35, 1}, {49, 2}, {30, 1}}}},
    {287, {178, 45, {{34, 2}, {10, 5}, {25, 4}}}},
    {286, {178, 8, {{25, 4}, {14, 4}}}},
    {285, {178, 8, {{25, 4}, {15, 4}}}},
    {253, {178, 1, {{5, 4}}}},
    {245, {179, 1, {{43, 2}, {2, 2}, {4, 2}}}},
    {242, {179, 10, {{35, 1}, {36, 1}, {23, 3}}}},
    {236, {179, 4, {{43, 3}, {13, 2}, {2, 2}}}},
    {209, {179, 8, {{43, 4}, {17, 2}, {16, 2}}}},
    {175, {176, 17, {{37, 1}, {28, 5}, {54, 1}}}},
    {123, {176, 14, {{37, 1}, {26, 5}, {50, 2}}}},
    {122, {176, 14, {{37, 1}, {27, 5}, {20, 5}}}},
    {120, {176, 1, {{6, 1}, {9, 4}, {50, 2}}}},
    {119, {176, 1, {{6, 1}, {14, 4}, {54, 1}}}},
    {76, {178, 40, {{34, 2}, {5, 5}, {42, 4}}}},
    {75, {178, 30, {{34, 1}, {25, 4}, {14, 5}}}},
    {74, {178, 25, {{15, 3}, {25, 4}, {42, 3}}}},
    {72, {178, 20, {{10, 1}, {5, 4}, {42, 2}}}},
    {71, {178, 15, {{25, 3}, {42, 2}}}},
    {70, {178, 10, {{25, 3}, {14, 1}, {15, 1}}}},
    {69, {178, 5, {{5, 3}, {15, 2}}}},
    {68, {178, 1, {{5, 3}, {14, 1}}}},
    {66, {177, 8, {{33, 4}, {39, 5}, {18, 2}}}},
    {65, {177, 10, {{33, 5}, {54, 3}, {31, 6}}}},
    {19, {176, 5, {{6, 1}, {4, 4}, {29, 2}}}},
    {18, {176, 8, {{6, 1}, {32, 2}, {49, 2}}}},
    {16, {179, 7, {{43, 3}, {2, 2}, {4, 3}}}},
    {14, {179, 1, {{43, 2}, {49, 1}}}},
    {8, {177, 4, {{45, 6}, {53, 3}, {50, 2}}}},
};



// The pointer leads into the constant table itself, so callers must not free it, and must handle
// null for a product without a recipe.
const CraftingRecipe* crafting_find_recipe(int product)
{
    const auto it = recipes.find(product);
    return it == recipes.end() ? nullptr : &it->second;
}

int crafting_skill_of_production_type(int type)
{
    switch (type)
    {
    case 1: return 176;
    case 2: return 178;
    case 3: return 179;
    case 4: return 177;
    default: return 0;
    }
}

// Each material line is compared with the full count owned. A recipe must therefore name a
// material only once, or two lines could both pass on the same pieces.
int crafting_can_produce_item(int product)
{
    const auto* recipe = crafting_find_recipe(product);
    if (!recipe)
        return -1;
    if (cdata.player().skills.level(recipe->skill_used) < recipe->required_skill_level)
        return -1;
    for (const auto& material : recipe->required_materials)
        if (mat(static_cast<std::size_t>(material.id)) < material.amount)
            return -1;
    return 1;
}

// Higher skill widens both chances and a higher recipe level narrows them. At level 10 and skill
// 20, the first roll gives miracle for a draw below 40 out of 220, and the second gives great for
// a draw below 40 out of 120.
int crafting_roll_quality(int level, int skill)
{
    int quality = rnd(2 * level + 200) < skill + 20 ? static_cast<int>(Quality::miracle)
                                                     : static_cast<int>(Quality::good);
    // Rolled last so that great overwrites the first result, even a miracle.
    if (rnd(2 * level + 100) < skill + 20)
        quality = static_cast<int>(Quality::great);
    return quality;
}

} // namespace quarn
