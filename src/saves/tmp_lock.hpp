#pragma once

// One running game owns the working folder tmp/: the game holds a lock on
// the file tmp/lock for its whole life, so that a second instance started
// from the same program folder refuses to start instead of emptying or
// overwriting the first one's working files. The file's name has no dot,
// so the clean-up of tmp/ never removes it.

#include "app/filesystem.hpp"

namespace quarn
{

/// The lock file's name inside the folder.
inline constexpr const char* working_folder_lock_name = "lock";

/// Locks dir/lock and returns its descriptor, which holds the lock until
/// it is closed. Throws std::runtime_error with a clear message when
/// another process (or another descriptor) holds it.
int acquire_folder_lock(const lib::filesystem::path& dir);

/// Takes the lock of tmp/ for the rest of the program's life; a second
/// call does nothing.
void lock_working_folder();

} // namespace quarn
