#pragma once

// Saving and loading a game as a whole. A save is the folder
// save/<playerid>/ of the profile; during play the map files live in the
// working folder tmp/ (save_fs.hpp) and reach the save folder only when
// the game is saved.
//
// A save is staged and moved into place whole: the new save is built in
// the folder "<playerid>.~staging" beside the save (a copy of the old save,
// then the working files committed and the global files written), the old
// save is renamed to "<playerid>.~backup", the staging folder to the save,
// and the backup is removed. A rename cannot replace a non-empty folder,
// hence the backup. Recovery (recover_save_folders, run at start-up and
// before every load): a save folder that is missing while its backup
// exists gets the backup back; then any staging folder and, beside a
// present save, any backup are removed. Killing the program at any moment
// of a save thus leaves the previous save (or the new one, once its rename
// happened) loadable. Folder names ending in these suffixes are no saves:
// the save list and the search for a free name skip them.

#include <string>

#include "app/filesystem.hpp"

namespace quarn
{

inline constexpr const char* staging_suffix = ".~staging";
inline constexpr const char* backup_suffix = ".~backup";

/// Whether a folder name in the save directory is a staging or backup
/// folder rather than a save.
bool is_save_work_folder(const std::string& folder_name);

/// Brings every save folder of the save directory into a loadable state
/// after an interrupted save (see above).
void recover_save_folders();

/// Writes the current map's local files and its items into tmp/ (before
/// the player leaves it).
void save_map_local_data();

/// Requests an autosave, which save_autosave_if_needed performs.
void save_set_autosave();
/// Whether an autosave is requested.
bool save_autosave_requested();

/// Performs a requested autosave (outside wizard mode, outside maps 35 and
/// 40, with the option on); the request is consumed either way.
void save_autosave_if_needed();

/// Saves the game into save/<playerid>/. Returns false (and writes
/// nothing) in the user map 35, where saving is refused. A failure throws
/// and leaves the previous save as it was.
bool save_game(bool no_message = false, bool no_sound = false);

/// Loads the game of playerid: empties tmp/, checks and migrates the save
/// folder (on a copy), reads the global files. Throws on failure.
void load_save_data();

/// The player's quick save: saves without message or sound. Returns whether
/// the game was saved; the caller then says so ("core.action.quicksave").
bool quicksave();

/// The player's quick load: clears the message window and loads the game
/// of playerid; the caller enters its map. A failed load throws and leaves
/// the game as it was.
void quickload();

/// Deletes the saved map of `map_id` (a shelter taken down) from the save.
void delete_map_files(const std::string& map_id);

/// The new game's inheritance from a previous character's gene files.
void save_gene();
void load_gene_files();
void get_inheritance();

} // namespace quarn
