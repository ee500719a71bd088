#pragma once

// The kinds of file a save is made of, each with its reader and writer:
// flat int32 arrays taken from the legacy arrays, ranges of character
// records, lists of inventories, and text files of names. None has a header
// or count of its own; the dimensions are fixed by the callers.
//
// Every reader checks its file: an array file must hold exactly its size, a
// record file must hold complete records and nothing after them; a failure
// throws std::runtime_error naming the file ("Could not open file at " +
// path when it cannot be opened). Every writer builds the file in memory
// and replaces the old one only once written completely.

#include <span>
#include <string>
#include <vector>

#include "app/filesystem.hpp"
#include "game/state/quarn_vector.hpp"

namespace quarn
{

class CData;
class Inventory;

/// n int32: entries 0 to n - 1 (a short array grows with zeros).
void load_v1(const lib::filesystem::path& path, quarn_vector1<int>& a, int n);
void save_v1(const lib::filesystem::path& path, quarn_vector1<int>& a, int n);

/// m rows of n int32; row i holds a(0, i) ... a(n - 1, i).
void load_v2(const lib::filesystem::path& path, quarn_vector2<int>& a, int n, int m);
void save_v2(const lib::filesystem::path& path, quarn_vector2<int>& a, int n, int m);

/// As many int32 as the vector holds; the file must hold exactly that many,
/// else the error begins with `damaged` and names the file.
void load_vec(
    const lib::filesystem::path& path,
    std::vector<int>& v,
    const char* damaged = "Damaged save file");

/// The character records of slots first to end - 1, in slot order. The
/// reader reads the whole file before it changes any slot, and sets each
/// slot's index to its number.
void load_charas(const lib::filesystem::path& path, CData& cdata, int first, int end);
void save_charas(const lib::filesystem::path& path, CData& cdata, int first, int end);

/// Per slot of each inventory in order: a presence byte (1 or 0) and, after
/// a 1, the item record.
void save_inventories(const lib::filesystem::path& path, std::span<Inventory> invs);

/// Clears each inventory and fills it from the file. With `register_items`
/// every item read is entered in the item id table.
void load_inventories(
    const lib::filesystem::path& path,
    std::span<Inventory> invs,
    bool register_items);

/// The text arrays "qname" (500 lines), "mdatan" (2), "cdatan1" (570, the
/// name lines of characters 0 to 56), "cdatan2" (1880, those of 57 to 244).
/// Reading asks the working-file table for the file and reads empty lines
/// when it has none; writing records the file with save_fs_add afterwards.
void arrayfile(bool read, const std::string& name, const lib::filesystem::path& path);

/// The temporary inventory from and to a file of the working folder.
void ctrl_file_tmp_inv_read(const lib::filesystem::path& name);
void ctrl_file_tmp_inv_write(const lib::filesystem::path& name);

/// Reads whole text lines (a UTF-8 byte-order mark skipped, line feeds not
/// kept).
std::vector<std::string> read_lines(const lib::filesystem::path& path);

} // namespace quarn
