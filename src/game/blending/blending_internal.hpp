#pragma once

// What the blending menu, the recipe window and the blending activity share
// beyond the public header.

#include <string>
#include <vector>

#include "game/item/item.hpp"

namespace quarn
{
struct BlendingRecipeData;
}

namespace quarn::blending_detail
{

/// The ingredient slots of the blending record (cells 10 + 2k, 11 + 2k).
inline constexpr int blending_slots = 10;

/// The recipes the player knows, by number.
std::vector<const BlendingRecipeData*> blending_known_recipes();
/// The most blends the chosen ingredients allow: 10, or fewer when an
/// ingredient has fewer pieces (a kept target does not count).
int blending_max_blends(const BlendingRecipeData& recipe);

/// The text cut before the first character that would pass `width`
/// display units (a character of a multi-byte sequence counts 2).
std::string cut_blending_text(const std::string& text, int width);
/// The word for a success rate ("core.blending.success_rate.*").
std::string blending_rate_word(int rate);
/// The recipe window at (x, y) of `height`, describing `item` on its item
/// page.
void window_recipe(const OptionalItemRef& item, int x, int y, int height);

} // namespace quarn::blending_detail
