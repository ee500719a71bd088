#pragma once

// The pictures of chips and portraits in the picture pages: the item and
// character chip tables, the lookup of a picture by key or chip, the tint of
// a chip in one of the text colours, and an item chip prepared, tinted, in
// the scratch of buffer 1, as the SDL platform prepares an item's picture
// (Platform::prepare_item_image). The game fills the tables at start-up
// (game/draw/draw.hpp).

#include <optional>
#include <string>
#include <vector>

#include "database/chip.hpp"
#include "ui/draw_pic_loader.hpp"
#include "ui/draw_tint.hpp"

namespace quarn
{

/// By item chip number (825 default entries at start).
extern std::vector<ItemChip> item_chips;
/// By character chip number (925 default entries at start).
extern std::vector<CharaChip> chara_chips;

/// Where an item chip is prepared: (0, 960) of buffer 1.
inline constexpr int item_scratch_buffer = 1;
inline constexpr int item_scratch_y = 960;

/// Where a picture lies, by key; nothing when it is not stored.
std::optional<Extent> draw_get_rect(const PictureKey& key);
/// By chip number; nothing also for a number outside the table.
std::optional<Extent> draw_get_rect_item(int chip);
std::optional<Extent> draw_get_rect_chara(int chip);
/// By portrait id ("core.portrait#" + id).
std::optional<Extent> draw_get_rect_portrait(const std::string& id);

/// The item chip tinted by colour index `color`, prepared at (0, 960) of
/// buffer 1. Nothing (and nothing drawn) for a chip outside the table or
/// without a picture.
std::optional<Extent> prepare_item_image(int chip, int color);

} // namespace quarn
