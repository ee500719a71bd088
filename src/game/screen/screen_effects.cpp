/*
 * Plays timed full-screen fades and draws the caption bar, the auto-turn overlay with its activity
 * or fishing picture, and the night background. The platform's selected buffer and copy mode are
 * shared state, so a routine that selects buffer 4 or 9 selects buffer 0 again before it draws on
 * the screen. The auto-turn overlay ties the activity code together: it loads a sheet while
 * `racount` is 0, refreshes the view and HUD when needed, then draws the fishing picture, the
 * label and the activity run in that order.
 */
#include "game/screen/screen_effects.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"
#include "game/screen/hud.hpp"
#include "game/screen/map_view.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

ui::Platform& c()
{
    return ui::platform();
}

// Each pass lays a nearly transparent black box over the result of the pass before, so the
// darkness builds up; clearing the screen between passes would leave no fade.
void darken()
{
    for (int i = 0; i < 50; ++i)
    {
        c().await(20);
        c().boxf(0, 0, windoww, windowh, {0, 0, 0, 5});
        c().redraw();
    }
}

// Needs a picture in buffer 4 and buffer 0 selected. Alpha runs 10, 15 and so on to 155, and each
// frame blends over the last, so the picture gains strength although alpha stops short of 255.
void blend_saved_screen_in()
{
    for (int alpha = 10; alpha <= 155; alpha += 5)
    {
        c().gmode(2, alpha);
        c().await(20);
        c().gcopy(4, 0, 0, windoww, windowh, 0, 0);
        c().redraw();
    }
    c().gmode(2, 255);
}

bool resource_spot()
{
    return rowactre(0) != 0;
}

// The pixel corner of a cell of the current view.
std::pair<int, int> cell_corner(int x, int y)
{
    return {(x - scx) * inf_tiles + inf_screenx, (y - scy) * inf_tiles + inf_screeny};
}

// One frame of an activity's ten-frame run: its source x, its wait, and
// the sound at its frame.
struct ActivityFrame
{
    int source_x;
    int wait;
    const char* sound; // null: none on this frame
};

std::optional<ActivityFrame> activity_frame(int kind, int i, int anime_wait)
{
    switch (kind)
    {
    // Each picture is 144 pixels wide and held for two frames: i = 6 gives 6 / 2 = 3, source x
    // 432.
    case 5: return ActivityFrame{(i / 2) % 5 * 144, 2 * anime_wait, i == 2 ? "core.dig1" : nullptr};
    case 7:
        // Three frames per picture; the tenth, i = 9, wraps back to picture 0. The wait multiplies
        // before dividing, so an `anime_wait` of 5 gives 12. The sound belongs to the first run,
        // while `racount` is 0.
        return ActivityFrame{
            (i / 3) % 3 * 144, anime_wait * 5 / 2, i == 0 && racount == 0 ? "core.water" : nullptr};
    case 8: return ActivityFrame{(i / 2) % 3 * 144, anime_wait * 11 / 4, i == 4 ? "core.bush1" : nullptr};
    case 9: return ActivityFrame{(i / 2) % 4 * 144, 3 * anime_wait, i == 2 ? "core.dig2" : nullptr};
    default: return std::nullopt;
    }
}

bool shows_activity_picture(int kind)
{
    return kind == 5 || kind == 8 || kind == 9 || (kind == 7 && resource_spot());
}

} // namespace



void fade_out()
{
    // The copy into buffer 4 has to come before `darken`, or the picture blended back would be the
    // darkened one.
    c().gsel(4);
    c().gmode(0, 255);
    c().gcopy(0, 0, 0, windoww, windowh, 0, 0);
    c().gsel(0);
    c().gmode(0, 255);
    darken();
    blend_saved_screen_in();
}

void ui_win_screen_fade()
{
    darken();
}

void animation_fade_in()
{
    blend_saved_screen_in();
}

