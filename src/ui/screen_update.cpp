/*
 * Builds each frame from the map view and the HUD and presents it. update_scrolling_info first
 * sets the view origin scx, scy; update_slight then marks seen and dark cells relative to that
 * origin; ui_render_non_hud draws from both results, and the HUD goes on top. Changing that order
 * would shade cells against an old origin. ui_scroll_screen draws the same view repeatedly with a
 * pixel shift in sxfix, syfix, which a normal update sets back to 0.
 */
#include "ui/screen_update.hpp"

#include <algorithm>

#include "app/wizard.hpp"
#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/draw/draw_asset.hpp"
#include "game/state/game_data.hpp"
#include "game/seams.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/input_prompts.hpp"
#include "media/hsp_routines.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"
#include "text/text_facts.hpp"
#include "ui/platform.hpp"
#include "ui/hud.hpp"
#include "ui/map_view.hpp"
#include "ui/screen_effects.hpp"
#include "ui/screen_layout.hpp"

namespace quarn
{

namespace
{

constexpr int pet_arena_area_id = 40;

// Where the player stood at the last view pass.
Position view_pass_player{-1, -1};

bool in_pet_arena()
{
    return area_data[game_data.current_map].id == pet_arena_area_id;
}

// Marks the grid cell (gx, gy) dark for its eight neighbours.
void _update_slight_internal(std::size_t gx, std::size_t gy)
{
    // Each neighbour gets a different power of two, so its sum tells which sides are dark: a cell
    // whose left and upper neighbours are dark holds 1 + 4 = 5. All eight together make 255.
    slight(gx + 1, gy) += 1;
    slight(gx - 1, gy) += 8;
    slight(gx, gy - 1) += 2;
    slight(gx, gy + 1) += 4;
    slight(gx + 1, gy + 1) += 16;
    slight(gx - 1, gy - 1) += 32;
    slight(gx + 1, gy - 1) += 64;
    slight(gx - 1, gy + 1) += 128;
}

} // namespace

std::string hud_place_name(const std::string& name, int limit)
{
    if (strlen_u(name) <= limit)
    {
        return name;
    }
    return quarn::cut_to_columns(name, limit);
}

void update_screen()
{
    // 1. The usual copy mode.
    gmode(2, 255);

    // 2. The map view, or the text-adventure screen.
    if (mode == 9)
    {
        screen_txtadv();
    }
    else
    {
        // The last step of a scroll leaves a pixel shift here; without the reset the map would be
        // drawn off its cells.
        sxfix = 0;
        syfix = 0;
        update_scrolling_info();
        update_slight();
        ui_render_non_hud();
    }

    // 3. The HUD.
    render_hud();

    // 4. and 5. The auto-turn overlay while an activity runs by itself.
    if (autoturn != 1)
    {
        firstautoturn = 1;
        racount = 0;
    }
    else
    {
        render_auto_turn_overlay();
    }

    // 6. Present unless the caller draws on top first.
    if (screenupdate != -1)
    {
        redraw();
    }
    // Reset on every update, so a caller's -1 holds back one frame only.
    screenupdate = 0;
}

void show_map_without_hud()
{
    gmode(2, 255);
    sxfix = 0;
    syfix = 0;
    update_scrolling_info();
    update_slight();
    ui_render_non_hud();
    for (int i = 0; i <= windoww / 192; ++i)
    {
        const int w = i == windoww / 192 ? windoww % 192 : 192;
        draw_region("message_window", 192 * i, inf_msgy, w, inf_msgh);
    }
    redraw();
    wait_key_pressed(false);
    update_entire_screen();
}

void update_entire_screen()
{
    gmode(2, 255);
    for (int i = 0; i <= windoww / 192; ++i)
    {
        // The strip is laid in pieces of 192 and the last takes the remainder: a width of 800
        // gives four full pieces and one of 32. A width of 768 leaves a last piece of 0, which is
        // skipped.
        const int w = i == windoww / 192 ? windoww % 192 : 192;
        if (w == 0)
        {
            continue;
        }
        draw_bar_vert("hud_bar", 192 * i, inf_bary, w, 16, 16);
        draw_region("message_window", 192 * i, inf_msgy, w, inf_msgh);
    }
    draw_region("hud_minimap", 0, inf_msgy, inf_msgx, inf_verh);
    draw("map_name_icon", inf_radarw + 6, inf_bary);
    for (int i = 0; i < 10; ++i)
    {
        const int d = i == 8 ? 8 : i == 9 ? 14 : 0;
        draw_indexed("attribute_icon", inf_radarw + 148 + 47 * i + d, inf_bary + 1, i);
    }
    font(sizefix - 2 * en + 12, 0);
    const auto level = maplevel(0);
    // A floor label starts 90 pixels after the name, so the name gets fewer columns when there is
    // one.
    const auto name = hud_place_name(mdatan(0), level.empty() ? 16 : 12);
    mes(inf_radarw + 24, inf_bary + vfix - en + 3, cnven(name), {0, 0, 0, 255});
    mes(inf_radarw + 114, inf_bary + vfix - en + 3, level, {0, 0, 0, 255});
    update_minimap();
    // Comes last because it draws the map view and the HUD over this frame and presents the
    // result.
    update_screen();
}

// Relies on scx, scy and slight as the last view pass left them.
void ui_render_from_screensync()
{
    gmode(2, 255);
    ui_render_non_hud();
    render_hud();
    redraw();
    screenupdate = 0;
}

void screen_txtadv()
{
    gmode(0, 255);
    // Any flag value but 1 copies only the top 100 pixel rows from buffer 4. The flag returns to 1
    // below, so the short copy lasts for one draw.
    gcopy(4, 0, 0, windoww, txtadvscreenupdate == 1 ? windowh - inf_verh : 100, 0, 0);
    gmode(2, 255);
    for (std::size_t i = 0; i < 4; ++i)
    {
        font(13 - 2 * en, 0);
        if (i == 0)
        {
            const int len = strlen_u(atxinfon(0));
            draw("casino_title_decoration_left", 235, 5);
            // The right ornament follows the title's length: 10 columns put it at 265 + 14 + 65 =
            // 344.
            draw("casino_title_decoration_right", 265 + 14 + 13 * len / 2, 5);
            mes(265, 8, atxinfon(0), {250, 250, 250, 255});
        }
        else
        {
            mes(220, 10 + 14 * static_cast<int>(i), atxinfon(i), {250, 250, 250, 255});
        }
    }
    txtadvscreenupdate = 1;
}

void update_scrolling_info()
{
    const auto& player = cdata.player();
    Position followed = player.position;
    // Later choices win: a set scposval beats the scroll target, and in the pet arena the camera's
    // character beats both.
    if (scposval != 0)
    {
        followed = {tlocx, tlocy};
    }
    else if (scroll != 0)
    {
        followed = cdata.player().next_position;
    }
    if (in_pet_arena())
    {
        followed = cdata[camera].position;
    }
    const int px = followed.x;
    const int py = followed.y;
    const int rx = px - scx;
    const int ry = py - scy;

    if (g_config.always_center)
    {
        // The old origin cancels out: with the player at column 30 and a view 25 wide, scx becomes
        // 30 - 12 = 18 wherever it was before.
        scx += rx - inf_screenw / 2;
        scy += ry - inf_screenh / 2;
    }
    else
    {
        // The view stays still while the followed cell keeps away from the edges, and otherwise
        // moves just enough. In a view 25 wide, columns 6 to 18 are free; reaching column 5 shifts
        // the origin so that the cell is at 6 again.
        if (ry < scposy)
        {
            scy = py - scposy;
        }
        if (rx <= 5)
        {
            scx = px - 6;
        }
        if (rx > inf_screenw - 7)
        {
            scx = px - inf_screenw + 7;
        }
        if (ry > inf_screenh - scposy - 1)
        {
            scy = py - inf_screenh + scposy + 1;
        }
    }

    if (scx + inf_screenw >= map_data.width)
    {
        scx = map_data.width - inf_screenw;
    }
    if (scy + inf_screenh >= map_data.height)
    {
        scy = map_data.height - inf_screenh;
    }
    // Must follow the limits above: a map 20 wide in a view of 25 gives scx = -5, which becomes 0
    // here.
    scx = std::max(scx, 0);
    scy = std::max(scy, 0);

    // rx and ry were taken before the origin moved, so they are relative to the old one.
    sx(0) = rx;
    sy(0) = ry;
    sx(1) = px;
    sy(1) = py;
}

void update_slight()
{
    for (std::size_t j = 0; j < slight.size(); ++j)
    {
        for (std::size_t i = 0; i < slight.row_size(j); ++i)
        {
            slight(i, j) = 0;
        }
    }
    // A new stamp for each pass makes the marks of earlier passes out of date without clearing
    // them from cells and characters.
    ++msync;

    if (g_config.anime_scroll)
    {
        // Index 0 is the count and index 1 the first cell. With animated scrolling, one more cell
        // is worked out on each side of the view.
        repw(0) = inf_screenw + 2;
        repw(1) = scx - 1;
        reph(0) = inf_screenh + 2;
        reph(1) = scy - 1;
    }
    else
    {
        repw(0) = inf_screenw;
        repw(1) = scx;
        reph(0) = inf_screenh;
        reph(1) = scy;
    }

    const auto& player = cdata.player();
    view_pass_player = player.position;
    const int px = player.position.x;
    const int py = player.position.y;
    const bool arena = in_pet_arena();
    const bool blind = text_facts::viewer_facts().blindness != 0;
    const int width = map_data.width;
    const int height = map_data.height;

    int y = reph(1);
    int x = repw(1);
    for (int row = 0; row < reph(0); ++row)
    {
        y = reph(1) + row;
        // The offset of 2 leaves room for the extra ring and its neighbours: column scx - 1 lands
        // on 1, and its left neighbour on 0, so the unsigned index never wraps.
        const auto gy = static_cast<std::size_t>(y - scy + 2);
        for (int col = 0; col < repw(0); ++col)
        {
            x = repw(1) + col;
            const auto gx = static_cast<std::size_t>(x - scx + 2);
            if (x < 0 || y < 0 || x >= width || y >= height)
            {
                // A cell off the map only darkens its neighbours, and must be skipped before
                // cell_data is read.
                _update_slight_internal(gx, gy);
                continue;
            }

            bool seen = arena;
            // A blind viewer can see at most the cell it stands on. For the others, rows up to 7
            // away are tried, and fovlist gives the row's first column and the one past its last,
            // counted from px - 8: values 2 and 15 mean px - 6 to px + 6. The line of sight is
            // checked last, for cells inside that span only.
            if (!seen && (!blind || (x == px && y == py)) && y >= py - 7 &&
                y <= py + 7)
            {
                const auto r = static_cast<std::size_t>(y - py + 8);
                seen = px - 8 + fovlist(0, r) <= x &&
                    x < px - 8 + fovlist(1, r) &&
                    fov_los(player.position, {x, y});
            }

            auto& cell = cell_data.at(x, y);
            if (seen)
            {
                mapsync(static_cast<std::size_t>(x), static_cast<std::size_t>(y)) = msync;
                // The cell stores the character's index plus one, so 0 is left to mean nobody.
                if (cell.chara_plus_one != 0)
                {
                    cdata[cell.chara_plus_one - 1].fov_stamp = msync;
                }
                // What the player remembers changes only for seen cells; an unseen one keeps its
                // last known look. The minimap dot is redrawn only when the chip differs.
                if (cell.remembered_chip != cell.chip)
                {
                    cell.remembered_chip = cell.chip;
                    draw_minimap_dot(x, y);
                }
                cell.remembered_items = cell.shown_items;
            }
            else
            {
                // 1000 lies above the 255 that neighbours can add up to, so the cell's own
                // darkness can be told apart from theirs.
                slight(gx, gy) += 1000;
                _update_slight_internal(gx, gy);
            }
        }
    }
    // Replaces the values set by update_scrolling_info with the last cell visited, in map
    // coordinates.
    sx(0) = x;
    sy(0) = y;
}

void update_slight_where_the_player_stands()
{
    if (cdata.player().position != view_pass_player)
    {
        update_slight();
    }
}

void ui_render_non_hud()
{
    cell_draw();

    if (in_pet_arena())
    {
        for (int i = 1; i < 245; ++i)
        {
            const auto& chara = cdata[i];
            if (chara.state() != Character::State::alive)
            {
                continue;
            }
            const int team = map_view_seams::chara_look(chara).relationship;
            if (team != 10 && team != -3)
            {
                continue;
            }
            const int cx = (chara.position.x - scx) * inf_tiles + inf_screenx;
            const int cy = (chara.position.y - scy) * inf_tiles + inf_screeny;
            if (cx < 0 || cy < 0 || cx >= (inf_screenw - 1) * inf_tiles ||
                cy >= (inf_screenh - 1) * inf_tiles)
            {
                continue;
            }
            boxf(cx, cy, inf_tiles, inf_tiles,
                 team == 10 ? snail::Color{127, 127, 255, 32}
                            : snail::Color{255, 127, 127, 32});
            if (i == camera)
            {
                // The camera mark is drawn at strength 120; the usual mode is restored for the
                // characters still to come.
                gmode(2, 120);
                draw("camera", cx + 36, cy + 32);
                gmode(2, 255);
            }
        }
    }

    draw_minimap_position();

    if (!g_config.weather_effect || map_data.indoors_flag != 2)
    {
        return;
    }
    render_weather_effect(game_data.weather);
    weatherbk = game_data.weather;
    gmode(2, 255);
}

void ui_scroll_screen()
{
    auto& player = cdata.player();
    const auto next = cdata.player().next_position;
    const int dx = next.x - player.position.x;
    const int dy = next.y - player.position.y;
    // A move of more than one cell, such as a teleport, is not animated.
    if (std::abs(dx) > 1 || std::abs(dy) > 1)
    {
        return;
    }

    // scrollp is the number of parts the move is cut into, so a smaller value is faster. Only
    // scrollp - 1 frames are drawn: 6 gives five, and 1 gives none.
    scrollp = g_config.walk_wait;
    if (map_data.type == 1)
    {
        scrollp = 6;
        keybd_wait = 1000;
        if (chip_data.for_cell(player.position.x, player.position.y).kind == 4)
        {
            scrollp = 9;
        }
    }
    else if (keybd_wait > g_config.start_run_wait)
    {
        scrollp = 3;
        if (!g_config.scroll_when_run)
        {
            return;
        }
        if (keybd_wait >= 100000)
        {
            scrollp = 1;
        }
    }

    const int keep_x = scx;
    const int keep_y = scy;
    // With scroll set, the view follows next_position. The resulting origin is kept in scxbk,
    // scybk, and the old one is put back because the frames below slide away from it.
    scroll = 1;
    update_scrolling_info();
    scroll = 0;
    scxbk = scx;
    scybk = scy;
    scx = keep_x;
    scy = keep_y;

    scrollanime = 1;
    for (int i = 1; i < scrollp; ++i)
    {
        if (i % 2 == 1)
        {
            ++scrturn;
        }
        // Multiplying before dividing keeps the steps even. The loop ends one part short of a full
        // cell; the next normal update shows the final place.
        sxfix = -(dx * inf_tiles * i / scrollp);
        syfix = -(dy * inf_tiles * i / scrollp);
        gsel(4);
        gmode(0, 255);
        // Saves the strip one cell high below the map view in buffer 4, since the shifted map can
        // spill into it; it is copied back before the HUD is drawn.
        gcopy(0, 0, windowh - inf_verh, windoww, inf_tiles, 0, 0);
        gsel(0);
        gmode(2, 255);
        ui_render_non_hud();
        gmode(0, 255);
        gcopy(4, 0, 0, windoww, inf_tiles, 0, windowh - inf_verh);
        gmode(2, 255);
        render_hud();
        gmode(2, 255);
        redraw();
        await(40);
    }
    scrollanime = 0;
}

} // namespace quarn



namespace quarn::map_view_seams
{

CharaLook chara_look(const Character& ch)
{
    // The values go by position, so their order has to match that of CharaLook.
    return CharaLook{
        ch.hp,
        ch.max_hp,
        ch.direction,
        ch.turns,
        ch.furious,
        ch.emotion_icon,
        ch.wet,
        ch.is_player_or_ally(),
        ch.relationship};
}

} // namespace quarn::map_view_seams
