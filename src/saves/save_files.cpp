#include "saves/save_files.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"
#include "game/chara/character.hpp"
#include "game/core/eobject_id_table.hpp"
#include "game/item/inventory.hpp"
#include "game/state/variables.hpp"
#include "saves/chara_record.hpp"
#include "saves/records.hpp"
#include "saves/save_checks.hpp"
#include "saves/save_fs.hpp"

namespace quarn
{

using serialization::binary::ArchiveError;
using serialization::binary::CheckingIArchive;
using serialization::binary::IArchive;
using serialization::binary::OArchive;
using serialization::binary::read_file;
using serialization::binary::read_file_into;
using serialization::binary::write_bytes;
using serialization::binary::write_file;

namespace
{

std::string u8(const lib::filesystem::path& p)
{
    return lib::filesystem::to_u8string(p);
}

// Refuses the file's bytes unless they are exactly `expected` long.
void check_size(
    const std::string& data,
    const lib::filesystem::path& path,
    std::size_t expected,
    const char* damaged = "Damaged save file")
{
    if (data.size() != expected)
    {
        throw std::runtime_error{
            std::string{damaged} + " " + u8(path) + ": " +
            std::to_string(data.size()) + " bytes instead of " +
            std::to_string(expected)};
    }
}

// The file's bytes, which must be exactly `expected` long.
std::string read_exact(
    const lib::filesystem::path& path,
    std::size_t expected,
    const char* damaged = "Damaged save file")
{
    auto data = read_file(path);
    check_size(data, path, expected, damaged);
    return data;
}

int int_at(const std::string& data, std::size_t i)
{
    std::int32_t v;
    std::memcpy(&v, data.data() + i * 4, 4);
    return v;
}

// The first `n` elements of an array, or of its row `j`, which are made to
// exist as reading them one by one makes them: they lie one after another,
// as the file holds them (fixed-width little-endian int32 fields).
static_assert(sizeof(int) == 4);
int* first_elements(quarn_vector1<int>& a, int n)
{
    return &a(static_cast<std::size_t>(n) - 1) - (n - 1);
}

int* first_elements(quarn_vector2<int>& a, int n, int j)
{
    return a.row(static_cast<std::size_t>(j), static_cast<std::size_t>(n)).data();
}

// The lines of a text as a line reader gives them: a byte-order mark at
// the start is skipped, lines end at '\n' (a '\r' before it stays), and a
// last line without its end is a line too.
std::vector<std::string> split_lines(std::string_view text)
{
    const std::string_view bom{"\xEF\xBB\xBF"};
    if (text.starts_with(bom))
        text.remove_prefix(bom.size());
    std::vector<std::string> lines;
    while (!text.empty())
    {
        const auto end = text.find('\n');
        if (end == std::string_view::npos)
        {
            lines.emplace_back(text);
            break;
        }
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace



SaveFileSet SaveFileSet::on_disk(const lib::filesystem::path& folder)
{
    SaveFileSet files;
    files._folder = folder;
    return files;
}

SaveFileSet SaveFileSet::in_memory(const lib::filesystem::path& folder)
{
    SaveFileSet files;
    files._folder = folder;
    files._in_memory = true;
    return files;
}

lib::filesystem::path SaveFileSet::path(const std::string& name) const
{
    return _folder / name;
}

bool SaveFileSet::exists(const std::string& name) const
{
    if (_in_memory)
        return _files.contains(name);
    return boost::filesystem::exists(path(name));
}

std::string SaveFileSet::read(const std::string& name) const
{
    if (!_in_memory)
        return read_file(path(name));
    const auto it = _files.find(name);
    if (it == _files.end())
        throw std::runtime_error{"Could not open file at " + u8(path(name))};
    return it->second;
}

std::vector<std::string> SaveFileSet::lines(const std::string& name) const
{
    if (!_in_memory)
        return read_lines(path(name));
    const auto it = _files.find(name);
    if (it == _files.end())
        return {};
    return split_lines(it->second);
}

void SaveFileSet::write(const std::string& name, std::string bytes, const std::string& open_error)
{
    if (!_in_memory)
    {
        write_bytes(path(name), bytes, open_error);
        return;
    }
    _files.insert_or_assign(name, std::move(bytes));
}

void SaveFileSet::remove(const std::string& name)
{
    if (_in_memory)
        _files.erase(name);
    else
        boost::filesystem::remove(path(name));
}



void check_v1(const std::string& data, const lib::filesystem::path& path, int n)
{
    check_size(data, path, static_cast<std::size_t>(n) * 4);
}

void decode_v1(const std::string& data, const lib::filesystem::path& path, quarn_vector1<int>& a, int n)
{
    check_v1(data, path, n);
    if (n > 0)
        std::memcpy(first_elements(a, n), data.data(), static_cast<std::size_t>(n) * 4);
}

void load_v1(const lib::filesystem::path& path, quarn_vector1<int>& a, int n)
{
    decode_v1(read_file(path), path, a, n);
}



std::string encode_v1(quarn_vector1<int>& a, int n)
{
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n) * 4, '\0');
    std::memcpy(out.data(), first_elements(a, n), out.size());
    return out;
}

void save_v1(const lib::filesystem::path& path, quarn_vector1<int>& a, int n)
{
    write_bytes(path, encode_v1(a, n));
}



void check_v2(const std::string& data, const lib::filesystem::path& path, int n, int m)
{
    check_size(data, path, static_cast<std::size_t>(n) * m * 4);
}

void decode_v2(const std::string& data, const lib::filesystem::path& path, quarn_vector2<int>& a, int n, int m)
{
    check_v2(data, path, n, m);
    if (n <= 0 || m <= 0)
        return;
    // Rows 0 to m - 1 are made to exist at once, as writing each in turn
    // makes them. Every row is a block of its own: the rows a few ahead
    // are fetched while this one is copied, or each short row would wait
    // for its own miss in the cache.
    a.row(static_cast<std::size_t>(m) - 1, 0);
    auto& rows = a.rows();
    const auto width = static_cast<std::size_t>(n);
    const auto row_bytes = width * 4;
    const auto count = static_cast<std::size_t>(m);
    constexpr std::size_t rows_ahead = 16;
    constexpr std::size_t elements_ahead = 8;
    const char* from = data.data();
    for (std::size_t j = 0; j < count; ++j, from += row_bytes)
    {
        if (j + rows_ahead < count)
            __builtin_prefetch(rows[j + rows_ahead].get(), 1);
        if (j + elements_ahead < count)
            __builtin_prefetch(rows[j + elements_ahead]->data(), 1);
        auto& row = *rows[j];
        if (row.size() < width)
            row.resize(width);
        std::memcpy(row.data(), from, row_bytes);
    }
}

void load_v2(const lib::filesystem::path& path, quarn_vector2<int>& a, int n, int m)
{
    decode_v2(read_file(path), path, a, n, m);
}



std::string encode_v2(quarn_vector2<int>& a, int n, int m)
{
    if (n <= 0 || m <= 0)
        return {};
    const auto row_bytes = static_cast<std::size_t>(n) * 4;
    std::string out(row_bytes * static_cast<std::size_t>(m), '\0');
    for (int i = 0; i < m; ++i)
        std::memcpy(out.data() + static_cast<std::size_t>(i) * row_bytes, first_elements(a, n, i), row_bytes);
    return out;
}

void save_v2(const lib::filesystem::path& path, quarn_vector2<int>& a, int n, int m)
{
    write_bytes(path, encode_v2(a, n, m));
}



void load_vec(const lib::filesystem::path& path, std::vector<int>& v, const char* damaged)
{
    const auto data = read_exact(path, v.size() * 4, damaged);
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        v[i] = int_at(data, i);
    }
}



void load_charas(const lib::filesystem::path& path, CData& cdata, int first, int end)
{
    // A map's characters are some 2.4 MB, read at every map entry: into
    // the buffer of the last read, which needs no fresh memory nor the
    // clearing of it.
    static std::string buffer;
    decode_charas(read_file_into(path, buffer), path, cdata, first, end);
}

void decode_charas(std::string_view data, const lib::filesystem::path& path, CData& cdata, int first, int end)
{
    // The file is checked whole before any slot changes.
    check_charas(data, path, first, end);
    decode_checked_charas(data, cdata, first, end);
}

void check_charas(std::string_view data, const lib::filesystem::path& path, int first, int end)
{
    // Read into a scratch record. The check keeps only what check_character
    // looks at: it queues no reference and passes over the skills, the
    // flags and the int32 lists, which the reading into the slots takes in
    // full.
    try
    {
        CheckingIArchive ar{data};
        Character scratch;
        for (int s = first; s < end; ++s)
        {
            serialization::serialize(ar, scratch);
            saves::check_character(scratch, s);
        }
        if (!ar.at_end())
        {
            throw ArchiveError{
                std::to_string(ar.remaining()) + " bytes left over"};
        }
    }
    catch (const ArchiveError& e)
    {
        throw std::runtime_error{
            "Damaged save file " + u8(path) + ": " + e.what()};
    }
}

void decode_checked_charas(std::string_view data, CData& cdata, int first, int end)
{
    IArchive ar{data};
    for (int s = first; s < end; ++s)
    {
        serialization::serialize(ar, cdata[s]);
        saves::check_character(cdata[s], s);
        cdata[s].index = s;
    }
}



std::string encode_charas(CData& cdata, int first, int end)
{
    // A record is some 12 to 13 KiB (its 600 skill records and 1,600 flags
    // most of it): room for all at once spares the string's regrowth.
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(end - first, 0)) * 16 * 1024);
    OArchive ar{out};
    for (int s = first; s < end; ++s)
    {
        serialization::serialize(ar, cdata[s]);
    }
    return out;
}

