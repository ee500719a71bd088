#pragma once

// Blending: the recipes that mods define ("core.blending_recipe"), the
// player's recipe memory, the recipes that generated recipe items may
// teach, the blending record that the menu, the recipe window and the
// blending activity share, the ingredient tests and the success rate. It
// calls the recipe and ability databases, the core mod's exports
// "core.Impl.Blending.check_material" and
// "core.Impl.Blending.get_material_name", the inventories and the message
// window.
//
//     blending_init_recipe_data();            // once at start-up
//     blending_clear_recipememory();          // a new game
//     const int rate = blending_detail::calc_success_rate(rpid, step, -1);

#include <string>
#include <utility>
#include <vector>

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

/// Sizes and clears the blending record and builds `rpsourcelist` (0, then
/// every `generated` recipe).
void blending_init_recipe_data();
/// Marks the `known` recipes in `recipememory` (a new game).
void blending_clear_recipememory();
/// Forgets a blending in progress: called whenever a game is begun or
/// loaded, so that no other game's ingredient indexes are ever used.
void blending_clear_record();
/// The recipe's name; a fixed text (and a warning in the log) for a number
/// that no recipe has.
std::string blending_get_recipe_name(int recipe);

/// The blending menu (the use command's step for a blending tool): 9
/// when cancelled, 7 once the blending has begun.
TurnResult blending_menu();
/// One step of the player's blending activity; the menu's call begins the
/// first blend.
void activity_blending();
/// The rate panel at the top of the screen, for `count` blends.
void window_recipe2(int count);

/// The blending record.
struct BlendingRecord
{
    int rpid = 0; // the recipe shown or being blended
    int step = 0; // -1 choosing a recipe, k the ingredient of material k + 1
    std::vector<int> rppage = std::vector<int>(2); // window page, last page
    std::vector<int> rpref = std::vector<int>(100); // the blend in progress
};

BlendingRecord& blending_record();

namespace blending_detail
{

/// The name of material `material` (0-based) of the recipe; "<error>" when
/// the export is missing or fails.
std::string get_recipe_material_name(int recipe, int material);
/// Whether the item may serve as material `material` (0-based).
bool check_one_blending_material(const ItemRef& item, int recipe, int material, bool on_ground);
/// The inventory selector -1 is the ground, any other the player's.
int count_blending_materials(int inventory, int recipe, int material);
bool find_blending_materials(int inventory, int recipe, int material);
/// Appends {global index, category * 1000 + kind} of the passing items not
/// chosen for an earlier material; at most 500 entries in all.
void collect_blending_materials(std::vector<std::pair<int, int>>& out, int inventory, int recipe, int material);
/// The rate in percent, 0 to 100, with `chosen` ingredients counted and the
/// effect of ingredient `announce` told (-1: none).
int calc_success_rate(int recipe, int chosen, int announce);

} // namespace blending_detail

} // namespace quarn
