#pragma once

#include "database/extent.hpp"

namespace quarn
{

/// One entry of the item chip table. A default entry has the empty key.
struct ItemChip
{
    PictureKey key;
    int offset_y = 0;
    int stack_height = 0;
    int shadow = 0;
    int animation = 0;
};

/// One entry of the character chip table.
struct CharaChip
{
    PictureKey key;
    int offset_y = 0;
};

} // namespace quarn
