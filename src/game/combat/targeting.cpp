// The target list, the choice of an enemy, the question before attacking a
// friend, and the target cursor.

#include "game/combat/targeting.hpp"

#include <cmath>

#include "media/color_channels.hpp"
#include "database/chip_db.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/combat/combat_internal.hpp"
#include "text/look_texts.hpp"
#include "ui/prompt.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/fov.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/input_prompts.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

bool alive(const Character& c)
{
    return c.state() == Character::State::alive;
}

bool hostile_chooser(const Character& chooser)
{
    return !chooser.is_player() && chooser.relationship < 0;
}

// An invisible character can still be seen while wet.
bool visible_to(const Character& chooser, const Character& c)
{
    return !c.flag(CharaFlag::is_invisible) || chooser.flag(CharaFlag::can_see_invisible)
        || c.wet != 0;
}

// The fraction is cut off, so a diagonal neighbour at 1.41 counts as 1, level with a straight one.
int distance_between(const Character& a, int x, int y)
{
    const int dx = a.position.x - x;
    const int dy = a.position.y - y;
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// Tints a map cell of the cursor's view, when it lies on the screen.
void highlight(int x, int y, int r, int g, int b, int a)
{
    // Turns map cells into pixels relative to the view's corner at scx and scy. Cells not wholly
    // on the screen, or reaching into the bottom strip of height inf_verh, are left alone.
    const int sx = inf_screenx + (x - scx) * inf_tiles;
    const int sy = inf_screeny + (y - scy) * inf_tiles;
    if (sx < 0 || sy < 0 || sx + inf_tiles > windoww || sy + inf_tiles > windowh - inf_verh)
        return;
    // Onto the screen buffer, whichever buffer the map's drawing left
    // selected, so that the cursor shows on the frame presented next.
    auto& canvas = ui::platform();
    const int previous = canvas.current_buffer();
    if (previous != 0)
        canvas.gsel(0);
    canvas.boxf(sx, sy, inf_tiles, inf_tiles, snail::clamped_color(r, g, b, a));
    if (previous != 0)
        canvas.gsel(previous);
}

bool on_map(int x, int y)
{
    return x >= 0 && y >= 0 && x < cell_data.width() && y < cell_data.height();
}

// The character standing on the cell, other than the player; -1 none.
int chara_on(int x, int y)
{
    if (!on_map(x, y))
    {
        return -1;
    }
    // The cell stores the index plus one: 0 means empty and 1 means the player, who has index 0.
    // Both come out as -1.
    const int index = cell_data.at(x, y).chara_plus_one - 1;
    return index > 0 ? index : -1;
}

void show_route_to(const Character& target)
{
    const auto& player = cdata.player();
    if (get_route(player.position.x, player.position.y, target.position.x, target.position.y)
        == 0)
    {
        return;
    }
    int x = player.position.x;
    int y = player.position.y;
    for (int step = 0; step < 100; ++step)
    {
        // route_info moves x and y along the route. A result of 0 ends it and 1 tints the cell,
        // while other results pass without a tint; the loop stops after 100 steps at the latest.
        const int r = route_info(x, y, step);
        if (r == 0)
        {
            break;
        }
        if (r == 1)
        {
            highlight(x, y, 255, 255, 255, 25);
        }
    }
}

bool solid_chip(int x, int y)
{
    return on_map(x, y) && (chip_data.for_cell(x, y).effect & 4) != 0;
}

} // namespace



