#pragma once

// How create_pcpic lays a part over the sprite (see draw_part in
// draw_pcpic.cpp): the short way where it gives the same pixels as the
// long way through the sheet's own columns.
namespace quarn::detail
{
// True draws every part the long way, so that tests can compare the two.
extern bool pcpic_long_way_only;
} // namespace quarn::detail
