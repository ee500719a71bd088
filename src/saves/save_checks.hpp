#pragma once

// Range checks of the values that a save gives the game: every slot number,
// area id, quest id, chip id, size and date that the game later uses as an
// index or in arithmetic. The readers run them on what they read before the
// game uses it; a value out of range throws serialization::binary::
// ArchiveError naming the field, its value and its range, which the reader
// turns into an error naming the file ("Damaged save file <path>: ...").
//
// Adding a check: give the field a row in the table of its record in
// save_checks.cpp with the widest range that the game itself ever writes
// (a slot "none" is usually 0, sometimes -1), so that no save the game made
// is refused.

#include <string_view>
#include <vector>

#include "app/quarn_vector.hpp"

namespace quarn
{

class Character;
struct Cell;

namespace saves
{

/// The raw game data array (`gdata`, 1000 words) before it is unpacked.
void check_game_data_words(const quarn_vector1<int>& words);

/// The raw map header (`mdata`, 100 words) before it is unpacked; the
/// size is checked by the map reader itself.
void check_map_header_words(const quarn_vector1<int>& words);

/// One character record as read, for slot `slot`. Vectors of a fixed size
/// that are shorter (records of older versions) are padded with zeros.
void check_character(Character& chara, int slot);

/// One cell of a map grid at (x, y), and one tile of a map file.
void check_cell(const Cell& cell, int x, int y);
void check_tile(int chip, int x, int y);

/// The bytes of the areas' file (`adata`, 500 rows of 40 words) and the
/// quests' (`qdata`, 500 rows of 20), their sizes checked, before they are
/// decoded.
void check_area_words(std::string_view adata);
void check_quest_words(std::string_view qdata);

} // namespace saves

} // namespace quarn
