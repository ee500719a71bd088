#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "config/wizard.hpp"
#include "database/asset_db.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/draw/draw.hpp"
#include "ui/draw_asset.hpp"
#include "game/map/cell_data.hpp"
#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"
#include "game/screen/map_view.hpp"
#include "ui/screen_layout.hpp"

namespace quarn
{

namespace
{

// Where the minimap picture lies in the interface sheet (buffer 3).
constexpr int scratch_buffer = 3;
constexpr int scratch_x = 688;
constexpr int scratch_y = 528;
constexpr int minimap_w = 120;
constexpr int minimap_h = 84;

// The size of one cell's dot, two pixels more than its share so that dots
// overlap; the last drawn position of the player's mark (-1: none yet).
int raderw = 0;
int raderh = 0;
int raderx = -1;
int radery = -1;

int dot_x(int x)
{
    return x * minimap_w / std::max(cell_data.width(), 1);
}

int dot_y(int y)
{
    return y * minimap_h / std::max(cell_data.height(), 1);
}

// One cell's dot, copied from the minimap picture (`scratch`, the asset
// "minimap_scratch") as draw_region does.
void copy_minimap_dot(const AssetData& scratch, int x, int y)
{
    const int mx = dot_x(x);
    const int my = dot_y(y);
    gcopy(scratch.window_id, scratch.x + mx, scratch.y + my, raderw, raderh, inf_radarx + mx, inf_radary + my);
}

} // namespace



void ui_initialize_minimap()
{
    const int w = cell_data.width();
    const int h = cell_data.height();
    raderx = -1;
    radery = -1;
    if (w <= 0 || h <= 0)
    {
        return;
    }
    raderw = minimap_w / w + 2;
    raderh = minimap_h / h + 2;
    gsel(scratch_buffer);
    // A map has few chips: each one's picture is looked up once. The dots
    // and their shades are drawn as one batch, in the order of the cells.
    std::unordered_map<const MapChip*, std::optional<Extent>> pictures;
    std::vector<snail::hsp::Step> steps;
    steps.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 1);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const int mx = dot_x(x);
            const int my = dot_y(y);
            const auto& chip = chip_data.for_cell(x, y);
            auto picture = pictures.find(&chip);
            if (picture == pictures.end())
                picture = pictures.emplace(&chip, draw_get_rect(chip.key)).first;
            // Each dot samples its chip's picture at an offset that moves
            // with the cell, so an area of one chip shows its texture.
            if (const auto& rect = picture->second)
            {
                steps.push_back({{rect->buffer, rect->x + x % 16, rect->y + y % 12, raderw, raderh, scratch_x + mx,
                                  scratch_y + my}});
            }
            if (chip.effect & 4)
            {
                steps.push_back({{0, 0, 0, raderw, raderh, scratch_x + mx, scratch_y + my}, true, {0, 0, 0, 100}});
            }
        }
    }
    // The faint white over the whole picture is the batch's last box: mixed
    // in with the dots, not by a blended fill of its own afterwards.
    steps.push_back({{0, 0, 0, w * raderw, h * raderh, scratch_x, scratch_y}, true, {255, 255, 255, 10}});
    snail::hsp::gdraw_all(steps);
    gsel(0);
}

void draw_minimap_dot(int x, int y)
{
    copy_minimap_dot(get_image_info("minimap_scratch"), x, y);
}

void update_minimap()
{
    // Looked up at the first dot, for every dot of the map; the dots are
    // drawn as one batch, in the order of the cells.
    const AssetData* scratch = nullptr;
    std::vector<snail::hsp::Copy> dots;
    for (int y = 0; y < cell_data.height(); ++y)
    {
        for (int x = 0; x < cell_data.width(); ++x)
        {
            const auto& cell = cell_data.at(x, y);
            if (cell.remembered_chip == cell.chip)
            {
                if (!scratch)
                    scratch = &get_image_info("minimap_scratch");
                const int mx = dot_x(x);
                const int my = dot_y(y);
                dots.push_back({scratch->window_id, scratch->x + mx, scratch->y + my, raderw, raderh, inf_radarx + mx,
                                inf_radary + my});
            }
        }
    }
    snail::hsp::gcopy_all(dots);
}

void draw_minimap_position()
{
    if (cell_data.width() <= 0 || cell_data.height() <= 0)
    {
        return;
    }
    if (raderx != -1)
    {
        draw_region("minimap_scratch", inf_radarx + raderx, inf_radary + radery, raderx, radery, 6, 6);
    }
    const auto mark_at = [](int x, int y) {
        return std::pair{
            std::min(112, std::max(2, dot_x(x))), std::min(76, std::max(2, dot_y(y)))};
    };
    const auto& player = cdata.player();
    std::tie(raderx, radery) = mark_at(player.position.x, player.position.y);
    draw("minimap_position", inf_radarx + raderx, inf_radary + radery);

    if (debug_is_wizard())
    {
        for (int y = 0; y < cell_data.height(); ++y)
        {
            for (int x = 0; x < cell_data.width(); ++x)
            {
                const int feat = cell_data.at(x, y).feat_word / 1000 % 100;
                if (feat == 10 || feat == 11)
                {
                    const auto [mx, my] = mark_at(x, y);
                    draw("minimap_position", inf_radarx + mx, inf_radary + my);
                }
            }
        }
    }
}

} // namespace quarn
