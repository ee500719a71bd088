/*
 * Keeps two records of a character's place in step: its own position and the cell's
 * chara_plus_one, which holds the index plus one so that 0 means empty. The move functions look up
 * who occupies the target and then either swap the two or place the character on the empty cell;
 * the mount gets a position but no cell mark. The feat functions pack and unpack one word per
 * cell. Several queries answer through shared variables such as cellaccess, feat and rtval, which
 * a later call can overwrite.
 */
#include "game/map/cell_ops.hpp"

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

constexpr int movement_blocking = 4;

Cell& cell_at(const Position& position)
{
    return cell_data.at(position.x, position.y);
}

bool is_mount(const Character& character)
{
    return game_data.mount != 0 && character.index == game_data.mount;
}

// The mount shares the player's cell without occupying it.
void mount_follows(const Character& character)
{
    if (game_data.mount != 0 && character.is_player())
    {
        cdata[game_data.mount].position = character.position;
    }
}

// The old cell is cleared before the new one is marked, so placing a character where it already
// stands keeps its mark. The target must be free, since its mark is overwritten.
void place(Character& character, const Position& position)
{
    cell_removechara(character.position);
    character.position = position;
    cell_at(position).chara_plus_one = character.index + 1;
}

} // namespace

// As -1 means keep, no part can be set to -1 here. With -1, 0, -1, -1 only the id becomes 0, and
// the other three go back in as decoded.
int cell_featset(int x, int y, int tile, int feat_id, int param1, int param2)
{
    auto& cell = cell_data.at(x, y);
    const auto old = decode_feat(cell.feat_word);
    cell.feat_word = encode_feat({
        tile == -1 ? old.tile : tile,
        feat_id == -1 ? old.id : feat_id,
        param1 == -1 ? old.param1 : param1,
        param2 == -1 ? old.param2 : param2,
    });
    return cell.feat_word;
}

void cell_featread(int x, int y)
{
    const auto parts = decode_feat(cell_data.at(x, y).feat_word);
    feat(3);
    feat(0) = parts.tile;
    feat(1) = parts.id;
    feat(2) = parts.param1;
    feat(3) = parts.param2;
}

void cell_featclear(int x, int y)
{
    cell_data.at(x, y).feat_word = 0;
}

bool cell_blocks_movement(int x, int y)
{
    return (chip_data.for_cell(x, y).effect & movement_blocking) != 0 ||
        (chip_data.for_feat(x, y).effect & movement_blocking) != 0;
}

void cell_check(int x, int y)
{
    // Reset first, so that a cell off the map reports neither a character nor a feat left from an
    // earlier call.
    cellaccess = 1;
    cellchara = -1;
    cellfeat = -1;
    if (x < 0 || y < 0 || x >= map_data.width || y >= map_data.height)
    {
        cellaccess = 0;
        return;
    }
    const auto& cell = cell_data.at(x, y);
    // An occupied cell does not end the check: cellchara and cellfeat can both be filled for the
    // same cell.
    if (cell.chara_plus_one != 0)
    {
        cellchara = cell.chara_plus_one - 1;
        cellaccess = 0;
    }
    if (cell.feat_word != 0)
    {
        cellfeat = decode_feat(cell.feat_word).id;
        if (chip_data.for_feat(x, y).effect & movement_blocking)
            cellaccess = 0;
    }
    if (chip_data.for_cell(x, y).effect & movement_blocking)
    {
        cellaccess = 0;
    }
}

void cell_setchara(Character& character, int x, int y)
{
    cell_data.at(x, y).chara_plus_one = character.index + 1;
    character.position = {x, y};
}

void cell_removechara(const Position& position)
{
    cell_at(position).chara_plus_one = 0;
}

void cell_movechara(Character& character, int x, int y)
{
    // An empty cell gives -1. If the character finds itself there, nothing is to be done; a swap
    // refused because of the mount leaves both where they are.
    const int occupant = cell_data.at(x, y).chara_plus_one - 1;
    if (occupant == character.index)
    {
        return;
    }
    if (occupant >= 0)
    {
        cell_swap(character, cdata.at(occupant));
        return;
    }
    place(character, {x, y});
}

bool cell_swap(Character& character, const Position& position)
{
    const int occupant = cell_at(position).chara_plus_one - 1;
    if (occupant >= 0)
    {
        return cell_swap(character, cdata.at(occupant));
    }
    // The mount must be refused before place runs: it stands on the player's cell, and clearing
    // the mark at its position would erase the player's.
    if (is_mount(character))
    {
        return false;
    }
    place(character, position);
    mount_follows(character);
    return true;
}

bool cell_swap(Character& character, Character& other)
{
    if (is_mount(character) || is_mount(other))
    {
        return false;
    }
    // Positions are swapped first because the marks are written at the new ones. Both cells stay
    // occupied, so neither needs clearing.
    std::swap(character.position, other.position);
    cell_at(character.position).chara_plus_one = character.index + 1;
    cell_at(other.position).chara_plus_one = other.index + 1;
    mount_follows(character);
    mount_follows(other);
    return true;
}

bool cell_findspace(int x, int y, int radius)
{
    const int side = 2 * radius + 1;
    for (int dy = 0; dy < side; ++dy)
    {
        const int cy = y - 1 + dy;
        bool found = false;
        for (int dx = 0; dx < side; ++dx)
        {
            const int cx = x - 1 + dx;
            if (!cell_data.contains(cx, cy) ||
                cx >= map_data.width || cy >= map_data.height)
                continue;
            if (cell_data.at(cx, cy).chara_plus_one != 0 ||
                cell_blocks_movement(cx, cy))
                continue;
            // The row is scanned to its end, so a later free column replaces an earlier one. For
            // (5, 5) and radius 1 the block spans 4 to 6 both ways; with (4, 4) and (6, 4) free
            // the answer is (6, 4).
            rtval(0) = cx;
            rtval(1) = cy;
            found = true;
        }
        if (found)
        {
            return true;
        }
    }
    return false;
}

int cell_count_exact_item_stacks(const Position& position)
{
    int count = 0;
    for (const auto& item : g_inv.ground())
    {
        if (item->number > 0 && item->pos == position)
            ++count;
    }
    return count;
}

OptionalItemRef cell_get_item_if_only_one(const Position& position)
{
    const int slot = single_shown_item_slot(cell_at(position).shown_items);
    if (slot < 0)
    {
        return {};
    }
    return g_inv.ground().slot(static_cast<std::size_t>(slot));
}

int cell_get_type(TileKind kind)
{
    auto& table = [&]() -> quarn_vector1<int>& {
        switch (kind)
        {
        case TileKind::wall: return tile_wall;
        case TileKind::tunnel: return tile_tunnel;
        case TileKind::room: return tile_room;
        case TileKind::fog: return tile_fog;
        case TileKind::normal:
        default: return tile_default;
        }
    }();
    // Entry 0 is the plain chip, entry 1 the number of variants and entry 2 the odds. With 100, 3
    // and 4 the result is 100 + rnd(3) when rnd(4) gives 0, else 100; a chance of 1 needs no draw.
    const int base = table(0);
    const int span = table(1);
    const int chance = table(2);
    if (span == 0 || chance == 0)
    {
        return base;
    }
    const bool roll = chance < 2 || rnd(chance) == 0;
    const int offset = span >= 2 ? rnd(span) : 0;
    return roll ? base + offset : base;
}

} // namespace quarn
