#pragma once

// Brings a save folder written under an older save format (the serial in
// its version.s0) up to the running program's serial, one conversion step
// per serial. The conversion works on a copy of the folder ("<folder>" +
// staging suffix) that replaces the folder only after every step and the
// new version.s0 have succeeded; a failure leaves the folder as it was.
//
// Refusals (std::runtime_error): a serial above the program's, "Incompatible
// save data!"; a serial of 14 or below, "Too old save! Please update the
// save in v0.5.0 first."; a damaged file met by a step, a message naming
// the file. The steps themselves are in migration_steps.hpp.

#include "app/filesystem.hpp"

namespace quarn
{

/// Migrates the save folder to the program's serial and stores the
/// program's version record in its version.s0.
void update_save_data(const lib::filesystem::path& save_dir);

/// Runs the step that takes the folder from serial `serial` to serial + 1.
void _update_save_data(const lib::filesystem::path& save_dir, int serial);

} // namespace quarn
