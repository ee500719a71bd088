/*
 * Plays the map effects of thrown objects, ranged shots, breaths, balls and bolts as frame loops
 * that draw, present and wait. Throws and shots share projectile_flight, which moves a chip
 * prepared in buffer 1 and puts back the small area under it after each frame. The other three
 * load a sheet, keep a copy of the screen in buffer 4 and draw frames from buffer 7 over it, so
 * the copy has to be taken before their first restore. Colour and closing sound come from the
 * element, and buffer 7 is untinted again after each tinted copy.
 */
#include <cmath>
#include <optional>
#include <string>

#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/combat/element.hpp"
#include "game/map/fov.hpp"
#include "game/state/variables.hpp"
#include "ui/animation.hpp"
#include "ui/animation_internal.hpp"
#include "ui/platform.hpp"

namespace quarn
{

using namespace animation_detail;

namespace
{

// Zero points up the screen and the angle grows clockwise, because y grows downwards: a target
// straight to the right gives atan2(1, 0), a quarter turn. Two equal cells give 0.
double projectile_angle(const Position& from, const Position& to)
{
    return std::atan2(to.x - from.x, from.y - to.y);
}

// The cast drops the fraction, so range checks built on this are generous to diagonals: an offset
// of (1, 1) is 1.41 and counts as 1, while (3, 3) is 4.24 and counts as 4.
int projectile_distance(const Position& a, const Position& b)
{
    return static_cast<int>(std::hypot(a.x - b.x, a.y - b.y));
}

// The last pixel row of the map view.
int projectile_view_bottom()
{
    return inf_screeny - inf_tiles / 2 + inf_screenh * inf_tiles;
}

int projectile_element_color(int element)
{
    return static_cast<int>(element_color_id(element));
}

// The modulation removes the palette entry's channels from white, so an entry of (0, 0, 0) leaves
// the sheet unchanged. It stays on buffer 7 until projectile_untint. The index is cast to
// unsigned, so it must not be negative.
void projectile_tint(int color)
{
    const auto c = static_cast<std::size_t>(color);
    cv().set_color_mod(255 - c_col(0, c), 255 - c_col(1, c), 255 - c_col(2, c), 7);
}

void projectile_untint()
{
    cv().set_color_mod(255, 255, 255, 7);
}

void projectile_closing_sound(const std::optional<std::string>& sound, const Position& at)
{
    if (sound)
        snd_at(*sound, at, false, false);
}

// Copies buffer 0 into buffer 4, replacing what was there, then selects buffer 0 again so that the
// drawing that follows goes to the screen.
void projectile_save_screen()
{
    cv().gsel(4);
    cv().gmode(0, 255);
    cv().gcopy(0, 0, 0, windoww, windowh, 0, 0);
    cv().gsel(0);
}

// Copies into the selected buffer, so buffer 0 must be selected. It leaves gmode at 0, which is
// why callers set mode 2 again before drawing sprites.
void projectile_restore_screen()
{
    cv().gmode(0, 255);
    cv().gcopy(4, 0, 0, windoww, windowh, 0, 0);
}

// The flight of a chip prepared at (0, 960) of buffer 1, from `from` to
// `to`, starting `start_y` pixels down; `clipped` leaves out the frames
// outside the view.
void projectile_flight(const Position& from, const Position& to, int start_y, bool clipped)
{
    const int T = inf_tiles;
    // One frame for every two cells, plus one so that n is never zero in the divisions below. With
    // T at 48 and a target 6 cells to the right, n is 4 and each frame moves 6 * 48 / 4 = 72
    // pixels.
    const int n = projectile_distance(from, to) / 2 + 1;
    const double angle = projectile_angle(from, to);
    int px = (from.x - scx) * T;
    int py = start_y;
    for (int i = 0; i < n; ++i)
    {
        // The step is applied before drawing, so the first frame is already off the starting cell.
        // The division truncates, so the chip can stop a few pixels short of the target.
        px -= ((from.x - to.x) * T) / n;
        py -= ((from.y - to.y) * T) / n;
        // px is the chip's left edge but py its vertical centre, hence T / 2 is taken from y here
        // and added to x when drawing. The area is saved before the chip is drawn and restored
        // after the frame is presented, so no trail is left.
        save_area(px, py - T / 2, T, T);
        cv().gmode(2, 255);
        if (!clipped || (px + T / 2 < windoww && py < projectile_view_bottom()))
            cv().grotate(1, 0, 960, T, T, px + T / 2, py, angle);
        cv().redraw();
        restore_area(px, py - T / 2, T, T);
        cv().await(wait_ms());
    }
}

} // namespace

void ThrowingObjectAnimation::do_play()
{
    if (!is_in_fov(from_))
        return;
    cv().prepare_item_image(chip_, color_);
    projectile_flight(from_, to_, (from_.y - scy) * inf_tiles, true);
}

void RangedAttackAnimation::do_play()
{
    if (!is_in_fov(from_))
        return;
    int color = 0;
    std::optional<std::string> closing;
    // Only type 0 takes its colour and closing sound from the element; the other types keep colour
    // 0 and end silently.
    if (type_ == 0)
    {
        color = projectile_element_color(ele);
        closing = sound_id_for_element(ele);
    }
    // The default chip. Cases below that need another one prepare it over this, before the flight
    // reads it.
    cv().prepare_item_image(6, color);
    const char* sound = nullptr;
    switch (type_)
    {
    case 0: sound = "core.arrow1"; break;
    case 1:
        cv().prepare_item_image(23, 0);
        sound = "core.bow1";
        break;
    case 108:
    case 109:
        cv().prepare_item_image(1, color);
        sound = "core.bow1";
        break;
    // Any other subcategory keeps the default chip and has no launch sound.
    case 110:
        if (subcategory_ == 24021)
        {
            cv().prepare_item_image(13, color);
            sound = "core.laser1";
        }
        else if (subcategory_ == 24020)
        {
            cv().prepare_item_image(2, color);
            sound = "core.gun1";
        }
        break;
    case 111:
        cv().prepare_item_image(chip_, color_);
        sound = "core.throw1";
        break;
    default: break;
    }
    if (sound)
        snd_at(sound, from_, false, true);
    projectile_flight(from_, to_, inf_screeny + 8 + (from_.y - scy) * inf_tiles, false);
    projectile_closing_sound(closing, to_);
}

void BreathAnimation::do_play()
{
    snd_at("core.breath1", from_, false, true);
    load_sheet("anime7.bmp");
    projectile_save_screen();
    const int T = inf_tiles;
    const int color = projectile_element_color(element_);
    const double angle = projectile_angle(from_, to_);
    for (int i = 0; i < 6; ++i)
    {
        projectile_restore_screen();
        bool drawn = false;
        for (int j = 0; j < maxbreath; ++j)
        {
            const Position cell{breathlist(0, static_cast<std::size_t>(j)),
                                breathlist(1, static_cast<std::size_t>(j))};
            // Cells without a line of sight from the source are left out, so the breath does not
            // show behind walls.
            if (!fov_los(from_, cell))
                continue;
            const int sx = cell_left(cell.x) + T / 2;
            const int sy = cell_top(cell.y) + 16;
            if (sx >= windoww || sy >= projectile_view_bottom())
                continue;
            cv().gmode(2, 255);
            projectile_tint(color);
            cv().grotate(7, 48 * i, 0, T, T, sx, sy, angle);
            projectile_untint();
            drawn = true;
        }
        // When no cell was visible the frame is neither waited for nor presented, so an unseen
        // breath costs no time.
        if (drawn)
        {
            cv().await(wait_ms());
            cv().redraw();
        }
    }
    projectile_closing_sound(sound_id_for_element(element_), from_);
}

void BallAnimation::do_play()
{
    const int color = type_ == 0 ? projectile_element_color(element_) : 0;
    const auto closing = type_ == 0 ? sound_id_for_element(element_) : std::nullopt;
    snd_at("core.ball1", centre_, false, true);
    load_sheet("anime5.bmp");
    projectile_save_screen();
    cv().gmode(2, 255);
    const int T = inf_tiles;
    const int r = radius_;
    for (int i = 0; i < 10; ++i)
    {
        for (int y = centre_.y - r; y <= centre_.y + r; ++y)
        {
            for (int x = centre_.x - r; x <= centre_.x + r; ++x)
            {
                const int vx = x - scx;
                const int vy = y - scy;
                if (vy < 0 || vy >= inf_screenh || vx < 0 || vx >= inf_screenw)
                    continue;
                // With the truncated distance a radius of 1 or 2 fills the whole square, and
                // corners drop out from 3 on: (3, 3) counts as 4, but (2, 3) counts as 3 and
                // stays.
                if (projectile_distance(centre_, {x, y}) > r)
                    continue;
                // Walls hold back the type 0 ball only; other types cover their whole radius.
                if (type_ == 0 && !fov_los(centre_, {x, y}))
                    continue;
                if (vx * T + inf_screenx >= windoww || vy * T + inf_screeny >= projectile_view_bottom())
                    continue;
                cv().gmode(2, 255);
                projectile_tint(color);
                cv().gcopy(7, 48 * i, 96, 48, 48, vx * T + inf_screenx, vy * T + inf_screeny);
                projectile_untint();
            }
        }
        const int bx = cell_left(centre_.x) + 24;
        const int by = cell_top(centre_.y) + 24;
        if (bx < windoww && by < projectile_view_bottom())
        {
            // The central burst fades faster as it goes on: alpha is 250 at i = 0, 200 at i = 5
            // and 88 at i = 9.
            cv().gmode(2, 250 - 2 * i * i);
            cv().gcopy_c(7, 96 * i, 0, 96, 96, bx, by);
        }
        cv().redraw();
        // Restoring after presenting readies buffer 0 for the next frame and leaves it without the
        // ball when the loop ends.
        projectile_restore_screen();
        cv().await(wait_ms());
    }
    projectile_closing_sound(closing, centre_);
}

void BoltAnimation::do_play()
{
    snd_at("core.bolt1", from_, false, true);
    load_sheet("anime6.bmp");
    projectile_save_screen();
    const int T = inf_tiles;
    const int color = projectile_element_color(element_);
    const double angle = projectile_angle(from_, to_);
    int x = from_.x;
    int y = from_.y;
    // One slot per route step: 0 and up is the next sheet frame of that segment, -1 a step that
    // draws nothing, -2 the end of the bolt. ax and ay hold the segment's screen centre. The
    // arrays are as long as the loop below, so cnt stays in range.
    int seg[20] = {};
    int ax[20] = {};
    int ay[20] = {};
    // -1 while the bolt is still growing, afterwards a countdown. If the end is found at cnt = 5,
    // tail becomes 4, steps 6, 7 and 8 draw the fading segments, and step 9 reaches 0 and stops.
    int tail = -1;
    for (int cnt = 0; cnt < 20; ++cnt)
    {
        bool draw = false;
        if (tail == -1)
        {
            const int r = route_info(x, y, cnt);
            if (r == 0)
            {
                seg[cnt] = -2;
                tail = 4;
            }
            else if (r == -1)
            {
                seg[cnt] = -1;
            }
            else if (projectile_distance(from_, {x, y}) <= range_)
            {
                ax[cnt] = cell_left(x) + T / 2;
                ay[cnt] = cell_top(y) + 8;
                seg[cnt] = 0;
                draw = true;
            }
            else
            {
                seg[cnt] = -2;
                tail = 4;
            }
        }
        else
        {
            --tail;
            if (tail == 0)
                break;
            draw = true;
        }
        if (!draw)
            continue;
        projectile_restore_screen();
        bool drawn = false;
        for (int k = 0; k <= cnt; ++k)
        {
            if (seg[k] == -1)
                continue;
            // Slots past the end marker are still zero and would otherwise be drawn as fresh
            // segments at (0, 0).
            if (seg[k] == -2)
                break;
            if (seg[k] <= 4 && ax[k] < windoww && ay[k] < projectile_view_bottom())
            {
                cv().gmode(2, 255);
                projectile_tint(color);
                cv().grotate(7, 48 * seg[k], 0, T, T, ax[k], ay[k], angle);
                projectile_untint();
                drawn = true;
            }
            // Ages the segment even when it lies outside the view. Frames 0 to 4 are drawn; after
            // that the segment is gone, which makes the bolt's tail follow its head.
            ++seg[k];
        }
        if (drawn)
        {
            cv().await(static_cast<int>(wait_ms() * 1.75));
            cv().redraw();
        }
    }
    projectile_closing_sound(sound_id_for_element(element_), from_);
}

} // namespace quarn
