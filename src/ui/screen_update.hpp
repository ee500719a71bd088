#pragma once

// The screen update: composes the map view and the HUD into buffer 0 and
// presents it. Every caller that changed the world calls `update_screen`;
// one that draws on top of the frame itself sets `screenupdate` to -1 just
// before, and the frame is composed without being presented.

namespace quarn
{

void update_screen();

} // namespace quarn
