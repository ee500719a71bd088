// The look command: a small menu of the characters in sight over the map;
// the one chosen becomes the player's target.

#include <algorithm>

#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "media/hsp_routines.hpp"
#include "game/command/map_commands.hpp"
#include "game/map/fov.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

constexpr int look_page_size = 16;
// A scripted input that never chooses nor cancels ends the menu after
// this many reads.
constexpr int look_max_reads = 100000;

void look_update_screen()
{
    if (const auto& f = seams::update_screen())
        f();
}

// Fills the view cell (cx, cy) unless its bottom edge reaches the HUD.
void look_fill_cell(int cx, int cy, bool narrow_at_right, int r, int g, int b, int a)
{
    const auto& fill = map_command_steps().fill_rect;
    if (!fill)
        return;
    int sx = inf_screenx + cx * inf_tiles;
    int sy = inf_screeny + cy * inf_tiles;
    if (sy + inf_tiles > windowh - inf_verh)
        return;
    int w = inf_tiles;
    int h = inf_tiles;
    if (narrow_at_right && sx + w > windoww)
        w = windoww - sx;
    if (sy < 0)
    {
        h += sy;
        sy = 0;
    }
    if (w <= 0 || h <= 0)
        return;
    fill(sx, sy, w, h, r, g, b, a);
}

void look_draw_route(const Character& player, const Character& target)
{
    if (get_route(player.position.x, player.position.y, target.position.x, target.position.y) == 0)
        return;
    int rx = player.position.x;
    int ry = player.position.y;
    // The walk ends on the target: the route goes on past it (the way a
    // shot would fly), which read as if another cell were aimed at.
    for (int k = 0; k < std::min(100, maxroute); ++k)
    {
        const int result = route_info(rx, ry, k);
        if (result == -1)
            continue;
        if (result == 0)
            break;
        look_fill_cell(rx - scx, ry - scy, true, 255, 255, 255, 25);
    }
}

void look_draw_page(const Character& player)
{
    auto& steps = map_command_steps();
    screenupdate = -1;
    look_update_screen();
    keyrange = 0;
    for (int r = 0; r < look_page_size; ++r)
    {
        const int e = page * look_page_size + r;
        if (e >= listmax)
            break;
        key_list(static_cast<std::size_t>(r)) = key_select(static_cast<std::size_t>(r));
        ++keyrange;
        const int vx = list(1, static_cast<std::size_t>(e)) - scx;
        const int vy = list(2, static_cast<std::size_t>(e)) - scy;
        if (r == cs)
        {
            look_draw_route(player, cdata[list(0, static_cast<std::size_t>(e))]);
            look_fill_cell(vx, vy, false, 127, 127, 255, 50);
        }
        if (steps.display_key)
            steps.display_key(inf_screenx - 12 + vx * inf_tiles, inf_screeny - 12 + vy * inf_tiles, r);
    }
    const int under = page * look_page_size + cs;
    if (under < listmax && steps.txttargetnpc)
        steps.txttargetnpc(list(1, static_cast<std::size_t>(under)), list(2, static_cast<std::size_t>(under)));
    cs_bk = cs;
    if (steps.render_hud)
        steps.render_hud();
    redraw();
}

} // namespace



TurnResult do_look_command()
{
    auto& player = cdata.player();
    auto& steps = map_command_steps();
    page = 0;
    pagesize = look_page_size;
    cs_bk = -1;
    listmax = 0;
    steps.build_target_list(player);
    if (listmax == 0)
    {
        Message::instance().no_repeat = true;
        seams::print_message(i18n::s.get("core.action.look.find_nothing"));
        look_update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    cs = 0;
    for (int k = 0; k < listmax; ++k)
    {
        if (list(0, static_cast<std::size_t>(k)) == player.enemy_id)
        {
            page = k / look_page_size;
            cs = k % look_page_size;
        }
    }

    bool new_page = true;
    for (int read = 0; read < look_max_reads; ++read)
    {
        if (new_page)
        {
            pagemax = (listmax - 1) / look_page_size;
            if (page < 0)
                page = pagemax;
            else if (page > pagemax)
                page = 0;
            cs_bk = -1;
            new_page = false;
        }
        if (cs != cs_bk)
            look_draw_page(player);

        int chosen = -1;
        const std::string action =
            steps.get_selected_item ? steps.get_selected_item(chosen) : std::string{"cancel"};
        if (action == "target")
        {
            const int e = page * look_page_size + cs;
            chosen = e < listmax ? list(0, static_cast<std::size_t>(e)) : -1;
        }
        if (chosen != -1)
        {
            player.enemy_id = chosen;
            snd("core.ok1");
            seams::print_message(i18n::s.get("core.action.look.target", cdata[chosen]));
            look_update_screen();
            return TurnResult::pc_turn_no_advance;
        }
        // With one page, left and right (read as paging) step between the
        // targets as up and down do, so that every cursor key moves.
        if (pagemax == 0 && keyrange > 1 && (action == "next_page" || action == "previous_page"))
        {
            snd("core.cursor1");
            cs = (cs + (action == "next_page" ? 1 : keyrange - 1)) % keyrange;
            continue;
        }
        if (pagemax != 0 && (action == "next_page" || action == "previous_page"))
        {
            snd("core.pop1");
            page += action == "next_page" ? 1 : -1;
            new_page = true;
            continue;
        }
        if (action == "cancel")
            break;
    }
    look_update_screen();
    return TurnResult::pc_turn_no_advance;
}

} // namespace quarn
