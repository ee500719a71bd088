// Item effects about places: the scroll of escape arms a countdown after
// which the player leaves for the surrounding world map, and a treasure
// map chooses (once per map) a hidden spot on the world map and shows its
// surroundings on a sheet of paper.

#include <string>

#include "app/random.hpp"
#include "database/asset_db.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/draw/draw.hpp"
#include "ui/draw_asset.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/effect_common.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/item_effects_by_id.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/input_prompts.hpp"
#include "ui/platform.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

constexpr int escape_random_dungeon = 8;
// Where a cursed escape may send the player instead.
constexpr int cursed_escape_area = 41;

} // namespace

bool escape_effect(EffectContext& e)
{
    if (!e.target.is_player())
    {
        effect_nothing_happens();
        return true;
    }
    if (game_data.return_countdown != 0)
    {
        effect_say(i18n::s.get("core.magic.escape.cancel"));
        game_data.return_countdown = 0;
        return true;
    }
    if (quest_is_return_forbidden())
    {
        effect_say(i18n::s.get("core.magic.escape.during_quest"));
        if (!effect_yes_no())
            return true;
    }
    effect_say(i18n::s.get("core.magic.escape.begin"));
    const auto& area = area_data[game_data.current_map];
    if (area.id == escape_random_dungeon && game_data.current_dungeon_level == area.deepest_level &&
        area.has_been_conquered != -1)
        effect_say(i18n::s.get("core.magic.escape.lord_may_disappear"));
    game_data.destination_map = game_data.destination_outer_map;
    game_data.destination_dungeon_level = 1;
    if (effect_cursed() && rnd(3) == 0)
    {
        game_data.destination_map = cursed_escape_area;
        game_data.destination_dungeon_level = 1;
    }
    game_data.return_countdown = rnd(10) + 5;
    return true;
}

namespace
{

bool treasure_inside_map(int x, int y)
{
    return x >= 0 && y >= 0 && x < map_data.width && y < map_data.height && x < cell_data.width() &&
        y < cell_data.height();
}

// The paper of the map: the sheet, the 7 x 5 cells around the spot with
// the mark on the spot itself, and the sheet's overlay; then a key.
void treasure_draw_paper(int spot_x, int spot_y)
{
    auto& c = ui::platform();
    c.asset_load("paper");
    const auto& paper = get_image_info("paper");
    const int ww_paper = paper.width;
    const int wh_paper = paper.height;
    c.gsel(0);
    const int left = (windoww - ww_paper) / 2 + inf_screenx;
    const int top = winposy(wh_paper, 0);
    c.gmode(2, 255);
    c.gcopy(4, 0, 0, ww_paper, wh_paper, left, top);
    c.gmode(0, 255);
    const auto cells = treasure_map_cells(spot_x, spot_y);
    for (int k = 0; k < 5; ++k)
    {
        for (int j = -3; j <= 3; ++j)
        {
            const int sx = left + (j + 3) * inf_tiles + 46;
            const int sy = top + 26 + k * inf_tiles;
            const int chip = cells[static_cast<std::size_t>(k * 7 + j + 3)];
            if (chip >= 0)
                draw_map_tile(chip, sx + 1, sy + 1, 0);
            if (j == 0 && k == 2)
            {
                c.font(40 - 2 * en, 2);
                c.mes(sx, sy, i18n::s.get("core.magic.map.mark"), {255, 20, 20, 255});
            }
        }
    }
    // A sheet 400 wide keeps its overlay beside it, from x 400 of the
    // buffer; a wider sheet has none (copying from x 400 would hide the
    // left column of cells).
    if (ww_paper <= 400)
    {
        c.gmode(2, 255);
        c.gcopy(4, 400, 0, ww_paper, wh_paper, left, top);
        c.gmode(0, 255);
    }
    c.redraw();
    wait_key_pressed(false);
}

} // namespace

bool treasure_map_effect(EffectContext& e)
{
    const ItemRef map = e.item.unwrap();
    if (map_data.type != map_type_world)
    {
        effect_say(i18n::s.get("core.magic.map.need_global_map"));
        return true;
    }
    if (effect_cursed() && rnd(5) == 0)
    {
        effect_say(i18n::s.get("core.magic.map.cursed"));
        map->modify_number(-1);
        return true;
    }
    if (map->param1 == 0)
    {
        // Only this one piece of the stack gets the spot; the rest moves
        // to a slot of its own.
        item_separate(map);
        const auto spot = treasure_map_choose_spot();
        map->param1 = spot.x;
        map->param2 = spot.y;
    }
    effect_say(i18n::s.get("core.magic.map.apply"));
    effect_sound("core.book1");
    treasure_draw_paper(map->param1, map->param2);
    effect_sound("core.card1");
    return true;
}


bool treasure_map_cell_fit(int x, int y)
{
    if (!treasure_inside_map(x, y))
        return false;
    const int chip = cell_data.at(x, y).chip;
    if (chip >= 264 && chip <= 362)
        return false;
    return (chip_data.for_cell(x, y).effect & 4) == 0;
}

TreasureSpot treasure_map_choose_spot()
{
    constexpr int directions[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    TreasureSpot spot{0, 0};
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        spot.x = rnd(map_data.width - 8) + 4;
        spot.y = map_data.height >= 8 ? rnd(map_data.height - 6) + 3 : 3;
        if (spot.x >= 50 && spot.x <= 73 && spot.y >= 39 && spot.y <= 54)
            continue;
        for (const auto& [dx, dy] : directions)
        {
            if (treasure_map_cell_fit(spot.x, spot.y) && treasure_map_cell_fit(spot.x + dx, spot.y + dy) &&
                treasure_map_cell_fit(spot.x + 2 * dx, spot.y + 2 * dy))
                return spot;
        }
    }
    return spot;
}

std::vector<int> treasure_map_cells(int x, int y)
{
    std::vector<int> cells;
    cells.reserve(35);
    for (int k = 0; k < 5; ++k)
    {
        for (int j = -3; j <= 3; ++j)
        {
            const int cx = x + j;
            const int cy = y - 2 + k;
            cells.push_back(treasure_inside_map(cx, cy) ? cell_data.at(cx, cy).chip : -1);
        }
    }
    return cells;
}

} // namespace quarn
