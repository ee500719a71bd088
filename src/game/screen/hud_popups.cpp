#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/fov.hpp"
#include "game/state/variables.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"
#include "game/screen/hud.hpp"
#include "game/screen/hud_internal.hpp"
#include "ui/screen_layout.hpp"

// The damage numbers that rise over characters: a pool of entries sized by
// the option "core.vantor.max_damage_popup", each drawn for 21 frames from
// the frame it was added, rising two pixels a frame and springing to a
// large size on its first frames.

namespace quarn
{

namespace
{

constexpr int pet_arena_area_id = 40;
// The height of an emotion icon over a character's head.
constexpr int emotion_icon_room = 16;
// The clock's dial, date and weather lines, from the clock's top: the
// weather line reaches past x = 220 ("Morning Etherwind").
constexpr int clock_room_width = 260;
constexpr int clock_room_height = 50;

struct DamagePopup
{
    int frame = -1; // -1: free, else the frames drawn so far
    std::string text;
    int character = -1;
    snail::Color colour{};
};

std::vector<DamagePopup> damage_popups;
int damage_popups_active = 0;

// The numbers as the last frame drew them, for drawing them again over
// an animation's frames.
struct Shown
{
    std::string text;
    snail::Color colour;
    int size;
    int x, y, w, h;
};
std::vector<Shown> shown_last;

void draw_number(const std::string& text, const snail::Color& col, int size, int x, int y)
{
    ui::platform().font(size - 2 * en + 2, 0);
    bmes(text,
         x,
         y,
         col,
         {static_cast<std::uint8_t>(col.r / 3),
          static_cast<std::uint8_t>(col.g / 3),
          static_cast<std::uint8_t>(col.b / 3),
          255});
}

void resize_to_option()
{
    damage_popups.resize(static_cast<std::size_t>(std::max(g_config.max_damage_popup, 0)));
    // Entries dropped by a smaller pool no longer count.
    damage_popups_active = static_cast<int>(
        std::count_if(damage_popups.begin(), damage_popups.end(), [](const auto& p) { return p.frame != -1; }));
}

void free_entry(DamagePopup& popup)
{
    popup = DamagePopup{};
    --damage_popups_active;
}

// The font size of a popup on its frame: a short spring from large to the
// resting size 12.
int popup_size(int frame)
{
    const double t = frame / 10.0;
    double s = 0;
    if (t != 0 && t <= 0.3)
        s = std::pow(2.0, -10 * t) * std::sin((t - 0.075) * 2 * std::numbers::pi / 0.3) + 1;
    return static_cast<int>(std::floor(20 * s + 12));
}

bool popup_visible(const Character& chara)
{
    if (area_data[game_data.current_map].id == pet_arena_area_id)
        return true;
    if (!is_in_fov(chara.position))
        return false;
    const auto& pc = cdata.player();
    const int dx = chara.position.x - pc.position.x;
    const int dy = chara.position.y - pc.position.y;
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) <= pc.vision_distance / 2;
}

} // namespace

void initialize_damage_popups()
{
    damage_popups.clear();
    damage_popups_active = 0;
    resize_to_option();
}

void add_damage_popup(const std::string& text, int character, const snail::Color& color)
{
    if (character < 0 || character >= CData::max_chara)
        return;
    resize_to_option();
    if (damage_popups.empty())
        return;
    DamagePopup* target = nullptr;
    if (damage_popups_active >= static_cast<int>(damage_popups.size()))
    {
        target = &damage_popups.front();
        for (auto& popup : damage_popups)
            if (popup.frame > target->frame)
                target = &popup;
    }
    else
    {
        for (auto& popup : damage_popups)
            if (popup.frame == -1)
            {
                target = &popup;
                break;
            }
        ++damage_popups_active;
    }
    *target = DamagePopup{0, text, character, color};
}

