#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/draw/chip.hpp"
#include "game/item/item.hpp"

// Chips and portraits in the picture pages: the item and character chip
// tables, lookups by key, map tiles drawn from the tinted copies of the map
// pages under the light of the hour and weather, coloured item and
// character images, and character sprite sheets composed from parts.

namespace quarn
{

class Character;
class ItemChipDB;
class CharaChipDB;
class PortraitDB;
class MapChipDB;

/// By item chip number (825 default entries at start).
extern std::vector<ItemChip> item_chips;
/// By character chip number (925 default entries at start).
extern std::vector<CharaChip> chara_chips;

/// Empties the picture pages.
void draw_clear_loaded_chips();

void initialize_item_chips(const ItemChipDB& db);
void initialize_chara_chips(const CharaChipDB& db);
void initialize_portraits(const PortraitDB& db);
void initialize_map_chips(const MapChipDB& db);

/// Where a picture lies, by key; nothing when it is not stored.
std::optional<Extent> draw_get_rect(const PictureKey& key);
/// By chip number; nothing also for a number outside the table.
std::optional<Extent> draw_get_rect_item(int chip);
std::optional<Extent> draw_get_rect_chara(int chip);
/// By portrait id ("core.portrait#" + id).
std::optional<Extent> draw_get_rect_portrait(const std::string& id);

/// Copies frame `frame` of a map chip of the current atlas from the tinted
/// copy of its page, with the caller's copy mode.
void draw_map_tile(int chip, int x, int y, int src_width, int src_height, int dst_width, int dst_height, int frame);
void draw_map_tile(int chip, int x, int y, int frame = 0);
void draw_map_tile(int chip, int x, int y, int width, int height, int frame);

/// The darkness of map tiles (255 minus the grey they are multiplied by)
/// for an outdoor or indoor map at an hour, in a weather and area.
int map_darkness(bool outdoors, int hour, int weather, int area);

/// Recomputes the light of the current map and re-tints the map pages.
void draw_prepare_map_chips();

/// Finds the pictures of an atlas's chips once, for `draw_map_tile`; the
/// map chips' preparation calls it. They are kept while the atlas, the chip
/// tables and the picture pages stay as they were. `draw_forget_map_tiles`
/// drops them.
void draw_cache_map_tiles(int atlas);
void draw_forget_map_tiles();

/// The picture pages that hold any chip of the atlas, in no set order
/// (found as `draw_cache_map_tiles` finds the chips' pictures).
const std::vector<int>& draw_pages_of_atlas(int atlas);

/// The map-effect table, then the light of the map.
void initialize_all_chips();

/// The buffer in which character chips are coloured before drawing; the
/// prepared chip lies at (0, 0).
int chara_chip_scratch_buffer();

/// The item chip tinted by colour index `color`, prepared at (0, 960) of
/// buffer 1. Nothing (and nothing drawn) for a chip outside the table or
/// without a picture.
std::optional<Extent> prepare_item_image(int chip, int color);
/// Chips 528 and 531 show the character of `chara_image` with the item.
std::optional<Extent> prepare_item_image(int chip, int color, int chara_image);

/// The character chip of an image value (colour * 1000 + chip), tinted,
/// prepared in the character scratch buffer.
std::optional<Extent> chara_preparepic(int image);
std::optional<Extent> chara_preparepic(const Character& chara);

/// How far the chip of `image` (chip number image mod 1000) stands above
/// its cell; 0 for a chip that does not exist.
int chara_chip_offset_y(int image);

/// Centred on (x, y), scaled; alpha 0 draws opaque.
void draw_chara(int image, int x, int y, int scale = 1, int alpha = 0);
void draw_chara(const Character& chara, int x, int y, int scale = 1, int alpha = 0);
/// Centred, one tile high (half width for a chip taller than a tile).
void draw_chara_scale_height(int image, int x, int y);
void draw_chara_scale_height(const Character& chara, int x, int y);

void draw_item_material(int chip, int x, int y);
void draw_item_with_portrait(const ItemRef& item, int x, int y);
void draw_item_with_portrait(int chip, int color, std::optional<int> chara_image, int x, int y);
void draw_item_with_portrait_scale_height(const ItemRef& item, int x, int y);
void draw_item_with_portrait_scale_height(int chip, int color, std::optional<int> chara_image, int x, int y);

/// Builds the sprite sheet of the character's slot (buffer 40 + slot,
/// 384 x 198) from its parts; with `refresh_equipment` the equipment parts
/// are recomputed from what it wears and drawn.
void create_pcpic(Character& chara, bool refresh_equipment);

/// The buffer of a character slot's sprite sheet.
constexpr int pcpic_buffer(int slot)
{
    return 40 + slot;
}

} // namespace quarn
