#pragma once

#include <optional>

#include <boost/filesystem/path.hpp>

#include "lua_env/data_id.hpp"
#include "database/extent.hpp"

namespace quarn
{

/// One map tile: the record of "core.map_chip", and the entry of the
/// per-atlas chip tables that the map code reads. Made without a
/// definition, every field is empty or 0.
struct MapChip
{
    data::InstanceId id;
    /// The chip's number within its atlas; -1 when the definition gives
    /// none.
    int legacy_id = 0;
    int atlas = 0;
    PictureKey key;
    /// Several tiles wide for animated chips (`frame_width` one tile), one
    /// tile plus `offset_bottom` high.
    Extent rect;
    std::optional<boost::filesystem::path> filepath;
    bool is_feat = false;
    /// 1 dry ground, 2 field soil, 3 water, 4 snow.
    int kind = 0;
    int kind2 = 0;
    /// 2 a wall's top (its front face is the chip one row below).
    int wall_kind = 0;
    /// Animation frames side by side; stored as given.
    int anime_frame = 0;
    int offset_top = 0;
    int offset_bottom = 0;
    /// Bit set: 1 blocks sight, 4 blocks movement.
    int effect = 0;
};

} // namespace quarn
