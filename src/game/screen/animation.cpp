/*
 * Runs the effect animations that play on or around one map cell, and holds the drawing helpers
 * they share with the other animation sources. play() decides whether anything is shown, brings
 * the screen up to date and hands over to the kind's do_play(). A kind turns its cell into pixels,
 * saves the background around it in buffer 4, and then repeats a cycle of restoring, drawing,
 * redrawing and waiting. Buffer 4 holds one saved area at a time, so a save and its restores must
 * use the same rectangle.
 */
#include "game/screen/animation.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/map/fov.hpp"
#include "game/state/variables.hpp"
#include "game/screen/animation_internal.hpp"
#include "ui/platform.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace animation_detail
{

ui::Platform& cv()
{
    return ui::platform();
}

int wait_ms()
{
    return g_config.anime_wait;
}

// With 48-pixel tiles and scx 10, cell 13 starts 3 * 48 = 144 pixels right of inf_screenx. Nothing
// is clamped, so a cell outside the view gives a position outside it.
int cell_left(int x)
{
    return (x - scx) * inf_tiles + inf_screenx;
}

int cell_top(int y)
{
    return (y - scy) * inf_tiles + inf_screeny;
}

// gcopy writes into the selected buffer, so 4 is selected for the copy and 0 again afterwards.
// Mode 0 copies the pixels as they are; mode 2 is put back for the effect images.
void save_area(int x, int y, int width, int height)
{
    cv().gsel(4);
    cv().gmode(0, 255);
    cv().gcopy(0, x, y, width, height, 0, 0);
    cv().gmode(2, 255);
    cv().gsel(0);
}

// Expects buffer 0 to be selected and save_area() to have run with the same size. It ends in mode
// 2, so a kind can draw its next frame straight away.
void restore_area(int x, int y, int width, int height)
{
    cv().gmode(0, 255);
    cv().gcopy(4, 0, 0, width, height, x, y);
    cv().gmode(2, 255);
}

void load_sheet(const std::string& file)
{
    cv().gsel(7);
    cv().picload_resized(file);
    cv().gsel(0);
}

} // namespace animation_detail

using namespace animation_detail;

// Both sides take the same scale and lose their fraction: 0.5 turns a 96 by 48 asset into 48 by
// 24.
void draw_rotated(const std::string& asset, int x, int y, double scale, double angle)
{
    const auto [w, h] = cv().asset_size(asset);
    cv().draw_rotated(
        asset, x, y, static_cast<int>(w * scale), static_cast<int>(h * scale), angle);
}

// Both checks come before the screen update, so a skipped animation does not even redraw the map.
// do_play() may leave another drawing mode behind, which is why mode 2 is set again after it.
void AbstractAnimation::play()
{
    // 1. and 2. Nothing in the text-adventure screen or at no wait.
    if (mode == 9 || wait_ms() == 0)
        return;
    // 3. The current game state under the first frame.
    if (updates_screen())
        update_screen();
    // 4. The kind's frames.
    cv().gmode(2, 255);
    do_play();
    cv().gmode(2, 255);
}

namespace
{

// The larger side of an asset.
int anim_cell_larger_side(const std::string& asset)
{
    // Callers save a square reaching this far from the centre on each side. An image turned at its
    // own size reaches at most about 0.71 of that, half the diagonal of a square, which leaves
    // some room for growth.
    const auto [w, h] = cv().asset_size(asset);
    return std::max(w, h);
}

} // namespace

void FailureToCastAnimation::do_play()
{
    if (!is_in_fov(caster_))
        return;
    snd_at("core.fizzle", caster_, false, true);
    const int T = inf_tiles;
    const int cx = cell_left(caster_.x) + T / 2;
    const int cy = cell_top(caster_.y) + T / 2;
    const int r = anim_cell_larger_side("failure_to_cast_effect");
    save_area(cx - r, cy - r, 2 * r, 2 * r);
    // The image grows while it spins: with 48-pixel tiles its scale goes from 40/48 to 51/48,
    // turning 75 degrees a frame. The background is restored before each frame and not after the
    // last, so that one stays on the canvas.
    for (int i = 0; i < 12; ++i)
    {
        restore_area(cx - r, cy - r, 2 * r, 2 * r);
        draw_rotated("failure_to_cast_effect", cx, cy - T / 6,
                     static_cast<double>(40 + i) / T, 75.0 * i);
        cv().redraw();
        cv().await(wait_ms());
    }
}

