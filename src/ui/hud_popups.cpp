#include <algorithm>
#include <cmath>
#include <numbers>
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
#include "ui/hud.hpp"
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

struct DamagePopup
{
    int frame = -1; // -1: free, else the frames drawn so far
    std::string text;
    int character = -1;
    snail::Color colour{};
};

std::vector<DamagePopup> damage_popups;
int damage_popups_active = 0;
std::vector<std::string> drawn_last;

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

void clear_damage_popups()
{
    for (auto& popup : damage_popups)
        popup = DamagePopup{};
    damage_popups_active = 0;
}

int damage_popups_in_use()
{
    return damage_popups_active;
}

const std::vector<std::string>& damage_popups_drawn()
{
    return drawn_last;
}

void show_damage_popups()
{
    drawn_last.clear();
    if (!g_config.damage_popup || damage_popups_active == 0)
        return;
    auto& c = ui::platform();
    // In pool order. Each popup is lifted by the popups on its cell that
    // are no older than it (itself included), counted as they stand when
    // its turn comes: the oldest rises highest.
    for (auto& popup : damage_popups)
    {
        if (popup.frame == -1)
            continue;
        const auto& chara = cdata[popup.character];
        if (!popup_visible(chara))
        {
            ++popup.frame;
            continue;
        }
        const int b = static_cast<int>(std::count_if(damage_popups.begin(), damage_popups.end(), [&](const auto& other) {
            return other.frame != -1 && other.frame <= popup.frame && cdata[other.character].position == chara.position;
        }));
        const int v = popup_size(popup.frame);
        c.font(v - 2 * en + 2, 0);
        int x = (chara.position.x - scx) * inf_tiles + inf_screenx + inf_tiles / 2 -
            strlen_u(popup.text) * (v + 3) / 4;
        int y = inf_screeny + (chara.position.y - scy) * inf_tiles - b * (v + 5) - 2 * popup.frame;
        if (scrollp > 2)
        {
            if (scx != scxbk)
                x += sxfix;
            if (scy != scybk)
                y += syfix;
        }
        const auto& col = popup.colour;
        drawn_last.push_back(popup.text);
        bmes(popup.text,
             x,
             y,
             col,
             {static_cast<std::uint8_t>(col.r / 3),
              static_cast<std::uint8_t>(col.g / 3),
              static_cast<std::uint8_t>(col.b / 3),
              255});
        if (popup.frame++ >= 20)
            free_entry(popup);
    }
}

} // namespace quarn
