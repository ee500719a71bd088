#pragma once

// Crafting: the 47 recipes that turn gathered materials into items with a
// crafting tool, the crafting menu that lists what the tool in use can
// make, and the crafting loop that spends the materials, rolls the quality,
// creates the product and trains the recipe's skill. It calls the material
// counts of the gathering subsystem, the items (creation under the
// generation filter), the characters' skills and experience and the menu
// framework.
//
// Opening the menu for a tool of production type 2 (potions):
//
//     prodtype = 2;
//     invctrl(0) = 0;
//     crafting_menu();

#include <optional>
#include <unordered_map>
#include <vector>

namespace quarn
{

struct RequiredMaterial
{
    int id; // material id
    int amount; // how many are used up
};

struct CraftingRecipe
{
    int skill_used; // 176, 177, 178 or 179
    int required_skill_level;
    std::vector<RequiredMaterial> required_materials;
};

/// Every recipe by the product's legacy item id; never changed.
extern const std::unordered_map<int, CraftingRecipe> recipes;

/// The recipe of the product, or none.
const CraftingRecipe* crafting_find_recipe(int product);

/// The skill whose recipes a tool of the production type lists (1 176,
/// 2 178, 3 179, 4 177); 0 for any other type, which lists every recipe.
int crafting_skill_of_production_type(int type);

/// Whether the player can make the product now: 1, or -1 when it has no
/// recipe, the skill is too low or a material is short.
int crafting_can_produce_item(int product);

/// The quality of a product of recipe level `level` made at skill level
/// `skill`: great, else miracle, else good (both rolls always made).
int crafting_roll_quality(int level, int skill);

/// The crafting loop: shows the menu with (`prodtype`, `invctrl(0)`) and
/// makes each product chosen, until the player cancels.
void crafting_menu();

} // namespace quarn