void BrightAuraAnimation::do_play()
{
    if (!is_in_fov(at_))
        return;
    // The chip prepared here is what the particles below are cut from, at (0, 960) in buffer 1.
    switch (type_)
    {
    case 2:
    case 3:
        cv().prepare_item_image(7, 0);
        snd_at("core.heal1", at_, false, true);
        break;
    case 1: cv().prepare_item_image(9, 0); break;
    case 0:
        cv().prepare_item_image(8, 0);
        snd_at("core.curse1", at_, false, true);
        break;
    default: break;
    }
    const int T = inf_tiles;
    const int X = cell_left(at_.x);
    const int Y = cell_top(at_.y);
    save_area(X - T / 2, Y - T / 2, 2 * T, 2 * T);
    struct Particle
    {
        int ox, oy, d;
    };
    Particle particles[15];
    for (auto& p : particles)
    {
        p.ox = rnd(T);
        p.oy = rnd(T);
        // d is a divisor below, so k + 1 keeps it from being 0. Its sign sets the direction:
        // particles sink for type 0 and rise for the others.
        const int k = rnd(4);
        p.d = type_ == 0 ? k + 1 : -(k + 1);
    }
    for (int f = 0; f < 10; ++f)
    {
        cv().await(type_ == 3 ? wait_ms() / 4 : wait_ms());
        restore_area(X - T / 2, Y - T / 2, 2 * T, 2 * T);
        for (const auto& p : particles)
        {
            // A smaller d moves faster: in frame 9, d = -1 has risen 18 pixels and d = 4 has sunk
            // 18 / 4 = 4. With 48-pixel tiles the size shrinks from 48 to 12.
            cv().grotate_stretched(1, 0, 960, 48, 48, X + p.ox, Y + p.oy + (2 * f) / p.d,
                                   T - 4 * f, T - 4 * f, static_cast<double>(p.d * 2 * f));
        }
        cv().redraw();
    }
}

void SwarmAnimation::do_play()
{
    snd_at("core.atk1", at_, false, true);
    const int T = inf_tiles;
    const int cx = cell_left(at_.x) + T / 2;
    const int cy = cell_top(at_.y) + T / 2;
    const int r = anim_cell_larger_side("swarm_effect");
    save_area(cx - r, cy - r, 2 * r, 2 * r);
    // Each pair is a size in pixels and an angle in degrees; dividing by the tile size gives the
    // scale, 18/48 to 42/48 for 48-pixel tiles.
    static constexpr int sizes[4][2] = {{18, -45}, {26, -15}, {34, 15}, {42, 45}};
    for (const auto& [n, a] : sizes)
    {
        restore_area(cx - r, cy - r, 2 * r, 2 * r);
        draw_rotated("swarm_effect", cx, cy, static_cast<double>(n) / T, a);
        cv().redraw();
        cv().await(wait_ms());
    }
}

void GeneEngineeringAnimation::do_play()
{
    // The sound comes before the sight check, so it is requested even when the cell is out of
    // view.
    snd_at("core.atk_elec", at_, false, true);
    if (!is_in_fov(at_))
        return;
    cv().gsel(7);
    cv().picload_resized("anime13.bmp");
    cv().gsel(4);
    cv().gmode(0, 255);
    cv().gcopy(0, 0, 0, windoww, windowh, 0, 0);
    cv().gsel(0);
    const int x0 = cell_left(at_.x) - 24;
    const int y0 = cell_top(at_.y) - 60;
    // Enough 96-pixel pieces to reach the top edge: y0 = 300 gives 5, at 300, 204, 108, 12 and
    // -84. The lowest comes from the sheet's second row, and each column of the sheet lasts two
    // frames.
    const int n = y0 / 96 + 2;
    for (int f = 0; f < 10; ++f)
    {
        restore_area(0, 0, windoww, windowh);
        for (int k = 0; k < n; ++k)
            cv().gcopy(7, (f / 2) * 96, k == 0 ? 96 : 0, 96, 96, x0, y0 - 96 * k);
        cv().await(static_cast<int>(wait_ms() * 2.25));
        cv().redraw();
    }
}