void save_charas(const lib::filesystem::path& path, CData& cdata, int first, int end)
{
    // The bytes of encode_charas, written without copying the skill
    // records (three quarters of a record) together first: they go to the
    // file from the characters. The rest of each record, some 3 KiB, is
    // built in a buffer kept from the last map written.
    static std::string text;
    static std::vector<serialization::binary::LentBytes> lent;
    text.clear();
    lent.clear();
    OArchive ar{text, lent};
    for (int s = first; s < end; ++s)
    {
        serialization::serialize(ar, cdata[s]);
    }
    write_bytes(path, text, lent);
}



void save_inventories(const lib::filesystem::path& path, std::span<Inventory> invs)
{
    write_bytes(path, encode_inventories(invs));
}

std::string encode_inventories(std::span<Inventory> invs)
{
    std::string out;
    OArchive ar{out};
    {
        for (auto& inv : invs)
        {
            for (const auto& slot : inv.slots())
            {
                ar.boolean(static_cast<bool>(slot));
                if (slot)
                {
                    serialization::serialize(ar, *slot.get());
                }
            }
        }
    }
    return out;
}



void load_inventories(
    const lib::filesystem::path& path,
    std::span<Inventory> invs,
    bool register_items)
{
    decode_inventories(read_file(path), path, invs, register_items);
}