void ui_draw_caption(const std::string& text)
{
    c().gmode(0, 255);
    c().font(16 - 2 * en, 0);
    msgy = 30;
    // A length of 20 gives 8 * 20 + 45 = 205 pixels: one full tile of 128 and one of 77. At the
    // cap of 760 the last piece is 120 wide.
    const int w = std::min(8 * strlen_u(text) + 45, 760);
    for (int i = 0; i <= w / 128; ++i)
    {
        const int x = 20 + 128 * i;
        const int sw = i == w / 128 ? w % 128 : 128;
        if (sw == 0)
            continue;
        c().draw_region("caption", x, 30, 0, 0, sw, 3);
        c().draw_region("caption", x, 32, 0, 3, sw, 22);
        c().draw_region("caption", x, 52, 0, 0, sw, 2);
    }
    c().mes(38, 30 + vfix + 4, text, {245, 245, 245, 255});
    c().gmode(2, 255);
    s(0) = text;
}

void load_activity_animation()
{
    c().gsel(9);
    switch (cdata.player().activity.type)
    {
    case 5: c().picload_resized("anime1.bmp"); break;
    case 7:
        if (resource_spot())
            c().picload_resized("anime2.bmp");
        break;
    case 8: c().picload_resized("anime3.bmp"); break;
    case 9: c().picload_resized("anime4.bmp"); break;
    default: break;
    }
    c().gsel(0);
}

void render_fishing_animation()
{
    const auto& pc = cdata.player();
    const int T = inf_tiles;
    constexpr int direction_of_facing[4] = {0, 1, 3, 2};
    const int d = direction_of_facing[std::clamp(pc.direction, 0, 3)];

    // Seeding with a third of the turn count repeats the same random offsets for turns 30 to 32,
    // for instance, so redraws within a turn do not make the rod jump.
    randomize(pc.turns / 3);
    c().gmode(2, 255);

    if (fishanime(0) == 4)
    {
        const int f = fishanime(1);
        auto [x, y] = cell_corner(fishx, fishy);
        // The catch rises first: its visible height grows by 5 a step, from 1 at step 0 to the
        // full 48 at step 10.
        if (f < 16)
        {
            c().gcopy(9, 144 + 48 * (f % 2), 0, 48, std::min(48, std::max(1, 5 * f)), x, y - 3 * f + 14);
        }
        else
        {
            // From step 16 on it moves 8 pixels a step toward the player's cell; at step 21 that
            // is 48 pixels for a player one cell away.
            x += 8 * (f - 15) * (pc.position.x - fishx);
            y += 8 * (f - 15) * (pc.position.y - fishy) + f;
            c().gcopy(9, 144 + 48 * ((f / 2) % 2), 0, 48, 48, x, y - 44);
        }
        quarn::randomize();
        return;
    }

    const auto [px, py] = cell_corner(pc.position.x, pc.position.y);

    // The float, one cell away in the fishing direction.
    int fx = px + 20;
    int fy = py + 20;
    switch (d)
    {
    case 0: fy += 48; break;
    case 1: fx -= 48; break;
    case 2: fy -= 48; break;
    default: fx += 48; break;
    }
    const int phase = fishanime(0);
    // The deeper the dip, the less of the float is drawn: a dip of 3 leaves 7 rows, and phases
    // other than 0 and 1 use 10, which leaves a height of 0.
    const int dip = phase == 0 ? rnd(2) : phase == 1 ? fishanime(1) : 10;
    c().gcopy(9, 116, 18, 14, std::max(0, 10 - dip), fx, fy + dip - 5);

    // The line and the rod.
    const int r = rnd(3);
    const int h = T / 2;
    int ox = 0;
    int oy = 0;
    switch (d)
    {
    case 0:
        c().gcopy_c(9, 48, 0, 48, 48, px + h + r, py + h + 52);
        ox = h + r - 1;
        oy = h + 12;
        break;
    case 1:
        c().gcopy_c(9, 48, 0, 48, 48, px + h - 42, py + h + r - 15 + 25);
        ox = h - 26;
        oy = h + r - 15;
        break;
    case 2:
        ox = h + r + 1;
        oy = h - 46;
        break;
    default:
        c().gcopy_c(9, 48, 0, 48, 48, px + h + 40, py + h + r - 15 + 25);
        ox = h + 26;
        oy = h + r - 15;
        break;
    }
    c().gmode(2, 255);
    if (d == 2)
        c().grotate(9, 0, 24, 48, 24, px + ox, py + oy, d * 0.5 * 3.14);
    else
        c().grotate(9, 0, 0, 48, 48, px + ox, py + oy, d * 0.5 * 3.14);

    quarn::randomize();
}

