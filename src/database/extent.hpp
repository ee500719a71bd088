#pragma once

#include "lua_env/data_id.hpp"

namespace quarn
{

/// The name under which a picture is filed in the picture pages: the
/// prototype id, "#" and the record's id, as in "core.item_chip#sword".
using PictureKey = data::InstanceId;

/// Where one picture lies in an off-screen buffer. As a source rectangle of
/// a sheet, `buffer` has no meaning.
struct Extent
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// Width of one animation frame; the whole width when not animated.
    int frame_width = 0;
    int buffer = 0;

    friend bool operator==(const Extent&, const Extent&) = default;
};

} // namespace quarn
