/*
 * Turns an asset id into one copy between off-screen buffers: the id yields a record, and the
 * record's buffer and rectangle, shifted by an offset, a frame index or a gauge value, become the
 * source. The drawing functions look the id up first, so an unknown one throws before anything is
 * drawn. They paint into whichever buffer is selected, and the asset's own buffer must have been
 * filled before, by asset_load or asset_copy_from. Those two select the asset's buffer and do not
 * put the earlier selection back, so a caller must select its own target again.
 */
#include "ui/draw_asset.hpp"

#include <stdexcept>

#include "database/asset_db.hpp"
#include "media/hsp_routines.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace asset_detail
{
// The asset record of an id as given, from the asset database.
const AssetData* find_asset(const std::string& id);
} // namespace asset_detail

namespace
{

// Pi / 180, so 90 degrees become about 1.5708 radians.
constexpr double radians_per_degree = 0.0174532925;

// Frame counts of 0 or below act as one frame, so that no index is taken
// modulo zero.
int frames(int count)
{
    return count > 0 ? count : 1;
}

} // namespace

const AssetData& get_image_info(const std::string& id)
{
    if (const auto* asset = asset_detail::find_asset(id))
        return *asset;
    // A short id such as "caption" is found here as "core.caption". Because the id as given is
    // tried first, an asset stored under the bare name hides the core one.
    if (const auto* asset = asset_detail::find_asset("core." + id))
        return *asset;
    throw std::runtime_error("Unknown asset ID: " + id);
}

const AssetData& asset_load(const std::string& id)
{
    const auto& a = get_image_info(id);
    // Only this load type creates its buffer. Assets of the other types draw into a buffer that
    // must exist by now, which is why init_assets handles the buffer type in a first pass.
    if (a.load_type == AssetLoadType::buffer)
        buffer(a.window_id, a.width, a.height);
    if (a.file)
    {
        // picload draws into the selected buffer, and for the other load types nothing above has
        // selected it.
        gsel(a.window_id);
        picload(*a.file, a.x, a.y, a.load_type == AssetLoadType::buffer_deferred);
    }
    return a;
}

void draw(const std::string& id, int x, int y)
{
    const auto& a = get_image_info(id);
    gcopy(a.window_id, a.x, a.y, a.width, a.height, x, y);
}

void draw(const std::string& id, int x, int y, int width, int height)
{
    const auto& a = get_image_info(id);
    gcopy(a.window_id, a.x, a.y, a.width, a.height, x, y, width, height);
}

void draw_centered(const std::string& id, int x, int y, int width, int height)
{
    const auto& a = get_image_info(id);
    gcopy_c(a.window_id, a.x, a.y, a.width, a.height, x, y, width, height);
}

void draw_indexed(const std::string& id, int x, int y, int index)
{
    const auto& a = get_image_info(id);
    // The index wraps within the first row: with 4 frames of 48 pixels, index 6 picks frame 2,
    // which starts 96 pixels right of the asset's left edge.
    gcopy(a.window_id, a.x + a.width * (index % frames(a.count_x)), a.y, a.width, a.height, x, y);
}

// Takes the record instead of the id, so a batch can look the asset up once and build many copies
// from it. draw_indexed goes through here too, which keeps single and batched drawing on the same
// frame arithmetic.
snail::hsp::Copy indexed_copy(const AssetData& a, int x, int y, int index_x, int index_y)
{
    return {
        a.window_id,
        a.x + a.width * (index_x % frames(a.count_x)),
        a.y + a.height * (index_y % frames(a.count_y)),
        a.width,
        a.height,
        x,
        y};
}

void draw_indexed(const std::string& id, int x, int y, int index_x, int index_y)
{
    const auto c = indexed_copy(get_image_info(id), x, y, index_x, index_y);
    gcopy(c.source, c.src_x, c.src_y, c.width, c.height, c.dst_x, c.dst_y);
}

// The angle reaches grotate unchanged, unlike in draw_rotated, which converts from degrees first.
// Mixing the two up turns the picture by the wrong amount without any error.
void draw_indexed_rotated(const std::string& id, int x, int y, int index_x, int index_y, double angle)
{
    const auto& a = get_image_info(id);
    grotate(
        a.window_id,
        a.x + a.width * (index_x % frames(a.count_x)),
        a.y + a.height * (index_y % frames(a.count_y)),
        a.width,
        a.height,
        x,
        y,
        angle);
}