void BreakingAnimation::do_play()
{
    if (!is_in_fov(at_))
        return;
    const int T = inf_tiles;
    const int cx = cell_left(at_.x) + T / 2;
    const int cy = cell_top(at_.y) + T / 2;
    const auto [w, h] = cv().asset_size("breaking_effect");
    const int r = std::max(w, h);
    save_area(cx - r, cy - r, 2 * r, 2 * r);
    int ox[4];
    int oy[4];
    for (int i = 0; i < 4; ++i)
    {
        ox[i] = rnd(24) - 12;
        oy[i] = rnd(8);
    }
    for (int f = 0; f < 5; ++f)
    {
        restore_area(cx - r, cy - r, 2 * r, 2 * r);
        for (int i = 0; i < 4; ++i)
        {
            const int a = i % 2 == 0 ? 2 : 1;
            // Shards starting 4 or more pixels off centre drift outwards and the rest fall
            // straight; even ones drift twice as fast. The fall f * f / 3 gives 0, 0, 1, 3 and 5
            // pixels.
            const int dir = ox[i] >= 4 ? 1 : ox[i] <= -4 ? -1 : 0;
            cv().draw_rotated("breaking_effect", cx + ox[i] + dir * a * f,
                              cy + oy[i] + f * f / 3 - T / 4, static_cast<int>(w * 0.5),
                              static_cast<int>(h * 0.5), 23.0 * i);
        }
        cv().redraw();
        cv().await(wait_ms());
    }
}

void MeleeAttackAnimation::do_play()
{
    const int s = skill_;
    const bool slash = s == 100 || s == 101 || s == 102 || s == 104 || s == 107;
    const bool bash = s >= 108 && s <= 111;
    if (!slash && !bash)
        cv().prepare_item_image(17, 0);

    // The number of fragments grows with the damage: 35 percent gives 35 / 4 + 1 = 9, and 80 or
    // more gives 20. A negative percentage can bring it down to 0, never below.
    const int n = damage_percent_ >= 80 ? 20 : std::max(0, damage_percent_ / 4 + 1);
    const int src_x = debris_ ? 1104 : 720;
    std::vector<int> ox(static_cast<std::size_t>(n));
    std::vector<int> oy(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        ox[static_cast<std::size_t>(i)] = rnd(24) - 12;
        oy[static_cast<std::size_t>(i)] = rnd(8);
    }
    const int T = inf_tiles;
    const int X = cell_left(at_.x);
    const int Y = cell_top(at_.y);
    save_area(X - 24, Y - 48, 96, 144);
    if (critical_)
    {
        cv().gsel(7);
        cv().picload_resized("anime28.bmp");
        cv().gmode(2, 255);
        cv().gsel(0);
    }
    const int frames = critical_ ? 5 : 4;
    for (int f = 0; f < frames; ++f)
    {
        if (critical_)
            cv().gcopy(7, 96 * f, 0, 96, 96, X - 24, Y - 32);
        for (int i = 0; i < n; ++i)
        {
            const int px = ox[static_cast<std::size_t>(i)];
            const int py = oy[static_cast<std::size_t>(i)];
            const int a = i % 2 == 0 ? 2 : 1;
            const int dir = px >= 4 ? 1 : px <= -4 ? -1 : 0;
            // The fall speeds up with the square of the frame: 12 pixels in frame 3, 21 in frame
            // 4.
            cv().grotate_stretched(1, src_x, 0, T, T, X + 24 + px + dir * a * 2 * f,
                                   Y + py + (2 * f) * (2 * f) / 3, 6, 6, 0.4 * i);
        }
        if (slash)
            cv().draw_indexed("anim_slash", X, Y, f);
        else if (bash)
            cv().draw_indexed("anim_bash", X, Y, f);
        else
        {
            // With no fragments the vectors are empty, so their first element must not be read.
            const int ox0 = n > 0 ? ox[0] : 0;
            const int oy0 = n > 0 ? oy[0] : 0;
            cv().grotate_stretched(1, 0, 960, T, T, X + 24 + ox0, Y + 10 + oy0, 10 * f + n,
                                   10 * f + n, 0.5 * f - 0.8);
        }
        cv().redraw();
        // Restoring after the redraw leaves the shown frame up during the wait and hands the next
        // one a clean canvas, also after the last frame.
        restore_area(X - 24, Y - 48, 96, 144);
        cv().await(wait_ms());
    }
}

} // namespace quarn

