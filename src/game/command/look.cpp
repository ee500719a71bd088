// The look command: a small menu of the characters in sight over the map;
// the one chosen becomes the player's target.

#include <algorithm>
#include <cstdint>

#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/combat/targeting.hpp"
#include "media/hsp_routines.hpp"
#include "game/command/map_commands.hpp"
#include "game/map/fov.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/input_context.hpp"
#include "input/keybind_manager.hpp"
#include "input/list_input.hpp"
#include "media/application.hpp"
#include "media/color.hpp"
#include "media/renderer.hpp"
#include "text/message.hpp"
#include "text/look_texts.hpp"
#include "ui/hud.hpp"
#include "ui/list_draw.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int look_page_size = 16;
// A scripted input that never chooses nor cancels ends the menu after
// this many reads.
constexpr int look_max_reads = 100000;


// A see-through rectangle straight onto the renderer, over what the map
// drew.
void look_fill_rect(int x, int y, int w, int h, int r, int g, int b, int a)
{
    auto* renderer = snail::Application::instance().get_renderer();
    if (!renderer)
        return;
    const auto previous = renderer->blend_mode();
    renderer->set_blend_mode(snail::BlendMode::blend);
    renderer->set_draw_color(
        {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)});
    renderer->fill_rect(x, y, w, h);
    renderer->set_blend_mode(previous);
}

// Whether the menu's last check read the key of the game's "target"
// action. The menu context does not offer that action (on its default key
// it reads the menu's own "switch_mode_2"), so the look menu asks for the
// key itself.
bool look_read_target_key()
{
    const auto& context = InputContext::for_menu();
    const auto& binding = KeybindManager::instance().binding("target");
    for (const auto key : context.keys_of_last_check())
    {
        const Keybind keybind{key, context.modifiers_of_last_check()};
        if (binding.primary == keybind || binding.alternate == keybind || binding.permanent == keybind ||
            binding.joystick == key)
            return true;
    }
    return false;
}

// Fills the view cell (cx, cy) unless its bottom edge reaches the HUD.
void look_fill_cell(int cx, int cy, bool narrow_at_right, int r, int g, int b, int a)
{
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
    look_fill_rect(sx, sy, w, h, r, g, b, a);
}

void look_draw_route(const Character& player, const Character& target)
{
    if (get_route(player.position.x, player.position.y, target.position.x, target.position.y) == 0)
        return;
    int rx = player.position.x;
    int ry = player.position.y;
    // The walk goes on past the target as far as the route's line does
    // (the way a shot would fly), for 100 steps at the most.
    for (int k = 0; k < 100; ++k)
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
    screenupdate = -1;
    update_screen();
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
        display_key(inf_screenx - 12 + vx * inf_tiles, inf_screeny - 12 + vy * inf_tiles, r);
    }
    const int under = page * look_page_size + cs;
    if (under < listmax)
        txttargetnpc(list(1, static_cast<std::size_t>(under)), list(2, static_cast<std::size_t>(under)));
    cs_bk = cs;
    render_hud();
    redraw();
}

} // namespace



TurnResult do_look_command()
{
    auto& player = cdata.player();
    page = 0;
    pagesize = look_page_size;
    cs_bk = -1;
    listmax = 0;
    build_target_list(player);
    if (listmax == 0)
    {
        Message::instance().no_repeat = true;
        seams::print_message(i18n::s.get("core.action.look.find_nothing"));
        update_screen();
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
        std::string action = get_selected_item(chosen);
        if (chosen == -1 && look_read_target_key())
            action = "target";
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
            update_screen();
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
    update_screen();
    return TurnResult::pc_turn_no_advance;
}

} // namespace quarn
