#pragma once

// Brings a save folder written under an older save format (the serial in
// its version.s0) up to the running program's serial, one conversion step
// per serial. The conversion works on a copy of the folder ("<folder>" +
// staging suffix) that replaces the folder only after every step and the
// new version.s0 have succeeded; a failure leaves the folder as it was.
//
// Refusals (std::runtime_error): a serial above the program's, "Incompatible
// save data!"; a serial of 14 or below, "Too old save! Please update the
// save in v0.5.0 first."; a serial whose step this build lacks, a message
// naming the serial.

#include <functional>

#include "app/filesystem.hpp"

namespace quarn
{

/// Migrates the save folder to the program's serial and stores the
/// program's version record in its version.s0.
void update_save_data(const lib::filesystem::path& save_dir);

/// Runs the step that takes the folder from serial `serial` to serial + 1.
void _update_save_data(const lib::filesystem::path& save_dir, int serial);

/// The conversion step of one serial (15 to 20), working in the given
/// folder; empty while the step is not built.
std::function<void(const lib::filesystem::path&)>& migration_step(int serial);

} // namespace quarn
