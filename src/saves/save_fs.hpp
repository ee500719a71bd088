#pragma once

// The working copies of a running game's save files.
//
// While a game is played its map files, item files, shop and deck files and
// gene files are read and written in the working folder tmp/ under the
// same name they have in the save folder. The table below records, per
// file name, what happened to it since the last save: the first read
// copies the file in from the save folder, a write marks it added, a
// deletion marks it removed, and saving commits the table into a save
// folder. Quitting without saving leaves the save folder untouched.
//
// "Copying" a file here makes a hard link where the file system has them:
// the working copy and the saved file are then one file. That holds only
// because nothing writes into a save or working file; every writer puts a
// new file in its place (write_bytes), which leaves the other name with
// the old contents.
//
// Names are bare file names ("cdata_7_101.s2"), never paths.

#include "app/filesystem.hpp"

namespace quarn
{

enum class FileStatus
{
    unseen = 0, // nothing known; tmp/ may hold a stale copy
    copied = 1, // copied from the save folder into tmp/
    added = 2, // tmp/ holds a version written since the last save
    removed = 3, // deleted since the last save
};

/// Whether the file is available in tmp/, copying it in from the save
/// folder of `playerid` on first access (logged "Copy <name>"). A failed
/// copy throws the file system's error.
bool save_fs_exists(const lib::filesystem::path& name);

/// Marks the working copy as written ("Add <name>").
void save_fs_add(const lib::filesystem::path& name);

/// Marks the file as deleted ("Remove <name>"); the working copy is the
/// caller's business.
void save_fs_remove(const lib::filesystem::path& name);

/// Commits the table into `save_dir`: removed files are deleted there,
/// added files are copied (linked) there from tmp/ (a new file replaces the
/// old one rather than writing into it). The table is left as it is.
void save_fs_save(const lib::filesystem::path& save_dir);

/// Forgets every entry.
void save_fs_clear();

/// The status recorded for a name (unseen when none is).
FileStatus save_fs_status(const lib::filesystem::path& name);

} // namespace quarn
