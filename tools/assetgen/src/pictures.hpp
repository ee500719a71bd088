// The reviewed picture table (data/pictures.txt): for every kind of the
// core mod that shows a picture (item kinds, characters, the races'
// figures, class figures, portraits, effect pictures and map chips), the
// cell it is drawn in and the tile of the tile package, or the drawing, that
// shows it.
//
// One line per kind:
//
//     <category> <cell> <id> <source> [options]   # English name
//
// Categories and their sheets: `item` and `effect` draw into item.bmp,
// `chara`, `race` and `class` into character.bmp (a race or class has two
// lines, `<id>.male` and `<id>.female`), `portrait` into face1.bmp, `map1`
// into map1.bmp and `world` into map0.bmp and map2.bmp (both hold the world
// map's chips). Kinds that share a cell must name the same source.
//
// A map line covers a range of chips, `<first>-<last>`, that show one
// thing; its id names that thing. Every chip of the range shows the same
// tile, or with `variants=N` the N tiles from the named one on in the
// atlas's reading order (N looks of one thing, checked on the atlas sheet),
// chip k of the range taking tile k % N. Map tiles are the whole 32 px
// cell of the atlas, scaled to the chip, or with `sprite` only the tile
// under the cell's centre (for features packed against their neighbours,
// cut as above), standing on the chip's bottom; `under=CELL` draws the tile over
// the picture of an earlier cell of the same sheet (trees on grass). A
// drawing gets k (plus base=) as its index. Sources:
//
//     ATLAS COL ROW    the tile at column COL, row ROW of the 32 px grid of
//                      ATLAS (main, player, feat, floor, wall, gui, icons).
//                      floor and wall are grids: the cell itself. The
//                      others pack trimmed tiles in shelves: the tile
//                      under the centre of the cell (moved by dx=, dy=
//                      pixels), cut from its shelf at its true columns
//                      (see TileLibrary::tile_at), or the plain 32 px
//                      square with `cut`.
//     draw NAME        a picture the tool draws (see draw.cpp).
//     doll             a portrait composed of the player doll's parts (see
//                      portraits.cpp for its options).
//
// Options: hue=, sat=, val=, flip, tall (two cells high), scale=; the
// options of a drawing or a doll.
#pragma once

#include "generator.hpp"

#include <set>
#include <string>
#include <vector>

namespace assetgen
{

struct PictureEntry
{
    std::string category;
    int cell = 0;
    int last = 0; // the last cell of a map range (cell itself otherwise)
    std::string id;
    std::vector<std::string> source; // the words of the source
    Options opts;
    std::string name; // the English name, from the comment
    int line = 0;
};

// Reads and checks the table: known categories, a source per line, the same
// source for every kind of a cell. Throws naming the file and line.
std::vector<PictureEntry> read_picture_table(const std::string& path);

// The source of an entry as one text (to compare kinds that share a cell).
std::string source_text(const PictureEntry& e);

// Whether the category draws into a map atlas (lines that cover ranges).
bool is_map_category(const std::string& category);

// The entries of one sheet file ("item.bmp", "character.bmp", "face1.bmp",
// "map0.bmp" ...).
std::vector<const PictureEntry*> entries_for_sheet(const std::vector<PictureEntry>& table, const std::string& sheet_file);

// The picture of an atlas source, a sprite of the tile package at its own
// size (at most a 32 px tile), with the colour
// options applied. Throws when the place holds no sprite.
Image atlas_picture(Context& ctx, const PictureEntry& e);

// The tile of a map line for chip k of its range: the 32 px cell of the
// atlas, `variants=` stepping through its neighbours, with the colour
// options applied.
Image map_tile(Context& ctx, const PictureEntry& e, int k);

// A standing figure (32 x 32) composed of the player doll's parts, as a
// `doll` source chooses them (see portraits.cpp).
Image doll_figure(Context& ctx, const PictureEntry& e);

// Colour and mirror options of the data files: hue=, sat=, val=,
// huestep= (per repeat k), grey, flip.
Image apply_adjustments(Image img, const Options& o, int k);

// Review sheets (--review DIR): every atlas of the tile package with its
// coordinate grid, and one contact sheet per category of the table with
// each picture, its id and its English name, cut from the sheets the run
// wrote.
void write_review_sheets(Context& ctx, const std::string& dir);

} // namespace assetgen