void render_auto_turn_overlay()
{
    const auto kind = [] { return cdata.player().activity.type; };
    const bool real_fishing = kind() == 7 && !resource_spot();

    // 1. to 3. The sheet, the view under the overlay, the fishing picture.
    if (racount == 0 && g_config.anime_wait != 0)
        load_activity_animation();
    if (firstautoturn != 0 || (real_fishing && fishanime(0) == 0))
    {
        // The view and the HUD again: the new view covers what the HUD drew
        // before it (its numbers, its labels), and the HUD comes once more
        // on top, over the view's emotion icons.
        ui_render_non_hud();
        render_hud();
    }
    if (real_fishing && g_config.anime_wait != 0)
        render_fishing_animation();

    // 4. The label with its turning hourglass.
    const int x = windoww - 156;
    const int y = inf_ver - 30;
    sx(0) = x;
    sy(0) = y;
    window2(x, y, 148, 25, 0, 5);
    c().font(13 - 2 * en, 1);
    bmes("AUTO TURN", x + 43, y + vfix + 6, {235, 235, 235, 255}, {0, 0, 0, 255});
    c().gmode(2, 255);
    const auto [hw, hh] = c().asset_size("hourglass");
    // Integer division turns the hourglass by 24 degrees every four minutes: minute 30 gives 7 *
    // 24 = 168, and 15 steps make a full turn in an hour.
    c().draw_rotated("hourglass", x + 18, y + 12, hw, hh, 24.0 * (game_data.date.minute / 4));

    // 5. The activity picture.
    if (shows_activity_picture(kind()))
    {
        if (const int wait = g_config.anime_wait; wait != 0)
        {
            window2(x, y - 104, 148, 101, 0, 5);
            // The ten-frame run plays once in 15 calls, beginning with the first; the calls
            // between show the first picture without moving.
            if (racount % 15 != 0)
            {
                c().gcopy(9, 0, 0, 144, 96, x + 2, y - 102);
            }
            else
            {
                for (int i = 0; i < 10; ++i)
                {
                    c().gmode(0, 255);
                    const auto frame = activity_frame(kind(), i, g_config.anime_wait);
                    if (!frame)
                        break;
                    if (frame->sound)
                        snd(frame->sound);
                    c().gcopy(9, frame->source_x, 0, 144, 96, x + 2, y - 102);
                    c().await(frame->wait);
                }
                c().redraw();
            }
        }
        ++racount;
        c().redraw();
    }

    // 6. and 7.
    if (firstautoturn == 1)
    {
        // The value 1 asks for a single refresh and is cleared here; another nonzero value would
        // keep refreshing the view and HUD on later calls.
        c().redraw();
        firstautoturn = 0;
    }
    c().gmode(2, 255);
}

void load_sleep_background()
{
    c().gmode(0, 255);
    c().asset_load("bg_night");
    const auto [w, h] = c().asset_size("bg_night");
    c().draw_region("bg_night", 0, 0, 0, 0, w, h, windoww, windowh - inf_verh);
    c().gsel(0);
}

void draw_sleep_background_frame()
{
    c().gcopy(4, 0, 0, windoww, windowh - inf_verh, 0, 0);
    c().gmode(2, 255);
    render_hud();
    if (screenupdate == 0)
        c().redraw();
    // The reset makes a caller's wish not to present last for one frame.
    screenupdate = 0;
}

} // namespace quarn