// Fills the shared list, with the index in row 0 and the position in rows 1 and 2, and puts the
// count in listmax. Each call discards the previous list, so users must read it before anyone
// builds another.
void build_target_list(const Character& chooser)
{
    listmax = 0;
    list.allocate_and_clear(3, 245);
    for (const auto& c : cdata)
    {
        if (!alive(c) || !is_in_fov(c))
        {
            continue;
        }
        if (!hostile_chooser(chooser) && c.is_player() && c.relationship == 10)
        {
            continue;
        }
        // Comparing positions also drops the chooser itself from the list.
        if (c.position == chooser.position || !fov_los(chooser.position, c.position)
            || !visible_to(chooser, c))
        {
            continue;
        }
        const auto n = static_cast<std::size_t>(listmax);
        list(0, n) = c.index;
        list(1, n) = c.position.x;
        list(2, n) = c.position.y;
        x(0) = c.position.x;
        y(0) = c.position.y;
        ++listmax;
    }
    // Nearest first; equal distances keep slot order.
    for (int pass = 0; pass < listmax; ++pass)
    {
        bool swapped = false;
        for (int k = 0; k + 1 < listmax; ++k)
        {
            const auto a = static_cast<std::size_t>(k);
            const auto b = a + 1;
            if (distance_between(chooser, list(1, a), list(2, a))
                > distance_between(chooser, list(1, b), list(2, b)))
            {
                for (std::size_t row = 0; row < 3; ++row)
                {
                    std::swap(list(row, a), list(row, b));
                }
                swapped = true;
            }
        }
        // A pass without a swap means the list is in order, so the remaining passes can be
        // skipped.
        if (!swapped)
        {
            break;
        }
    }
}



// Keeps the current enemy while it is alive and in view, and otherwise picks a new one from a
// fresh target list.
bool find_enemy_target(Character& chooser, bool silent)
{
    // A negative id names nobody; never look it up.
    if (chooser.enemy_id < 0)
    {
        chooser.enemy_id = 0;
    }
    if (chooser.enemy_id != 0)
    {
        const auto& current = cdata[chooser.enemy_id];
        if (!alive(current) || !is_in_fov(current))
        {
            chooser.enemy_id = 0;
        }
    }
    if (chooser.enemy_id == 0)
    {
        build_target_list(chooser);
        if (listmax > 0)
        {
            const bool hostile = hostile_chooser(chooser);
            // Each threshold gets a full pass from nearest to farthest before the next is tried.
            // For a chooser that is not hostile, a character at relationship -3 four cells away is
            // thus preferred to a neutral one at 0 next to it.
            const int thresholds[3] = {hostile ? 10 : -3, hostile ? 0 : -1, 0};
            for (const int t : thresholds)
            {
                for (int k = 0; k < listmax && chooser.enemy_id == 0; ++k)
                {
                    const int slot = list(0, static_cast<std::size_t>(k));
                    if (cdata[slot].relationship <= t)
                    {
                        chooser.enemy_id = slot;
                        f = 1;
                    }
                }
                if (chooser.enemy_id != 0)
                {
                    break;
                }
            }
        }
    }
    // A blinded chooser gets false, although enemy_id stays set for later.
    if (chooser.enemy_id != 0 && chooser.blinded == 0)
    {
        return true;
    }
    if (chooser.is_player() && !silent)
    {
        combat_detail::say(i18n::s.get("core.action.ranged.no_target"));
        update_screen();
    }
    return false;
}



// The level comparison is said before the question, when there is one. Only the answer 1 counts as
// consent.
bool prompt_really_attack(const Character& target)
{
    s(0) = txttargetlevel(cdata.player(), target);
    if (!s(0).empty())
    {
        combat_detail::say(s(0));
    }
    combat_detail::say(i18n::s.get("core.action.really_attack", target));
    const bool yes = yes_no() == 1;
    update_screen();
    return yes;
}



