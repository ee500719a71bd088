#pragma once

// Save file operations: every file of a game's save (apart from the save
// headers and the commit of the working files) is read, written or deleted
// through one of two dispatchers, named by operation value:
//
//     ctrl_file(FileOperation::map_write);
//     ctrl_file(FileOperation2::map_items_write, "inv_" + mid + ".s2");
//
// Map-local files (prefix + mid + ".s2") live in the working folder tmp/
// through the working-file table (save_fs.hpp); the global files are read
// from and written into the save folder directly. Every open, write and
// close is checked: a failure throws std::runtime_error naming the file.
// Each call logs itself under "save.ctrl_file" and brings the play time up
// to date.

#include "app/filesystem.hpp"

namespace quarn
{

enum class FileOperation
{
    map_read = 0,
    map_write = 1,
    custom_map_read = 2,
    save_delete = 4,
    temp_delete = 5,
    map_delete = 6,
    map_delete_layout = 7,
    area_delete = 8,
    gene_write = 9,
    gene_read = 10,
    custom_map_reload = 11,
    map_characters_read = 12,
};

enum class FileOperation2
{
    map_items_read = 0,
    map_items_write = 1,
    global_read = 2,
    global_write = 3,
    deck_write = 4,
    deck_read = 5,
};

class SaveFileSet;

void ctrl_file(FileOperation op);
void ctrl_file(FileOperation2 op, const lib::filesystem::path& path);
/// The global files (global_read, global_write) read from or written into
/// `files`, which may be held in memory; other operations do nothing.
void ctrl_file(FileOperation2 op, SaveFileSet& files);

/// The largest width or height of a stored map; a map file set outside
/// 1 to this is refused.
inline constexpr int max_map_extent = 1000;

/// The file name patterns the operations select files by (ECMAScript,
/// matched against the whole name).
/// temp_delete: a name with a dot.
extern const char* const temp_file_pattern;
/// area_delete: every map-local file of every floor of an area.
std::string area_file_pattern(int area);

/// The global files a load needs; a save without one of them is damaged.
extern const char* const required_global_files[4];

/// The further global files that every save written in the current format
/// holds; a save of the current format without one is damaged too. Saves
/// of older formats (migrated ones) may lack them.
extern const char* const current_format_global_files[16];

/// Whether the global files read are of the current format, so that the
/// files every such save holds are required. Loading sets it from the
/// save's own format; it is true otherwise.
void set_reading_current_format(bool current);
bool reading_current_format();

/// Start-up: takes the lock of tmp/ for the program's life (a second
/// running game throws) and empties tmp/.
void prepare_working_folder();

/// Whether the item references of characters just read wait for the map's
/// items (raised by map_read and map_characters_read, lowered by
/// map_items_read).
bool will_resolve_object_reference();

} // namespace quarn
