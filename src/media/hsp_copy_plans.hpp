#pragma once

// How the drawing API draws a blended copy with an alpha below 255 from a
// small picture (see copy_by_plan in hsp.cpp): by a plan of fills and
// copies made from the picture's pixels, only in software drawing.
namespace quarn::snail::hsp::detail
{
// True draws such copies by their plans on any renderer: the same pixels,
// so that tests on a graphics card check the plans too.
extern bool plan_copies_on_any_renderer;
} // namespace quarn::snail::hsp::detail