void draw_damage_popups_over(int x, int y, int w, int h)
{
    for (const auto& n : shown_last)
        if (n.x < x + w && x < n.x + n.w && n.y < y + h && y < n.y + n.h)
            draw_number(n.text, n.colour, n.size, n.x, n.y);
}

void clear_damage_popups()
{
    shown_last.clear();
    for (auto& popup : damage_popups)
        popup = DamagePopup{};
    damage_popups_active = 0;
}

int damage_popups_in_use()
{
    return damage_popups_active;
}

void show_damage_popups()
{
    shown_last.clear();
    if (!g_config.damage_popup || damage_popups_active == 0)
        return;
    auto& c = ui::platform();
    // The room each popup takes above the ones newer than it on its cell:
    // its font's step (the size plus five) or, when its letters stand
    // taller, their height. Stacking by the room of the popups themselves,
    // not by the size of the one drawn, keeps a popup that springs large on
    // its first frames from running into the older ones above it; popups
    // added on the same frame (a "miss" and a "0") stack in pool order
    // rather than on one another.
    std::vector<int> sizes(damage_popups.size());
    std::vector<int> rooms(damage_popups.size());
    for (std::size_t i = 0; i < damage_popups.size(); ++i)
    {
        const auto& popup = damage_popups[i];
        if (popup.frame == -1)
            continue;
        sizes[i] = popup_size(popup.frame);
        c.font(sizes[i] - 2 * en + 2, 0);
        rooms[i] = std::max(sizes[i] + 5, c.text_size(popup.text).second + 1);
    }
    const auto newer_or_same = [](const DamagePopup& other, std::size_t j, const DamagePopup& popup, std::size_t i) {
        return other.frame < popup.frame || (other.frame == popup.frame && j >= i);
    };
    struct Placed
    {
        std::size_t index;
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < damage_popups.size(); ++i)
    {
        auto& popup = damage_popups[i];
        if (popup.frame == -1)
            continue;
        const auto& chara = cdata[popup.character];
        if (!popup_visible(chara))
        {
            ++popup.frame;
            continue;
        }
        int lift = 0;
        for (std::size_t j = 0; j < damage_popups.size(); ++j)
        {
            const auto& other = damage_popups[j];
            if (other.frame != -1 && newer_or_same(other, j, popup, i) &&
                cdata[other.character].position == chara.position)
                lift += rooms[j];
        }
        // A character showing an emotion icon has it right above its
        // head, where the newest number would stand: the stack starts
        // above the icon.
        if (chara.emotion_icon != 0)
            lift += emotion_icon_room;
        const int v = sizes[i];
        c.font(v - 2 * en + 2, 0);
        int x = (chara.position.x - scx) * inf_tiles + inf_screenx + inf_tiles / 2 -
            strlen_u(popup.text) * (v + 3) / 4;
        int y = inf_screeny + (chara.position.y - scy) * inf_tiles - lift - 2 * popup.frame;
        if (scrollp > 2)
        {
            if (scx != scxbk)
                x += sxfix;
            if (scy != scybk)
                y += syfix;
        }
        const auto [w, h] = c.text_size(popup.text);
        placed.push_back({i, x, y, w, h});
    }
    // A stack stays inside the window. Over a character on the top rows a
    // stack rises past the window's top, where its popups would be cut:
    // the stack of that cell comes down until its oldest popup starts at
    // the top, but its newest popup no lower than the foot of the second
    // cell below the character's (three numbers springing large at once
    // take that room). Only the oldest of a stack taller than that stay
    // above the top. Across the window, a popup keeps clear of the
    // sides.
    for (auto& p : placed)
        p.x = std::clamp(p.x, 0, std::max(windoww - p.w, 0));
    std::vector<int> down(placed.size(), 0);
    for (std::size_t k = 0; k < placed.size(); ++k)
    {
        const auto& at = cdata[damage_popups[placed[k].index].character].position;
        int oldest = placed[k].y;
        int newest = placed[k].y;
        int newest_h = placed[k].h;
        for (const auto& q : placed)
            if (cdata[damage_popups[q.index].character].position == at)
            {
                oldest = std::min(oldest, q.y);
                if (q.y > newest)
                {
                    newest = q.y;
                    newest_h = q.h;
                }
            }
        const int lowest_foot = inf_screeny + (at.y - scy + 3) * inf_tiles;
        down[k] = std::max(std::min(-oldest, lowest_foot - newest_h - newest), std::max(-newest, 0));
        down[k] = std::max(down[k], 0);
    }
    for (std::size_t k = 0; k < placed.size(); ++k)
        placed[k].y += down[k];
    // Popups of neighbouring cells keep apart too: a long text springing
    // large reaches over the next cells. From the lowest up, a popup that
    // would cover one already placed moves to the nearest free place
    // above it or, where the window's top leaves no room above, below.
    std::vector<Placed*> lowest_first;
    for (auto& p : placed)
        if (p.y >= 0)
            lowest_first.push_back(&p);
    std::stable_sort(lowest_first.begin(), lowest_first.end(), [](const Placed* a, const Placed* b) {
        return a->y > b->y;
    });
    const auto meets = [](const Placed& p, int y, const Placed& q) {
        return p.x < q.x + q.w && q.x < p.x + p.w && y < q.y + q.h && q.y < y + p.h;
    };
    // The clock with its date and weather lines stands over the view's top
    // left cells, the status labels over its bottom left ones: a popup
    // there keeps clear of them as of another popup.
    std::vector<Placed> hud_parts{{damage_popups.size(), 0, inf_clocky, clock_room_width, clock_room_height}};
    if (const auto labels = status_labels_area(cdata.player()))
        hud_parts.push_back({damage_popups.size(), labels->x, labels->y, labels->width, labels->height});
    // Over the view's bottom the HUD's row of bars and counters stands, its
    // figures from 8 pixels over the bars: a popup moved down out of a
    // crowd's stack goes no lower than that row's top.
    const int lowest_bottom = inf_hpy - 8;
    for (std::size_t k = 0; k < lowest_first.size(); ++k)
    {
        auto& p = *lowest_first[k];
        const auto free_at = [&](int y) {
            if (y < 0 || y + p.h > lowest_bottom)
                return false;
            for (const auto& part : hud_parts)
                if (meets(p, y, part))
                    return false;
            for (std::size_t m = 0; m < k; ++m)
                if (meets(p, y, *lowest_first[m]))
                    return false;
            return true;
        };
        if (free_at(p.y))
            continue;
        std::optional<int> above;
        std::optional<int> below;
        for (std::size_t m = 0; m < k + hud_parts.size(); ++m)
        {
            const auto& q = m < k ? *lowest_first[m] : hud_parts[m - k];
            for (const int y : {q.y - p.h - 1, q.y + q.h + 1})
            {
                if (!free_at(y))
                    continue;
                if (y <= p.y && (!above || y > *above))
                    above = y;
                if (y > p.y && (!below || y < *below))
                    below = y;
            }
        }
        // With no free place at all the popup goes above the window's top
        // and is left out below.
        p.y = above ? *above : below ? *below : -p.h - 1;
    }
    for (const auto& p : placed)
    {
        auto& popup = damage_popups[p.index];
        // The oldest of a tall stack (many blows in a crowd) that find no
        // room under the window's top are not drawn, as they would be cut
        // or run into one another at the edge; they age as if drawn.
        if (p.y < 0)
        {
            if (popup.frame++ >= 20)
                free_entry(popup);
            continue;
        }
        draw_number(popup.text, popup.colour, sizes[p.index], p.x, p.y);
        shown_last.push_back({popup.text, popup.colour, sizes[p.index], p.x, p.y, p.w, p.h});
        if (popup.frame++ >= 20)
            free_entry(popup);
    }
}

} // namespace quarn