namespace
{

// Reads the inventories' file: only into a scratch item unless `apply`,
// else into the inventories themselves.
void parse_inventories(const std::string& data, std::span<Inventory> invs, bool register_items, bool apply)
{
    IArchive ar{data};
    Item scratch;
    for (auto& inv : invs)
    {
        if (apply)
        {
            inv.clear();
        }
        for (std::size_t i = 0; i < inv.size(); ++i)
        {
            std::uint8_t present;
            ar.byte(present);
            if (present > 1)
            {
                throw ArchiveError{
                    "bad slot marker at byte " +
                    std::to_string(ar.position() - 1)};
            }
            if (!present)
            {
                continue;
            }
            if (!apply)
            {
                serialization::serialize(ar, scratch);
                continue;
            }
            auto item = Inventory::create(InventorySlot{&inv, i});
            serialization::serialize(ar, *item);
            if (register_items)
            {
                eobject::IdTable<Item>::instance().add(item);
            }
        }
    }
    if (!ar.at_end())
    {
        throw ArchiveError{
            std::to_string(ar.remaining()) + " bytes left over"};
    }
}

} // namespace

void check_inventories(const std::string& data, const lib::filesystem::path& path, std::span<Inventory> invs)
{
    try
    {
        parse_inventories(data, invs, false, false);
    }
    catch (const ArchiveError& e)
    {
        throw std::runtime_error{
            "Damaged save file " + u8(path) + ": " + e.what()};
    }
}

