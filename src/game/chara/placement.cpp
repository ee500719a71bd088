/*
 * Finds a cell on the current map for a character and records the place in both the character and
 * the cell. chara_place settles the scratch slot and the mount first; search then tries random
 * cells, next the whole map in rows and, for the player alone, cells that must be dug open. The
 * request comes through the shared cxinit and cyinit: a cxinit of 0 or more names a wanted place,
 * -2 prefers a cell out of the player's sight, and other negative values ask for a random one.
 * When search finds nothing, fail gives the character a state that fits its role.
 */
#include <cstdlib>

#include "app/log.hpp"
#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int movement_blocking = 4;
constexpr int random_tries = 100;
constexpr int map_local_tries = 99;
constexpr int upstairs = 10;
constexpr int downstairs = 11;
constexpr int open_door = 20;
constexpr int closed_door = 21;
constexpr int removable_feat = 22;
constexpr int adventurer_role = 13;

bool chip_blocks(const MapChip& chip)
{
    return (chip.effect & movement_blocking) != 0;
}

// The bounds are tested first because the reads below need a valid cell. Stairs do not block, yet
// they are refused unless the place was asked for or c is the player, so that others are not put
// on them at random.
bool acceptable(const Character& c, int x, int y, bool wanted)
{
    if (!cell_data.contains(x, y) || x >= map_data.width || y >= map_data.height)
    {
        return false;
    }
    const auto& cell = cell_data.at(x, y);
    if (chip_blocks(chip_data.for_cell(x, y)) || cell.chara_plus_one != 0)
    {
        return false;
    }
    if (cell.feat_word == 0)
    {
        return true;
    }
    if (chip_blocks(chip_data.for_feat(x, y)))
    {
        return false;
    }
    const int kind = decode_feat(cell.feat_word).id;
    return (kind != upstairs && kind != downstairs) || wanted || c.is_player();
}

void put(Character& c, int x, int y)
{
    // The cell stores index + 1, which leaves 0 free to mean that nobody stands there; index 0 is
    // stored as 1. A cell that c held before is not cleared here.
    c.position = c.initial_position = Position{x, y};
    cell_data.at(x, y).chara_plus_one = c.index + 1;
}

// Makes a free cell enterable for the player: a wall becomes a tunnel, a
// removable feat goes and a closed door opens. A cell where someone stands
// is never touched.
bool dig_for_player(const Character& c, int x, int y)
{
    auto& cell = cell_data.at(x, y);
    if (cell.chara_plus_one != 0)
    {
        return false;
    }
    if (chip_blocks(chip_data.for_cell(x, y)))
    {
        cell.chip = tile_tunnel(0);
    }
    if (cell.feat_word != 0)
    {
        cell_featread(x, y);
        if (feat(1) == removable_feat)
        {
            cell.feat_word = 0;
        }
        else if (feat(1) == closed_door)
        {
            cell_featset(x, y, tile_dooropen, open_door, 0, -1);
        }
    }
    // The cell is tested again because a feat of another kind may still block it. Changes made
    // above stay even when the answer is false.
    return acceptable(c, x, y, false);
}

// The player's last resort: W * H random cells, then every cell in row
// order; only a map where everyone else fills every cell leaves none.
bool force_player_cell(Character& c, int w, int h)
{
    const long long draws = static_cast<long long>(w) * h;
    for (long long i = 0; i < draws; ++i)
    {
        const int x = rnd(w);
        const int y = rnd(h);
        if (dig_for_player(c, x, y))
        {
            put(c, x, y);
            return true;
        }
    }
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            if (dig_for_player(c, x, y))
            {
                put(c, x, y);
                return true;
            }
        }
    }
    return false;
}

bool search(Character& c)
{
    const int w = map_data.width;
    const int h = map_data.height;
    if (w <= 0 || h <= 0)
    {
        return false;
    }
    const bool wanted = cxinit >= 0;
    const auto origin = cdata.player().position;
    const int sight = cdata.player().vision_distance / 2;
    // The loop ends from within: tries 0 to 99 are random, and later ones walk the map until the
    // rows run out. A map-local character gives up once t reaches 98, so it never gets to the
    // walk.
    for (int t = 0;; ++t)
    {
        int x = 0;
        int y = 0;
        if (t < random_tries)
        {
            if (wanted)
            {
                x = cxinit;
                y = cyinit;
                // The first try takes the wanted cell itself, and later ones spread around it: at
                // t = 3 each coordinate shifts by -3 to 3, with small shifts the likelier.
                if (t > 0)
                {
                    x += rnd(t + 1);
                    x -= rnd(t + 1);
                    y += rnd(t + 1);
                    y -= rnd(t + 1);
                }
            }
            else
            {
                // Keeps two cells away from the edges: a width of 20 gives 2 to 17. Below 6 the
                // value is fixed at 2, and acceptable refuses it if the map is smaller still.
                x = w >= 6 ? rnd(w - 4) + 2 : 2;
                y = h >= 6 ? rnd(h - 4) + 2 : 2;
            }
            const bool in_sight = std::abs(origin.x - x) <= sight &&
                std::abs(origin.y - y) <= sight;
            // Cells in the square of half the player's vision distance are passed over during the
            // first 20 tries only; after that a visible cell is better than none.
            if (cxinit == -2 && t <= 19 && in_sight)
            {
                if (t + 1 >= map_local_tries && c.is_map_local())
                {
                    return false;
                }
                continue;
            }
        }
        else
        {
            // Counts the cells in row order: at t = 165 on a map 30 wide, k = 65 gives x = 5 and y
            // = 2.
            const long long k = t - random_tries;
            if (k / w >= h)
            {
                break;
            }
            x = static_cast<int>(k % w);
            y = static_cast<int>(k / w);
        }
        if (acceptable(c, x, y, wanted))
        {
            put(c, x, y);
            return true;
        }
        if (t + 1 >= map_local_tries && c.is_map_local())
        {
            return false;
        }
    }
    return c.is_player() && force_player_cell(c, w, h);
}

void fail(Character& c)
{
    if (c.is_player())
    {
        log::warn("chara") << "No cell for the player on a map of "
                           << map_data.width << " x " << map_data.height;
    }
    if (c.is_player_or_ally())
    {
        c.set_state(Character::State::pet_in_other_map);
        conditions_detail::say(
            i18n::s.get("core.chara.place_failure.ally", c), 0);
    }
    else
    {
        conditions_detail::say(
            i18n::s.get("core.chara.place_failure.other", c), 0);
        c.load_state(Character::State::empty);
        modify_crowd_density(c.index, -1);
    }
    // Runs after the branch above, so a character with a role ends as villager_dead instead of
    // empty, and an adventurer as adventurer_dead, with a revival 24 to 35 hours ahead.
    if (c.role != 0)
    {
        c.set_state(Character::State::villager_dead);
        if (c.role == adventurer_role)
        {
            c.set_state(Character::State::adventurer_dead);
            c.revive_date = game_data.date.hours() + 24 + rnd(12);
        }
    }
}

} // namespace



bool chara_place(Character& c)
{
    if (c.index == CData::scratch_slot)
    {
        c.load_state(Character::State::empty);
        return false;
    }
    // A mount of 0 means that there is none. The mount shares the player's position and is not
    // entered in the cell, which has room for one index.
    if (game_data.mount != 0 && game_data.mount == c.index)
    {
        c.position = cdata.player().position;
        return true;
    }
    if (search(c))
    {
        return true;
    }
    fail(c);
    return false;
}

} // namespace quarn