// The block is copied as one rectangle, so its frames must lie side by side in the sheet. For 48 x
// 48 frames, index (1, 2) with counts 3 x 1 gives a source offset of (48, 96) and a size of 144 x
// 48.
snail::hsp::Copy indexed_region_copy(const AssetData& a, int x, int y, int index_x, int index_y, int count_x, int count_y)
{
    return {a.window_id, a.x + index_x * a.width, a.y + index_y * a.height, count_x * a.width, count_y * a.height, x, y};
}

void draw_indexed_region(const std::string& id, int x, int y, int index_x, int index_y, int count_x, int count_y)
{
    const auto c = indexed_region_copy(get_image_info(id), x, y, index_x, index_y, count_x, count_y);
    gcopy(c.source, c.src_x, c.src_y, c.width, c.height, c.dst_x, c.dst_y);
}

void draw_region(const std::string& id, int x, int y, int width)
{
    const auto& a = get_image_info(id);
    gcopy(a.window_id, a.x, a.y, width, a.height, x, y);
}

void draw_region(const std::string& id, int x, int y, int width, int height)
{
    const auto& a = get_image_info(id);
    gcopy(a.window_id, a.x, a.y, width, height, x, y);
}

void draw_region(const std::string& id, int x, int y, int offset_x, int offset_y, int width, int height)
{
    const auto& a = get_image_info(id);
    // The offset counts from the asset's corner, not the buffer's. Neither offset nor size is
    // clamped to the record, so a larger region reads whatever lies beside the asset.
    gcopy(a.window_id, a.x + offset_x, a.y + offset_y, width, height, x, y);
}

void draw_region(
    const std::string& id,
    int x,
    int y,
    int offset_x,
    int offset_y,
    int width,
    int height,
    int dst_width,
    int dst_height)
{
    const auto& a = get_image_info(id);
    gcopy(a.window_id, a.x + offset_x, a.y + offset_y, width, height, x, y, dst_width, dst_height);
}

void draw_region_centered(
    const std::string& id,
    int x,
    int y,
    int offset_x,
    int offset_y,
    int width,
    int height,
    int dst_width,
    int dst_height)
{
    const auto& a = get_image_info(id);
    gcopy_c(a.window_id, a.x + offset_x, a.y + offset_y, width, height, x, y, dst_width, dst_height);
}

void draw_region_rotated(
    const std::string& id,
    int x,
    int y,
    int offset_x,
    int offset_y,
    int width,
    int height,
    double angle)
{
    const auto& a = get_image_info(id);
    grotate(a.window_id, a.x + offset_x, a.y + offset_y, width, height, x, y, angle);
}

void draw_bar(const std::string& id, int x, int y, int width, int height, int n)
{
    const auto& a = get_image_info(id);
    // The width is the divisor of the remainder below, and an integer remainder by zero is
    // undefined behaviour.
    if (a.width <= 0)
        return;
    gcopy(a.window_id, a.x + a.width - n, a.y, n % a.width, a.height, x, y, width, height);
}

void draw_bar_vert(const std::string& id, int x, int y, int width, int height, int n)
{
    const auto& a = get_image_info(id);
    // Here the height is the divisor, so it needs the same guard as the width in draw_bar.
    if (a.height <= 0)
        return;
    gcopy(a.window_id, a.x, a.y + a.height - n, a.width, n % a.height, x, y, width, height);
}

void draw_rotated(const std::string& id, int x, int y, double degrees)
{
    const auto& a = get_image_info(id);
    grotate(a.window_id, a.x, a.y, a.width, a.height, x, y, degrees * radians_per_degree);
}

void draw_rotated(const std::string& id, int x, int y, int width, int height, double degrees)
{
    const auto& a = get_image_info(id);
    grotate(a.window_id, a.x, a.y, a.width, a.height, x, y, width, height, degrees * radians_per_degree);
}

void draw_bg(const std::string& id)
{
    const auto& a = get_image_info(id);
    fillbg(a.window_id, a.x, a.y, a.width, a.height);
}

void asset_copy_from(int source, int x, int y, const std::string& id)
{
    const auto& a = get_image_info(id);
    // The asset's buffer must be selected before the copy, since gcopy writes into the selected
    // one. The source is named by number and needs no selection.
    gsel(a.window_id);
    gcopy(source, x, y, a.width, a.height, a.x, a.y);
}

void asset_copy_from(int source, int x, int y, int width, int height, const std::string& id)
{
    const auto& a = get_image_info(id);
    gsel(a.window_id);
    // The size is used as given, so a copy larger than the asset's record writes over its
    // neighbours in the same buffer.
    gcopy(source, x, y, width, height, a.x, a.y);
}

} // namespace quarn
