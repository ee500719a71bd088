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

#include <stdexcept>
#include <string>

#include "app/filesystem.hpp"

namespace quarn
{

/// Migrates the save folder to the program's serial and stores the
/// program's version record in its version.s0. A folder of the program's
/// serial is left as it is: nothing is written.
void update_save_data(const lib::filesystem::path& save_dir);

/// The save serial of the folder's version.s0. A serial above the program's
/// throws "Incompatible save data!"; a damaged record names the file.
int save_serial(const lib::filesystem::path& save_dir);

/// Migrates the folder itself (meant for a copy) from its serial to the
/// program's: every step, then the map stores that every map of the current
/// format has (empty ones where an old map has none), then the program's
/// version record. A failure leaves the folder part-way converted.
void migrate_folder_in_place(const lib::filesystem::path& folder);

/// Moves the folder `from` into the place of `to` as a whole: `to` becomes
/// its backup first (a rename cannot replace a non-empty folder), then the
/// backup goes. A kill part-way is mended by recover_save_folders.
void replace_folder(const lib::filesystem::path& from, const lib::filesystem::path& to);

/// The error `error`, met on `work`, the copy of the save folder `save_dir`
/// being migrated from `serial` or read after its migration, told of the
/// save itself: a file of the copy that does not read is named as the
/// save's file, with the save format that version.s0 gave. A version.s0
/// older than its files (copied over from another save, say) fails this
/// way. An error that names no file of the copy stays as it is.
std::runtime_error old_save_error(
    const lib::filesystem::path& save_dir,
    const lib::filesystem::path& work,
    int serial,
    const std::string& error);

/// Runs the step that takes the folder from serial `serial` to serial + 1.
void _update_save_data(const lib::filesystem::path& save_dir, int serial);

} // namespace quarn
