// Putting the party onto a map just built or entered: each of the player
// and the allies arrives through the map's entrance, rides along, returns
// to where it was told to stay, or takes its side in the pet arena.

#include "game/mapgen/player_placement.hpp"

#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

constexpr int pet_arena_area = 40;
// The bound on the retries that put a pet-arena fighter on its side of the
// ring; past it the fighter stays where the last try put it.
constexpr int max_pet_arena_tries = 200;

// Takes the middle of one edge, a cell inside the border, by `player_direction`: 0 top, 1 right, 2
// left, 3 bottom. Direction 1 on a 60 by 40 map gives (58, 20). Some areas then replace a
// coordinate or the whole cell, and another direction leaves (0, 0) for the checks after the
// switch.
Position custom_arrival(int width, int height)
{
    const int area = game_data.current_map;
    Position at{0, 0};
    switch (game_data.player_direction)
    {
    case 0:
        at = {width / 2, 1};
        if (area == 33)
            at.x = 5;
        if (area == 36)
            at.x = 25;
        break;
    case 1:
        at = {width - 2, height / 2};
        if (area == 15)
            at.y = 22;
        if (area == 36)
            at = {58, 21};
        break;
    case 2:
        at = {1, height / 2};
        if (area == 33)
            at.y = 3;
        if (area == 36)
            at = {25, 1};
        break;
    case 3:
        at = {width / 2, height - 2};
        if (area == 15)
            at.x = 30;
        if (area == 33)
            at.x = 28;
        if (area == 36)
            at = {58, 21};
        break;
    default: break;
    }
    if (area == 25)
        at = {1, 14};
    // Applied last, so this cell beats both the edge and the fixed areas; -1 in x means there is
    // none.
    if (game_data.feat_sense_x != -1)
        at = {game_data.feat_sense_x, game_data.feat_sense_y};
    return at;
}

// Covers the same cells that `map_place_chara_on_pet_arena` draws from. The test looks at the
// final position because `chara_place` may settle near the wanted cell, even outside the band.
bool in_pet_arena_band(const Character& c, bool opponent)
{
    const int low = opponent ? 5 : 13;
    return c.position.x >= low && c.position.x <= low + 6 && c.position.y >= 6
        && c.position.y <= 11;
}

} // namespace



Position map_entrance_cell(const Character& c, int entrance_type)
{
    const int w = map_data.width;
    const int h = map_data.height;
    switch (entrance_type)
    {
    // Stair positions are packed as y * 1000 + x, so 12034 is the cell (34, 12).
    case 1:
        return {map_data.stair_up_pos % 1000, map_data.stair_up_pos / 1000};
    case 2:
        return {map_data.stair_down_pos % 1000, map_data.stair_down_pos / 1000};
    case 3: return custom_arrival(w, h);
    case 4: return {w / 2, h / 2};
    case 5:
    {
        const int x = rnd(w - 5) + 2;
        const int y = rnd(h - 5) + 2;
        return {x, y};
    }
    case 6:
    {
        int o1 = 0;
        int o2 = 0;
        // Higher indices spread east and south by up to index / 5 cells: 5 to 9 by 0 or 1, 10 to
        // 14 by up to 2. Lower ones take the exact position.
        if (c.index >= 5)
        {
            o1 = rnd(c.index / 5 + 1);
            o2 = rnd(c.index / 5 + 1);
        }
        return {game_data.world_map_x + o1, game_data.world_map_y + o2};
    }
    case 7: return {mapstartx, mapstarty};
    case 8: return {w / 2, h - 2};
    default: return {0, 0};
    }
}



void map_place_chara_on_entrance(Character& c, int entrance_type)
{
    const auto at = map_entrance_cell(c, entrance_type);
    // The wanted cell reaches `chara_place` through these two globals, so they must be set just
    // before the call.
    cxinit = at.x;
    cyinit = at.y;
    chara_place(c);
}



void map_place_chara_on_pet_arena(Character& c, bool opponent)
{
    for (int n = 0; n < max_pet_arena_tries; ++n)
    {
        int x = rnd(7) + 5;
        const int y = rnd(6) + 6;
        if (!opponent)
            x += 8;
        cxinit = x;
        cyinit = y;
        chara_place(c);
        if (in_pet_arena_band(c, opponent))
            return;
        // A miss gives up its cell's character mark before the next draw; the bounds test covers a
        // position off the grid.
        if (cell_data.contains(c.position.x, c.position.y))
            cell_data.at(c.position.x, c.position.y).chara_plus_one = 0;
    }
}



void place_party_on_map()
{
    if (mode == 11)
        return;
    camera = 0;
    bool camera_set = false;
    // Slot 0, the player, has to go first because a mount copies the player's new position.
    for (int i = 0; i < 16; ++i)
    {
        auto& c = cdata[i];
        if (c.state() != Character::State::alive)
            continue;
        if (i != 0 && game_data.mount != 0 && c.index == game_data.mount)
        {
            c.position = cdata.player().position;
            continue;
        }
        if (game_data.current_map == pet_arena_area && followerin(i) == 1)
        {
            // The first arena fighter takes the camera, which otherwise stays on slot 0.
            if (!camera_set)
            {
                camera = i;
                camera_set = true;
            }
            map_place_chara_on_pet_arena(c, false);
            continue;
        }
        // An ally registered on another map arrives together with the player; one that already
        // belongs to this map goes back to its stored initial position below.
        if (c.is_player() || c.current_map != game_data.current_map)
        {
            map_place_chara_on_entrance(c, game_data.entrance_type);
            continue;
        }
        cxinit = c.initial_position.x;
        cyinit = c.initial_position.y;
        chara_place(c);
    }
}

} // namespace quarn
