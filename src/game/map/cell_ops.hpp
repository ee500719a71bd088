#pragma once

#include "app/enums.hpp"
#include "game/item/item.hpp"

namespace quarn
{

class Character;
struct Position;


/// Writes the cell's feat word from its four parts, a part of -1 keeping
/// the current one; returns the new word.
int cell_featset(int x, int y, int tile, int feat_id, int param1, int param2);

/// Decodes the cell's feat word into `feat(0)` to `feat(3)`.
void cell_featread(int x, int y);

void cell_featclear(int x, int y);

/// Sets `cellaccess` (1: can be entered), `cellchara` (slot on the cell or
/// -1) and `cellfeat` (feat id or -1) for (x, y); off the map
/// `cellaccess` is 0.
void cell_check(int x, int y);

/// Puts the character on (x, y); the cell it stood on is not touched.
void cell_setchara(Character& character, int x, int y);

void cell_removechara(const Position& position);

/// Moves the character to (x, y), swapping with another one standing there.
void cell_movechara(Character& character, int x, int y);

/// Moves the character to the position, or swaps it with the character
/// there; the player's mount follows the player and never moves alone.
bool cell_swap(Character& character, const Position& position);

/// Swaps the places of two characters; refused when either is the mount.
bool cell_swap(Character& character, Character& other);

/// Looks for a free cell in the block of 2 * radius + 1 cells a side whose
/// top-left is (x - 1, y - 1): the rightmost free cell of the first row
/// with one goes to `rtval(0)`, `rtval(1)`. False when none is free.
bool cell_findspace(int x, int y, int radius);

/// The ground items with a positive number lying exactly at the position.
int cell_count_exact_item_stacks(const Position& position);

/// The ground item of a cell that shows exactly one item.
OptionalItemRef cell_get_item_if_only_one(const Position& position);

/// A chip id of the tile kind in the current tileset.
int cell_get_type(TileKind kind);

/// The cell (x, y) blocks movement by its chip or its feat's chip.
bool cell_blocks_movement(int x, int y);

} // namespace quarn