void decode_checked_inventories(const std::string& data, std::span<Inventory> invs, bool register_items)
{
    parse_inventories(data, invs, register_items, true);
}

void decode_inventories(
    const std::string& data,
    const lib::filesystem::path& path,
    std::span<Inventory> invs,
    bool register_items)
{
    // The whole file is checked before any inventory changes.
    check_inventories(data, path, invs);
    decode_checked_inventories(data, invs, register_items);
}



namespace
{

std::size_t line_count(const std::string& name)
{
    if (name == "qname")
        return 500;
    if (name == "mdatan")
        return 2;
    if (name == "cdatan1")
        return 570;
    if (name == "cdatan2")
        return 1880;
    return 0;
}

} // namespace



std::vector<std::string> read_lines(const lib::filesystem::path& path)
{
    // Read whole, then split (a line reader's stream took a buffer and a
    // locale of its own and looked at the path twice).
    std::string text;
    try
    {
        text = read_file(path);
    }
    catch (const std::runtime_error&)
    {
        // A folder, too, is no text file.
        throw std::runtime_error{"Could not open file " + path.string()};
    }
    return split_lines(text);
}



void check_text_lines(const std::vector<std::string>& lines, const lib::filesystem::path& path)
{
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        for (const unsigned char c : lines[k])
        {
            if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F)
            {
                static constexpr char digits[] = "0123456789ABCDEF";
                throw std::runtime_error{
                    "Damaged save file " + u8(path) + ": line " + std::to_string(k + 1) +
                    " holds the control character 0x" + digits[c >> 4] + digits[c & 15] +
                    ", which no name has"};
            }
        }
    }
}



void arrayfile_set(const std::string& name, std::vector<std::string> lines)
{
    const auto count = line_count(name);
    const int first_chara = name == "cdatan2" ? 57 : 0;
    lines.resize(count);
    for (std::size_t k = 0; k < count; ++k)
    {
        if (name == "qname")
            qname(k) = lines[k];
        else if (name == "mdatan")
            mdatan(k) = lines[k];
        else if (k % 10 < 6)
            serialization::set_name_line(
                cdata[first_chara + static_cast<int>(k / 10)],
                static_cast<int>(k % 10),
                lines[k]);
    }
}

std::string arrayfile_text(const std::string& name)
{
    const auto count = line_count(name);
    const int first_chara = name == "cdatan2" ? 57 : 0;
    std::string out;
    for (std::size_t k = 0; k < count; ++k)
    {
        if (name == "qname")
            out += qname(k);
        else if (name == "mdatan")
            out += mdatan(k);
        else if (k % 10 < 6)
            out += serialization::name_line(
                cdata[first_chara + static_cast<int>(k / 10)],
                static_cast<int>(k % 10));
        out += '\n';
    }
    return out;
}

void arrayfile(bool read, const std::string& name, const lib::filesystem::path& path)
{
    // Files of the working folder go through the working-file table; the
    // global name files are read and written in their save folder itself.
    const bool working = path.parent_path() == filesystem::dirs::tmp();
    if (read)
    {
        std::vector<std::string> lines;
        if (working ? save_fs_exists(path.filename()) : boost::filesystem::exists(path))
        {
            lines = read_lines(path);
            check_text_lines(lines, path);
        }
        arrayfile_set(name, std::move(lines));
        return;
    }

    write_bytes(path, arrayfile_text(name), "Error: fail to write ");
    if (working)
        save_fs_add(path.filename());
}



void ctrl_file_tmp_inv_read(const lib::filesystem::path& name)
{
    log::info("save.ctrl_file") << "tmp_inv_read: " << u8(name);
    save_fs_exists(name);
    load_inventories(
        filesystem::dirs::tmp() / name,
        std::span<Inventory>{&g_inv.tmp(), 1},
        true);
}



void ctrl_file_tmp_inv_write(const lib::filesystem::path& name)
{
    log::info("save.ctrl_file") << "tmp_inv_write: " << u8(name);
    save_fs_add(name);
    save_fs_exists(name);
    save_inventories(
        filesystem::dirs::tmp() / name, std::span<Inventory>{&g_inv.tmp(), 1});
}

} // namespace quarn
