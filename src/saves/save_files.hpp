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
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/filesystem.hpp"
#include "game/state/quarn_vector.hpp"

namespace quarn
{

class CData;
class Inventory;

/// Save files by name: the files of a folder on disk, or files held in
/// memory under a folder's name (the game state that a load keeps aside
/// until the save has been read: nobody else reads it, and it is dropped
/// after). The global files are read and written through one (fmode 7 and
/// 8 of ctrl_file), so both hold the same files.
class SaveFileSet
{
public:
    /// The files of `folder` on disk.
    static SaveFileSet on_disk(const lib::filesystem::path& folder);
    /// Files in memory, at first none; `folder` names them in messages.
    static SaveFileSet in_memory(const lib::filesystem::path& folder);

    bool held_in_memory() const noexcept
    {
        return _in_memory;
    }
    const lib::filesystem::path& folder() const noexcept
    {
        return _folder;
    }
    lib::filesystem::path path(const std::string& name) const;
    bool exists(const std::string& name) const;
    /// The whole file, as serialization::binary::read_file gives it; an
    /// absent file throws "Could not open file at " + its path.
    std::string read(const std::string& name) const;
    /// Its lines, as read_lines gives them.
    std::vector<std::string> lines(const std::string& name) const;
    /// Replaces the file whole, on disk as serialization::binary::write_bytes
    /// does (with its error for a file that cannot be created).
    void write(const std::string& name, std::string bytes, const std::string& open_error = "Could not open file at ");
    void remove(const std::string& name);

private:
    lib::filesystem::path _folder;
    bool _in_memory = false;
    std::unordered_map<std::string, std::string> _files;
};

/// n int32: entries 0 to n - 1 (a short array grows with zeros).
void load_v1(const lib::filesystem::path& path, quarn_vector1<int>& a, int n);
void save_v1(const lib::filesystem::path& path, quarn_vector1<int>& a, int n);
/// The same from and to the file's bytes; `path` names the file in
/// messages.
void decode_v1(const std::string& data, const lib::filesystem::path& path, quarn_vector1<int>& a, int n);
/// Refuses the bytes as decode_v1 does, changing nothing.
void check_v1(const std::string& data, const lib::filesystem::path& path, int n);
std::string encode_v1(quarn_vector1<int>& a, int n);

/// m rows of n int32; row i holds a(0, i) ... a(n - 1, i).
void load_v2(const lib::filesystem::path& path, quarn_vector2<int>& a, int n, int m);
void save_v2(const lib::filesystem::path& path, quarn_vector2<int>& a, int n, int m);
void decode_v2(const std::string& data, const lib::filesystem::path& path, quarn_vector2<int>& a, int n, int m);
void check_v2(const std::string& data, const lib::filesystem::path& path, int n, int m);
std::string encode_v2(quarn_vector2<int>& a, int n, int m);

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
void decode_charas(std::string_view data, const lib::filesystem::path& path, CData& cdata, int first, int end);
/// The two steps of decode_charas: the check of the whole file, which
/// refuses it as the reading would and changes no slot, and the reading of
/// bytes that passed it into the slots.
void check_charas(std::string_view data, const lib::filesystem::path& path, int first, int end);
void decode_checked_charas(std::string_view data, CData& cdata, int first, int end);
std::string encode_charas(CData& cdata, int first, int end);

/// Per slot of each inventory in order: a presence byte (1 or 0) and, after
/// a 1, the item record.
void save_inventories(const lib::filesystem::path& path, std::span<Inventory> invs);
std::string encode_inventories(std::span<Inventory> invs);

/// Clears each inventory and fills it from the file. With `register_items`
/// every item read is entered in the item id table.
void load_inventories(
    const lib::filesystem::path& path,
    std::span<Inventory> invs,
    bool register_items);
void decode_inventories(
    const std::string& data,
    const lib::filesystem::path& path,
    std::span<Inventory> invs,
    bool register_items);
/// The two steps of decode_inventories: the check of the whole file
/// against the inventories' sizes, which changes nothing, and the reading
/// of bytes that passed it.
void check_inventories(const std::string& data, const lib::filesystem::path& path, std::span<Inventory> invs);
void decode_checked_inventories(const std::string& data, std::span<Inventory> invs, bool register_items);

/// The text arrays "qname" (500 lines), "mdatan" (2), "cdatan1" (570, the
/// name lines of characters 0 to 56), "cdatan2" (1880, those of 57 to 244).
/// Reading asks the working-file table for the file and reads empty lines
/// when it has none; writing records the file with save_fs_add afterwards.
void arrayfile(bool read, const std::string& name, const lib::filesystem::path& path);
/// The text array's file as arrayfile writes it, and the array set from
/// the lines of such a file (missing lines read as empty).
std::string arrayfile_text(const std::string& name);
void arrayfile_set(const std::string& name, std::vector<std::string> lines);

/// Refuses name lines read from the file at `path` that hold a control
/// character (a byte below 32 other than a tab or a carriage return, or
/// 127): no name the game writes has one, and a text that starts with a
/// zero byte cannot be drawn.
void check_text_lines(const std::vector<std::string>& lines, const lib::filesystem::path& path);

/// The temporary inventory from and to a file of the working folder.
void ctrl_file_tmp_inv_read(const lib::filesystem::path& name);
void ctrl_file_tmp_inv_write(const lib::filesystem::path& name);

/// Reads whole text lines (a UTF-8 byte-order mark skipped, line feeds not
/// kept).
std::vector<std::string> read_lines(const lib::filesystem::path& path);

} // namespace quarn