// Runs the cursor until it is confirmed, which returns cansee, or cancelled, which returns -1. The
// chosen cell is left in tlocx and tlocy, and with findlocmode at 1 confirming also sets the
// player's target.
int target_position(bool keep_start)
{
    auto& player = cdata.player();
    // Both values at 0 mean that no start was given, and the cursor begins on the player.
    const bool given_start = tlocinitx != 0 || tlocinity != 0;
    tlocx = given_start ? tlocinitx : player.position.x;
    tlocy = given_start ? tlocinity : player.position.y;
    scposval = 1;

    if (!keep_start)
    {
        if (player.enemy_id == 0)
        {
            find_enemy_target(player, false);
        }
        build_target_list(player);
        if (listmax == 0)
        {
            combat_detail::say(i18n::s.get("core.misc.no_target_around"));
        }
        // The current enemy, if listed, takes the cursor even from a given start. Slot 0 is
        // excluded because an enemy_id of 0 means none.
        for (int k = 0; k < listmax; ++k)
        {
            const int slot = list(0, static_cast<std::size_t>(k));
            if (slot != 0 && slot == player.enemy_id)
            {
                tlocx = cdata[slot].position.x;
                tlocy = cdata[slot].position.y;
            }
        }
    }

    // Clears the cursor mode and the given start on the way out, so that the next call does not
    // inherit them.
    const auto finish = [&](int result) {
        scposval = 0;
        tlocinitx = 0;
        tlocinity = 0;
        return result;
    };

    // The cursor's own loop; a scripted input that never confirms ends as
    // a cancel after a generous number of frames.
    for (int frame = 0; frame < 100000; ++frame)
    {
        // The full repaint wipes the last frame's tints. The cursor, route and text then go on
        // top, and redraw presents them together.
        screenupdate = -1;
        update_screen();
        highlight(tlocx, tlocy, 127, 127, 255, 50);
        const int under = chara_on(tlocx, tlocy);
        if (under > 0)
        {
            const auto& c = cdata[under];
            if (is_in_fov(c) && fov_los(player.position, c.position)
                && visible_to(player, c))
            {
                show_route_to(c);
            }
        }
        txttargetnpc(tlocx, tlocy);
        redraw();

        const std::string action = key_check();
        // key_direction leaves the step in kdx and kdy, and a step that would leave the map is
        // ignored.
        if (key_direction(action) && on_map(tlocx + kdx, tlocy + kdy))
        {
            tlocx += kdx;
            tlocy += kdy;
        }
        if (findlocmode == 1 && (action == "next_page" || action == "previous_page"))
        {
            int l = 0;
            for (int k = 0; k < listmax; ++k)
            {
                // Paging starts from the listed character under the cursor, or from entry 0 if
                // there is none.
                if (under > 0 && list(0, static_cast<std::size_t>(k)) == under)
                {
                    l = k;
                }
            }
            if (action == "next_page")
            {
                // Wraps at both ends: with three entries, next from 2 gives 0 and previous from 0
                // gives 2. The test for an empty list avoids a division by zero.
                l = listmax == 0 ? 0 : (l + 1) % listmax;
            }
            else
            {
                l = l == 0 ? std::max(listmax - 1, 0) : l - 1;
            }
            combat_detail::sound("core.cursor1");
            if (listmax > 0)
            {
                const int slot = list(0, static_cast<std::size_t>(l));
                i(0) = slot;
                p(0) = l;
                tlocx = cdata[slot].position.x;
                tlocy = cdata[slot].position.y;
            }
        }
        if (action == "enter")
        {
            if (findlocmode == 1)
            {
                // A cell that is out of sight or solid is refused, and the loop goes on with the
                // cursor where it was.
                if (cansee == 0 || solid_chip(tlocx, tlocy))
                {
                    combat_detail::say(
                        i18n::s.get("core.action.which_direction.cannot_see_location"));
                    continue;
                }
                combat_detail::sound("core.ok1");
                // A character under the cursor becomes the player's enemy. An empty cell is stored
                // as a ground target in tglocx and tglocy, with tgloc set to 1.
                if (under > 0)
                {
                    player.enemy_id = under;
                    combat_detail::say(i18n::s.get("core.action.look.target", cdata[under]));
                }
                else
                {
                    tgloc = 1;
                    tglocx = tlocx;
                    tglocy = tlocy;
                    combat_detail::say(i18n::s.get("core.action.look.target_ground"));
                }
            }
            else
            {
                combat_detail::sound("core.cursor1");
            }
            scposval = 0;
            if (!given_start)
            {
                update_screen();
            }
            return finish(cansee);
        }
        if (action == "cancel")
        {
            // The cursor mode is ended before the repaint, so that the screen is drawn without it.
            const int result = finish(-1);
            update_screen();
            return result;
        }
    }
    return finish(-1);
}

} // namespace quarn
