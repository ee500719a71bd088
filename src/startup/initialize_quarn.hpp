#pragma once

// The start-up initialisation of the legacy state: every legacy array at its
// working size with cleared contents, the constant tables, the work buffers,
// the quest-board text, the random seed, and the start-up initialisers of the
// other subsystems in a fixed order.

#include <string>

#include "app/filesystem.hpp"

namespace quarn
{

// Runs once, on the game thread, after the key bindings are loaded and
// before the options are saved. Throws std::runtime_error "failed to init
// sound" or "failed to init music" when the audio cannot start.
void initialize_quarn();

// The quest-board text: every line of the file followed by "\n", bytes as
// they are ("\r" kept). A missing or unreadable file gives the empty text.
std::string read_board_text(const lib::filesystem::path& path);

} // namespace quarn
