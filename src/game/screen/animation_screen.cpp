/*
 * Plays the animations that cover the whole window: beams on characters, falling meteors and a
 * field of flames. Each loads its sheet into buffer 7, saves the window in buffer 4 and builds a
 * list of pieces with their own position and clock. Every frame restores the whole window, draws
 * the pieces still running and advances their clocks; the animation ends at the first frame in
 * which none is left.
 */
#include <algorithm>
#include <vector>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/state/variables.hpp"
#include "game/screen/animation.hpp"
#include "game/screen/animation_internal.hpp"
#include "ui/platform.hpp"

namespace quarn
{

using namespace animation_detail;

namespace
{

struct ScreenPiece
{
    int ax = 0;
    int ay = 0;
    // The piece's clock. Beams count down from 20 or more to 0, meteors count up to 16, and flames
    // start at -2 to 0 and count up to 10.
    int ap = 0;
};

void screen_anim_save()
{
    cv().gsel(4);
    cv().gmode(0, 255);
    cv().gcopy(0, 0, 0, windoww, windowh, 0, 0);
    cv().gsel(0);
}

// A non-zero dx or dy shifts the whole picture, which makes the screen shake. It leaves mode 0
// set, so mode 2 must be set before pieces are drawn.
void screen_anim_restore_at(int dx, int dy)
{
    cv().gmode(0, 255);
    cv().gcopy(4, 0, 0, windoww, windowh, dx, dy);
}

int screen_anim_clamp(int v, int low, int high)
{
    return std::clamp(v, low, high);
}

} // namespace

void MiracleAnimation::do_play()
{
    load_sheet("anime12.bmp");
    screen_anim_save();
    const int T = inf_tiles;
    std::vector<ScreenPiece> pieces;
    for (const auto& c : cdata)
    {
        if (c.state() != Character::State::alive)
            continue;
        const bool picked = mode_ == 0 ? &c == &chara_ : &c != &chara_;
        if (!picked)
            continue;
        ScreenPiece p;
        p.ax = (c.position.x - scx) * T + inf_screenx - 24;
        if (!pieces.empty())
            p.ax += 4 - rnd(8);
        p.ay = (c.position.y - scy) * T + inf_screeny + 32;
        // Characters whose beam would stand outside the window get no piece. If none is left, the
        // first frame finds nothing active and returns.
        if (p.ay < 0 || p.ay > T * inf_screenh + inf_screeny || p.ax < -20 || p.ax > windoww + 20)
            continue;
        const int r = rnd(5);
        p.ap = pieces.empty() ? 20 : 20 + r;
        pieces.push_back(p);
    }
    const int n = static_cast<int>(pieces.size());
    // Every piece counts down by at least one each frame once it starts,
    // and waiting ones start on coin tosses; the bound only stops a broken
    // random source.
    for (int f = 0; f < 100000; ++f)
    {
        screen_anim_restore_at(0, 0);
        bool active = false;
        for (auto& piece : pieces)
        {
            const int p = piece.ap;
            if (p <= 0)
                continue;
            // The beam drops over six steps and then stands: with ay = 300, p = 20 gives q = 0, p
            // = 17 gives 150, and 14 or less gives 300. b moves through the closing pictures once
            // p falls below 8.
            const int a = screen_anim_clamp(20 - p, 0, 6);
            const int b = screen_anim_clamp(8 - p, 0, 8);
            const int q = (a * piece.ay) / 6;
            const int y1 = q - 96;
            cv().gmode(2, 255);
            cv().gcopy(7, (p < 15 ? 96 : 0) + 96 * b, 0, 96, 96, piece.ax, y1);
            if (p >= 6 && p <= 14)
                cv().gcopy(7, ((14 - p) / 2) * 96, 96, 96, 96, piece.ax, q - 80);
            // m limits the shaft and fades it out: 7 segments down to p = 11, then 5, 3, 1 and
            // none at p = 7. d is how many 55-pixel segments reach the top edge: y1 = 200 needs 4,
            // the last at -20.
            const int m = 7 - screen_anim_clamp(22 - 2 * p, 0, 7);
            const int d = std::max(0, y1 / 55 + 1);
            const int c = std::min(m, d);
            for (int j = 0; j < c; ++j)
            {
                cv().gcopy(7, p < 15 ? 96 : 0, 0, 96, 55, piece.ax, y1 - 55 - 55 * j);
                // The topmost segment gets a 40-pixel cap directly above it.
                if (j == c - 1)
                    cv().gcopy(7, 288, 0, 96, 40, piece.ax, y1 - 95 - 55 * j);
            }
            // From 20 up a coin toss decides whether the clock moves, so the beams start at
            // different times.
            piece.ap = p < 20 ? p - 1 : p - rnd(2);
            active = true;
        }
        // More pieces mean more sounds: one piece sounds in frames 0 and 2, two in frames 0, 2 and
        // 4, and none after frame 28.
        if (f <= 29 && f % 2 == 0 && f / 3 < n)
            snd(mode_ == 0 ? "core.heal1" : "core.bolt1");
        if (!active)
            return;
        cv().await(static_cast<int>(wait_ms() * 2.25));
        cv().redraw();
    }
}

void MeteorAnimation::do_play()
{
    load_sheet("anime17.bmp");
    screen_anim_save();
    std::vector<ScreenPiece> meteors(75);
    for (auto& m : meteors)
    {
        // Meteors fly to the left, so they start up to 240 pixels beyond the right edge.
        m.ax = rnd(windoww) + 240;
        m.ay = -96;
        m.ap = rnd(8);
    }
    // A window too small for the steps of the fall moves the meteors
    // straight down-left instead.
    const int step_x = std::max(1, windoww / 30);
    const int step_y = std::max(1, windowh / 10);
    int sx = 0;
    int sy = 0;
    for (int f = 0; f < 100; ++f)
    {
        screen_anim_restore_at(sx, sy);
        bool active = false;
        for (int i = 0; i < 75; ++i)
        {
            auto& m = meteors[static_cast<std::size_t>(i)];
            if (m.ap >= 16)
                continue;
            cv().gmode(2, 255);
            if (m.ap <= 8)
            {
                // The index gives each meteor its own speed. In an 800 by 600 window number 30
                // moves 16 + 30 % 26 = 20 left and 24 + 30 % 60 = 54 down a frame. It stops after
                // clock 8, so one starting at 0 makes nine moves.
                m.ax += -16 - (i % step_x);
                m.ay += 24 + (i % step_y);
            }
            // Clocks 10 to 15 show the six impact pictures, at 0 to 960 in the sheet.
            if (m.ap >= 10)
                cv().gcopy(7, 192 * m.ap - 1920, 96, 192, 96, m.ax - 48, m.ay);
            cv().gcopy(7, 96 * screen_anim_clamp(m.ap - 8, 0, 8), 0, 96, 96, m.ax, m.ay);
            ++m.ap;
            active = true;
        }
        if (f == 0 || f == 2 || f == 4 || f == 6)
            snd("core.atk_fire");
        if (!active)
            break;
        cv().await(3 * wait_ms());
        cv().redraw();
        if (f + 1 >= 4)
        {
            // Each offset lies between -4 and 5 and is used by the next frame's restore.
            sx = 5 - rnd(10);
            sy = 5 - rnd(10);
        }
    }
    // The last restore may have been shifted, so the picture is put back in place once more.
    cv().await(wait_ms());
    screen_anim_restore_at(0, 0);
    cv().redraw();
}

void RagnarokAnimation::do_play()
{
    load_sheet("anime16.bmp");
    // This kind skips the screen update in play(), so what is saved is the picture already on the
    // canvas.
    screen_anim_save();
    std::vector<ScreenPiece> flames(100);
    for (auto& fl : flames)
    {
        fl.ax = rnd(windoww);
        fl.ay = rnd(inf_tiles * inf_screenh) - 120;
        fl.ap = -rnd(3);
    }
    // A flame waits on coin tosses before its ten frames; the bound only
    // stops a broken random source.
    for (int f = 0; f < 100000; ++f)
    {
        const int sx = 5 - rnd(10);
        const int sy = 5 - rnd(10);
        screen_anim_restore_at(sx, sy);
        cv().gmode(2, 255);
        bool active = false;
        for (auto& fl : flames)
        {
            if (fl.ap >= 10)
                continue;
            if (fl.ap >= 0)
            {
                // A flame is two cells high: the sheet's second row at ay and its first row 96
                // pixels above.
                cv().gcopy(7, 96 * fl.ap, 96, 96, 96, fl.ax, fl.ay);
                cv().gcopy(7, 96 * fl.ap, 0, 96, 96, fl.ax, fl.ay - 96);
            }
            // Below 0 the clock moves on a coin toss, so flames start at different times; from 0
            // on it takes one picture a frame.
            fl.ap += fl.ap < 0 ? rnd(2) : 1;
            active = true;
        }
        if (f == 0 || f == 2 || f == 4 || f == 6)
            snd("core.atk_fire");
        if (!active)
            break;
        cv().await(3 * wait_ms());
        cv().redraw();
    }
    cv().await(wait_ms());
    screen_anim_restore_at(0, 0);
    cv().gmode(2, 255);
    cv().redraw();
}

} // namespace quarn
