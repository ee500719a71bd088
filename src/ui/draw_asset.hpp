#pragma once

#include <string>

#include "media/hsp_copy.hpp"

// Interface pictures drawn by asset id: named rectangles of off-screen
// buffers that mods define. An id is looked up as given, then with "core."
// in front; an unknown id raises std::runtime_error. Every copy uses the
// caller's copy mode.

namespace quarn
{

struct AssetData;

/// The record of an asset id; the reference stays valid for the run.
const AssetData& get_image_info(const std::string& id);

/// Makes the asset's buffer (load type "buffer") and draws its file (if
/// any) at the asset's place. The asset's buffer stays selected.
const AssetData& asset_load(const std::string& id);

/// Loads every asset of load type "buffer", then every one of load type
/// "startup" that has a file.
void init_assets();

void draw(const std::string& id, int x, int y);
void draw(const std::string& id, int x, int y, int width, int height);
void draw_centered(const std::string& id, int x, int y, int width, int height);
/// Frame i % count_x of the first row.
void draw_indexed(const std::string& id, int x, int y, int index);
void draw_indexed(const std::string& id, int x, int y, int index_x, int index_y);
/// The copy that draw_indexed(id, x, y, index_x, index_y) makes, for a
/// batch drawn at once (snail::hsp::gcopy_all), from the asset's record.
snail::hsp::Copy indexed_copy(const AssetData& asset, int x, int y, int index_x, int index_y);
/// The copy that draw_indexed_region makes, for a batch.
snail::hsp::Copy indexed_region_copy(const AssetData& asset, int x, int y, int index_x, int index_y, int count_x, int count_y);
/// Angle in radians.
void draw_indexed_rotated(const std::string& id, int x, int y, int index_x, int index_y, double angle);
/// cx x cy frames from frame (ix, iy), without wrapping.
void draw_indexed_region(const std::string& id, int x, int y, int index_x, int index_y, int count_x, int count_y);
void draw_region(const std::string& id, int x, int y, int width);
void draw_region(const std::string& id, int x, int y, int width, int height);
void draw_region(const std::string& id, int x, int y, int offset_x, int offset_y, int width, int height);
void draw_region(
    const std::string& id,
    int x,
    int y,
    int offset_x,
    int offset_y,
    int width,
    int height,
    int dst_width,
    int dst_height);
void draw_region_centered(
    const std::string& id,
    int x,
    int y,
    int offset_x,
    int offset_y,
    int width,
    int height,
    int dst_width,
    int dst_height);
/// Angle in radians.
void draw_region_rotated(
    const std::string& id,
    int x,
    int y,
    int offset_x,
    int offset_y,
    int width,
    int height,
    double angle);
/// A gauge: the rightmost n pixels stretched to w x h.
void draw_bar(const std::string& id, int x, int y, int width, int height, int n);
/// A gauge: the lowest n pixels stretched to w x h.
void draw_bar_vert(const std::string& id, int x, int y, int width, int height, int n);
/// Angle in degrees.
void draw_rotated(const std::string& id, int x, int y, double degrees);
void draw_rotated(const std::string& id, int x, int y, int width, int height, double degrees);
/// Tiles the asset over the window.
void draw_bg(const std::string& id);

/// Copies (x, y) of buffer `source`, at the asset's size or w x h, to the
/// asset's place.
void asset_copy_from(int source, int x, int y, const std::string& id);
void asset_copy_from(int source, int x, int y, int width, int height, const std::string& id);

} // namespace quarn
