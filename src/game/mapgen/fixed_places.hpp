#pragma once

namespace quarn
{

/// Builds the current map of a fixed place outside the towns (the field 2,
/// the main dungeon 3, the world map 4, the arena 6, the home 7, the open
/// yard 9, the graveyard 10); false for an instance without a builder here.
bool build_fixed_place(int instance);

} // namespace quarn
