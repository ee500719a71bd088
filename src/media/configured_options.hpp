#pragma once

#include <string>

// The option values that the drawing and input routines read, from the
// configuration's mirror (app/config_mirror.hpp); until the options are
// loaded they give the mirror's start values.
namespace quarn::configured_options
{
// The font file inside the program's font folder ("core.font.file").
std::string font_file();

// Enter's repeat step in line-mode text-input boxes ("core.input.key_wait").
int key_wait();

// Whether `redraw` draws the frame-rate overlay ("core.vantor.show_fps").
bool show_fps();
} // namespace quarn::configured_options
