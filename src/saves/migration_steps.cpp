/*
 * Rewrites the character, item, map, shop and skill files of a save folder from one save format to
 * the next. Each step globs its files, and the shared helpers read a file into memory, pass its
 * records through one two-way function per record type, change them and write the file back under
 * the next format. Steps must run in serial order, since each reads the layout that the one before
 * it wrote. Steps 18 and 20 first collect a table from one kind of file, then use it while
 * converting the character files. An error part-way leaves files of both formats in the folder, so
 * a step belongs on a copy.
 */
#include "saves/migration_steps.hpp"

#include <array>
#include <bitset>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"
#include "saves/archive.hpp"

namespace fs = boost::filesystem;

namespace quarn
{

namespace
{

using serialization::binary::ArchiveError;
using serialization::binary::IArchive;
using serialization::binary::OArchive;

// Slot ranges of the global (".s1") and map-local files.
constexpr int migration_global_charas = 57;
// Character slots are numbered flat over both kinds of file: 0 to 56 are global, 57 to 244
// map-local.
constexpr int migration_local_charas = 188;
constexpr int migration_global_items = 1320;
// Item slots run flat in the same way: 0 to 1319 are global, 1320 to 5479 map-local. Stored item
// references rely on this numbering.
constexpr int migration_local_items = 4160;
// A shop file keeps the last 400 map-local item slots from format 20 on.
constexpr int migration_shop_first_kept = 5080;
// A skill file has this many entries of four int32 for every character slot, used or not.
constexpr int migration_skills_per_chara = 600;

const char* const migration_chara_pattern = R"(cdata(_.*)?\.s[12])";
// Takes in shop files as well as inventories, because both hold the same item records over the
// same local slot range until step 19 shortens the shops.
const char* const migration_item_pattern = R"(inv(_.*)?\.s[12]|shop.*\.s2)";

std::string migration_u8(const lib::filesystem::path& p)
{
    return lib::filesystem::to_u8string(p);
}

auto migration_log()
{
    return log::info("save.update");
}

/// One matched file of a step.
struct MigrationFile
{
    lib::filesystem::path path;
    std::string name;
    // Set from the ".s1" extension; it selects the slot range and makes the key empty.
    bool global = false;

    /// The name after its kind prefix; empty for a global file.
    std::string key(std::size_t prefix_length) const
    {
        // The length test matters because substr throws std::out_of_range when the start lies
        // beyond the end of the name.
        if (global || name.size() < prefix_length)
            return {};
        // What is left keeps the extension, and that is what pairs files of one map: "inv_3.s2"
        // with prefix 4 and "cdata_3.s2" with prefix 6 both give "3.s2".
        return name.substr(prefix_length);
    }

    int first_chara() const
    {
        return global ? 0 : migration_global_charas;
    }

    int chara_end() const
    {
        return global ? migration_global_charas
                      : migration_global_charas + migration_local_charas;
    }

    int first_item() const
    {
        return global ? 0 : migration_global_items;
    }

    int item_end() const
    {
        return global ? migration_global_items
                      : migration_global_items + migration_local_items;
    }
};

// Collects every match before returning, so a step can rewrite or remove files while it walks the
// list without disturbing the directory scan.
std::vector<MigrationFile> migration_files(
    const lib::filesystem::path& dir,
    const std::string& pattern)
{
    std::vector<MigrationFile> files;
    for (const auto& entry : lib::filesystem::glob_files(dir, pattern))
    {
        MigrationFile f;
        f.path = entry.path();
        f.name = migration_u8(entry.path().filename());
        f.global = entry.path().extension() == ".s1";
        files.push_back(std::move(f));
    }
    return files;
}

// Reads the file whole, converts it into memory and replaces it. What the
// file holds after the last record read is dropped.
void migration_rewrite(
    const MigrationFile& file,
    const std::function<void(IArchive&, OArchive&)>& convert)
{
    const auto data = serialization::binary::read_file(file.path);
    IArchive in{data};
    std::ostringstream buffer;
    OArchive out{buffer};
    try
    {
        // A conversion has to read every record it wants to keep, including those it leaves
        // unchanged, since only what reaches `out` ends up in the file.
        convert(in, out);
    }
    catch (const ArchiveError& e)
    {
        // ArchiveError does not know which file it came from. The path is added here because
        // old_save_error in migration.hpp works on errors that name a file of the copy.
        throw std::runtime_error{
            "Damaged save file " + migration_u8(file.path) + ": " + e.what()};
    }
    // Reached only when the whole conversion has succeeded, so a damaged record leaves this file
    // as it was.
    serialization::binary::write_bytes(file.path, std::move(buffer).str());
}

void migration_remove(const lib::filesystem::path& path)
{
    serialization::binary::file_step();
    fs::remove(path);
}



// An item reference of the character record in each of its stored forms:
// int32 (format 15), int64 index + 1 (16 to 18), object id (19 on).
struct MigrationRef
{
    // Index and id are kept side by side so that step 18 can read the one and write the other from
    // the same object. Only the member that the format stores is meaningful.
    std::int64_t index = 0;
    eobject::Id id;
};

template <typename Archive>
void migration_ref(Archive& ar, MigrationRef& r, int format)
{
    if (format == 15)
    {
        // The archive works on an int by reference, so the 64-bit index passes through a local.
        // Writing takes the value from it, reading copies the value back.
        int v = static_cast<int>(r.index);
        ar.int32(v);
        r.index = v;
    }
    else if (format <= 18)
    {
        ar.int64(r.index);
    }
    else
    {
        ar.id(r.id);
    }
}

struct MigrationEquipment
{
    // Filled only when format 15 is read; step 15 splits it into `type` and `item`, which are what
    // later formats store.
    int packed = 0; // format 15: type * 10000 + item
    int type = 0;
    MigrationRef item;
};

// Transfers a run of fixed length. No count is stored, so N is part of the save format and
// changing it shifts everything that follows.
template <typename Archive, std::size_t N>
void migration_ints(Archive& ar, std::array<int, N>& run)
{
    for (auto& v : run)
        ar.int32(v);
}

/// The character record as stored under one save format.
struct MigrationChara
{
    eobject::Id obj_id;
    // The runs hold neighbouring int32 fields that no step changes one by one; they are cut only
    // where a string, a reference or a vector stands between them in the record.
    std::array<int, 12> head{};
    MigrationRef ai_item;
    std::string portrait;
    std::array<int, 39> body{};
    std::string god;
    std::array<int, 32> status{};
    MigrationRef activity_item;
    std::array<int, 33> tail{};
    std::vector<int> growth_buffs;
    std::vector<MigrationEquipment> equipment;
    std::vector<int> normal_actions;
    std::vector<int> special_actions;
    std::vector<std::array<int, 3>> buffs;
    std::vector<int> attribute_adjustments;
    std::bitset<1600> flags;
    std::array<int, 4> target{};
    std::vector<std::array<int, 4>> skills;

    int state() const
    {
        // Zero marks an unused slot. Its record is still stored in full and has to be read and
        // written like the others.
        return head[0];
    }

    int activity_kind() const
    {
        // Step 15 needs this to tell whether a stored activity item index means anything.
        return status[30];
    }
};

// One function for both directions, as the game's own records.
template <typename Archive>
void migration_chara(Archive& ar, MigrationChara& c, int format)
{
    // Ids exist from format 18 on. Step 17 therefore reads records without one and writes them
    // with one, through this same function.
    if (format >= 18)
        ar.id(c.obj_id);
    migration_ints(ar, c.head);
    migration_ref(ar, c.ai_item, format);
    ar.string(c.portrait);
    migration_ints(ar, c.body);
    ar.string(c.god);
    migration_ints(ar, c.status);
    migration_ref(ar, c.activity_item, format);
    migration_ints(ar, c.tail);
    ar.int32_vector(c.growth_buffs);
    // The number given to `vector` is the stored size of one element and must agree with what the
    // lambda transfers: a single packed int32 here.
    if (format == 15)
    {
        ar.vector(c.equipment, 4, [](Archive& a, MigrationEquipment& e) {
            a.int32(e.packed);
        });
    }
    else
    {
        // An element is an int32 type plus the reference: 4 + 8 = 12 bytes with an int64 index, 4
        // + 16 = 20 bytes with an object id.
        ar.vector(
            c.equipment,
            format <= 18 ? 12 : 20,
            [format](Archive& a, MigrationEquipment& e) {
                a.int32(e.type);
                migration_ref(a, e.item, format);
            });
    }
    ar.int32_vector(c.normal_actions);
    ar.int32_vector(c.special_actions);
    ar.vector(c.buffs, 12, [](Archive& a, std::array<int, 3>& b) {
        migration_ints(a, b);
    });
    ar.int32_vector(c.attribute_adjustments);
    ar.bits(c.flags);
    migration_ints(ar, c.target);
    // Below format 21 the vector stays empty and nothing is stored for it; step 20 fills it
    // between reading format 20 and writing format 21.
    if (format >= 21)
    {
        ar.vector(c.skills, 16, [](Archive& a, std::array<int, 4>& s) {
            migration_ints(a, s);
        });
    }
}

// Every character record of the file, read under `format`, changed by
// `change` and written under `format` + 1.
void migration_convert_charas(
    const MigrationFile& file,
    int format,
    const std::function<void(MigrationChara&, int slot)>& change)
{
    // `change` gets the flat slot number, so the first record of a local file arrives as slot 57,
    // not 0.
    migration_rewrite(file, [&](IArchive& in, OArchive& out) {
        for (int s = file.first_chara(); s < file.chara_end(); ++s)
        {
            // A fresh record per slot keeps members that the old format lacks at their defaults
            // instead of carrying them over from the previous character.
            MigrationChara c;
            migration_chara(in, c, format);
            change(c, s);
            // Reading and writing differ only in this number. A step's callback must set whatever
            // the newer format stores and the older one does not, or defaults are written.
            migration_chara(out, c, format + 1);
        }
    });
}



/// The item record: object id (format 18 on), 32 int32 (`number` first),
/// the enchantments.
struct MigrationItem
{
    eobject::Id obj_id;
    std::array<int, 32> fields{};
    std::vector<std::array<int, 2>> enchantments;

    int number() const
    {
        // An item slot with number 0 is empty; steps 17 and 18 decide by this whether it gets an
        // id and whether its record is kept.
        return fields[0];
    }
};

template <typename Archive>
void migration_item(Archive& ar, MigrationItem& item, bool with_id)
{
    // Format 17 and earlier have no id. With it the fixed part takes 16 + 32 * 4 = 144 bytes,
    // ahead of the enchantments.
    if (with_id)
        ar.id(item.obj_id);
    migration_ints(ar, item.fields);
    ar.vector(item.enchantments, 8, [](Archive& a, std::array<int, 2>& e) {
        migration_ints(a, e);
    });
}

// The slot form of format 19 on: a presence byte, then the record.
bool migration_read_slot(IArchive& in, MigrationItem& item)
{
    // An empty slot is this one byte with no record behind it, so `item` then keeps its defaults.
    std::uint8_t present;
    in.byte(present);
    if (present != 0)
        migration_item(in, item, true);
    return present != 0;
}

void migration_write_slot(OArchive& out, MigrationItem& item, bool present)
{
    out.byte(present ? 1 : 0);
    if (present)
        migration_item(out, item, true);
}

} // namespace



// Moves the activity and AI item references to index + 1, which frees 0 to mean "none", and splits
// the packed equipment value.
void _update_save_data_15(const lib::filesystem::path& save_dir)
{
    for (const auto& file : migration_files(save_dir, migration_chara_pattern))
    {
        migration_convert_charas(file, 15, [](MigrationChara& c, int s) {
            // Old activity values are ambiguous: -1 means none, but 0 may be item 0 or an unset
            // field. Activity kinds 0 and 11 drop the reference. Otherwise 0 counts as item 0 for
            // character slot 0 only: there it becomes 1, while in slot 5 it stays 0, meaning none.
            // Other values gain one, so 1400 becomes 1401.
            const auto v = c.activity_item.index;
            const auto kind = c.activity_kind();
            std::int64_t item = 0;
            bool logged = true;
            if (v == -1)
                item = 0;
            else if (kind == 0 || kind == 11)
                logged = v != 0;
            else if (s == 0)
                item = v + 1;
            else if (v == 0)
                logged = false;
            else
                item = v + 1;
            if (logged)
                migration_log() << "cdata[" << s << "].activity.item: " << v
                                << " -> " << item;
            c.activity_item.index = item;

            // Here 0 already stands for none and must stay 0; adding one to it would point at item
            // 0.
            const auto ai = c.ai_item.index;
            if (ai != 0)
            {
                c.ai_item.index = ai + 1;
                migration_log() << "cdata[" << s << "].ai_item: " << ai
                                << " -> " << ai + 1;
            }

            for (std::size_t i = 0; i < c.equipment.size(); ++i)
            {
                auto& e = c.equipment[i];
                // 120045 gives type 12 and item 45. The item part is taken over without adding
                // one, yet step 18 reads it as index + 1 like the other references, so do not
                // shift it here. Item references up to 5480 fit below the factor 10000.
                e.type = e.packed / 10000;
                e.item.index = e.packed % 10000;
                if (e.type != 0)
                {
                    migration_log() << "cdata[" << s << "].equipment_slots[" << i
                                    << "]: " << e.packed
                           << " -> (" << e.type << ", " << e.item.index << ")";
                }
            }
        });
    }
}



// Turns each map file from ten consecutive planes into one record per cell, preceded by the width,
// height and cell count that the grid record in records.hpp expects.
void _update_save_data_16(const lib::filesystem::path& save_dir)
{
    constexpr std::uint64_t heaped_items = 0xF000000000000000ULL;
    for (const auto& file : migration_files(save_dir, R"(map_(.*)?\.s2)"))
    {
        // The old map file does not hold its own size; it is in the header file with the same key,
        // so "map_3.s2" needs "mdata_3.s2". The header is only read, not changed.
        const auto header = save_dir / ("mdata_" + file.key(4));
        if (!fs::exists(header))
        {
            throw std::runtime_error{
                "Damaged save: the map file " + migration_u8(file.path) +
                " has no header file " + migration_u8(header)};
        }
        const auto header_data = serialization::binary::read_file(header);
        IArchive header_in{header_data};
        int width = 0;
        int height = 0;
        try
        {
            header_in.int32(width);
            header_in.int32(height);
        }
        catch (const ArchiveError& e)
        {
            throw std::runtime_error{
                "Damaged save file " + migration_u8(header) + ": " + e.what()};
        }
        // Must come before the casts to unsigned below, where a negative side would turn into a
        // huge cell count.
        if (width < 0 || height < 0)
        {
            throw std::runtime_error{
                "Damaged save file " + migration_u8(header) + ": map size " +
                std::to_string(width) + " x " + std::to_string(height)};
        }

        migration_rewrite(file, [&](IArchive& in, OArchive& out) {
            const auto cells =
                static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
            // Ten planes of int32 take 40 bytes per cell, so a 50 x 40 map needs 80000 bytes.
            // Dividing the remaining size avoids an overflowing product, and testing before the
            // allocation keeps a damaged header from requesting far more memory than the file
            // could fill.
            if (in.remaining() / 40 < cells)
            {
                throw ArchiveError{
                    "ten planes of " + std::to_string(width) + " x " +
                    std::to_string(height) + " need " +
                    std::to_string(cells * 40) + " bytes, the file holds " +
                    std::to_string(in.remaining())};
            }
            std::vector<int> planes(static_cast<std::size_t>(cells) * 10);
            for (auto& v : planes)
                in.int32(v);
            // Planes lie one after another: with 2000 cells, cell 7 of plane 2 is entry 4007.
            const auto plane = [&](int p, std::uint64_t cell) {
                return planes[static_cast<std::size_t>(p * cells + cell)];
            };
            out.int32(width);
            out.int32(height);
            out.uint64(cells);
            for (std::uint64_t i = 0; i < cells; ++i)
            {
                // The order follows Cell in records.hpp: plane 2 goes ahead of plane 1 because the
                // remembered chip is stored before the character. Planes 3 to 5 are not carried
                // over; both 64-bit item fields get the same constant instead. A cell comes to 12
                // + 16 + 16 = 44 bytes.
                out.int32(plane(0, i));
                out.int32(plane(2, i));
                out.int32(plane(1, i));
                out.uint64(heaped_items);
                out.uint64(heaped_items);
                for (int p = 6; p < 10; ++p)
                    out.int32(plane(p, i));
            }
        });
    }
}



// Gives every used character and item record a newly generated object id and unused ones the nil
// id. The ids made here are the ones step 18 later puts in place of item indexes.
void _update_save_data_17(const lib::filesystem::path& save_dir)
{
    for (const auto& file : migration_files(save_dir, R"(mod_(inv|cdata).*\.s[12])"))
    {
        migration_log() << "Remove " << migration_u8(file.path);
        migration_remove(file.path);
    }

    for (const auto& file : migration_files(save_dir, migration_chara_pattern))
    {
        migration_convert_charas(file, 17, [](MigrationChara& c, int s) {
            auto line = migration_log();
            line << "cdata[" << s << "].obj_id: ";
            if (c.state() != 0)
            {
                c.obj_id = eobject::Id::generate();
                line << c.obj_id.to_string();
            }
            else
            {
                c.obj_id = {};
                line << "<nil>";
            }
        });
    }

    for (const auto& file : migration_files(save_dir, migration_item_pattern))
    {
        migration_rewrite(file, [&](IArchive& in, OArchive& out) {
            for (int i = file.first_item(); i < file.item_end(); ++i)
            {
                MigrationItem item;
                // Read without an id and written with one below; empty slots are still stored in
                // full, as the short slot form starts with step 18.
                migration_item(in, item, false);
                auto line = migration_log();
                line << "g_inv[" << i << "].obj_id: ";
                if (item.number() != 0)
                {
                    item.obj_id = eobject::Id::generate();
                    line << item.obj_id.to_string();
                }
                else
                {
                    line << "<nil>";
                }
                migration_item(out, item, true);
            }
        });
    }
}



eobject::Id _update_save_data_18_convert_item_index_to_object_id(
    const MigrationItemIdTable& table,
    const std::string& file_key,
    std::int64_t reference)
{
    if (reference == 0)
        return {};
    // The reference is index + 1, so 1320 is item 1319, the last global one, and 1321 is item
    // 1320, the first local one. The conditional yields a temporary string, which binding to the
    // const reference keeps alive until the function returns.
    const auto& key =
        reference > migration_global_items ? file_key : std::string{};
    const auto file = table.find(key);
    if (file == table.end())
        return {};
    // Table entries are keyed by the plain flat index, hence the minus one. A reference to an
    // empty slot finds no entry and becomes nil.
    const auto item = file->second.find(reference - 1);
    return item == file->second.end() ? eobject::Id{} : item->second;
}



// Works in two passes: the item files must all be through before the first character file, because
// equipment may name items from the global file as well as from the map's own.
void _update_save_data_18(const lib::filesystem::path& save_dir)
{
    MigrationItemIdTable table;
    for (const auto& file : migration_files(save_dir, migration_item_pattern))
    {
        // A shop's goods are nobody's equipment; a shop file shares the key
        // of its map's item file ("shop3.s2" and "inv_3.s2"), so its ids
        // stay out of the table.
        const bool is_shop = file.name.rfind("shop", 0) == 0;
        // Global files have an empty key, the same one the lookup uses for references up to 1320.
        auto* ids = is_shop ? nullptr : &table[file.key(4)];
        migration_rewrite(file, [&](IArchive& in, OArchive& out) {
            for (int i = file.first_item(); i < file.item_end(); ++i)
            {
                MigrationItem item;
                migration_item(in, item, true);
                // Slots with number 0 shrink to a single zero byte, and their id never enters the
                // table.
                const bool present = item.number() != 0;
                if (present)
                {
                    migration_log() << "item(" << i << "): " << item.obj_id.to_string();
                    if (ids)
                        (*ids)[i] = item.obj_id;
                }
                else
                {
                    migration_log() << "item(" << i << "): nil";
                }
                migration_write_slot(out, item, present);
            }
        });
    }

    for (const auto& file : migration_files(save_dir, migration_chara_pattern))
    {
        const auto key = file.key(6);
        migration_convert_charas(file, 18, [&](MigrationChara& c, int s) {
            // An unused slot may still carry old indexes; they are not looked up, so its record is
            // stored with nil ids.
            if (c.state() == 0)
            {
                migration_log() << "chara(" << s << "): nil";
                c.activity_item.id = {};
                c.ai_item.id = {};
                for (auto& e : c.equipment)
                    e.item.id = {};
                return;
            }
            migration_log() << "chara(" << s << "): " << c.obj_id.to_string();
            const auto convert = [&](MigrationRef& r) {
                r.id = _update_save_data_18_convert_item_index_to_object_id(
                    table, key, r.index);
            };
            convert(c.activity_item);
            convert(c.ai_item);
            migration_log() << "  activity.item: " << c.activity_item.index
                            << " -> " << c.activity_item.id.to_string();
            migration_log() << "  ai_item: " << c.ai_item.index << " -> "
                            << c.ai_item.id.to_string();
            for (std::size_t i = 0; i < c.equipment.size(); ++i)
            {
                auto& e = c.equipment[i];
                convert(e.item);
                migration_log() << "  equipment_slots[" << i << "].equipment: "
                                << e.item.index << " -> " << e.item.id.to_string();
            }
        });
    }
}



// Cuts each shop file from 4160 slots to its last 400, flat slots 5080 to 5479. The kept slots
// stay in order, so the first slot of the new file is old slot 5080.
void _update_save_data_19(const lib::filesystem::path& save_dir)
{
    for (const auto& file : migration_files(save_dir, R"(shop[0-9]*\.s2)"))
    {
        migration_log() << "convert " << migration_u8(file.path);
        migration_rewrite(file, [&](IArchive& in, OArchive& out) {
            for (int k = migration_global_items;
                 k < migration_global_items + migration_local_items;
                 ++k)
            {
                MigrationItem item;
                // Slots to be dropped must be read too: records vary in length, so the next slot
                // is found only by reading through this one.
                const bool present = migration_read_slot(in, item);
                migration_log() << "inv[" << k << "]: " << (present ? "t" : "nil");
                if (k < migration_shop_first_kept)
                {
                    migration_log() << "  skipping";
                    continue;
                }
                migration_write_slot(out, item, present);
            }
        });
    }
}



// Loads all skill files first, then appends to each character record its own block of 600 skills,
// and finally removes the skill files.
void _update_save_data_20(const lib::filesystem::path& save_dir)
{
    using Skills = std::vector<std::array<int, 4>>;
    std::map<std::string, Skills> table;
    const auto skill_files = migration_files(save_dir, R"(sdata(_.*)?\.s[12])");
    for (const auto& file : skill_files)
    {
        const auto data = serialization::binary::read_file(file.path);
        const auto slots = file.chara_end() - file.first_chara();
        // Four int32 make 16 bytes per skill: a global file needs 57 * 600 * 16 = 547200 bytes, a
        // local one 188 * 600 * 16 = 1804800. A longer file is accepted and the rest ignored.
        const auto size = static_cast<std::size_t>(slots) * migration_skills_per_chara * 16;
        if (data.size() < size)
        {
            throw std::runtime_error{
                "Damaged save file " + migration_u8(file.path) + ": " +
                std::to_string(data.size()) + " bytes where the skills of " +
                std::to_string(slots) + " characters take " + std::to_string(size)};
        }
        const auto key = file.key(6);
        // When two files share a key, as global files do with their empty key, the first one
        // listed is used.
        if (table.contains(key))
            continue;
        IArchive in{data};
        Skills skills(static_cast<std::size_t>(slots) * migration_skills_per_chara);
        for (auto& s : skills)
            migration_ints(in, s);
        table.emplace(key, std::move(skills));
    }

    for (const auto& file : migration_files(save_dir, migration_chara_pattern))
    {
        // "sdata_3.s2" and "cdata_3.s2" both have a prefix of six characters, so their keys agree.
        const auto found = table.find(file.key(6));
        if (found == table.end())
        {
            migration_log()
                << "No skill file for " << migration_u8(file.path)
                << "; its characters get no skills.";
        }
        migration_convert_charas(file, 20, [&](MigrationChara& c, int s) {
            // Sets 600 zeroed entries up front, so a character without a skill file still gets a
            // list of full length.
            c.skills.assign(migration_skills_per_chara, {});
            if (found == table.end())
                return;
            // The table counts from the file's first character. Slot 60 of a local file is p = 3,
            // so its skill 5 is entry 3 * 600 + 5 = 1805.
            const auto p = static_cast<std::size_t>(s - file.first_chara());
            for (int j = 0; j < migration_skills_per_chara; ++j)
            {
                const auto& e = found->second[p * migration_skills_per_chara + j];
                c.skills[j] = e;
                // Affects the log only; the entry is copied for unused slots as well.
                if (c.state() != 0 && e != std::array<int, 4>{})
                {
                    migration_log() << "skill data[" << j << "]: l=" << e[0]
                                    << " b=" << e[1] << " e=" << e[2]
                                    << " p=" << e[3];
                }
            }
        });
    }

    // The skill files go only once every character holds its skills.
    for (const auto& file : skill_files)
    {
        migration_log() << "Remove " << file.name;
        migration_remove(file.path);
    }
    // Its name lacks the "sdata" start that the other skill files share, so it is removed by name;
    // its content is not read.
    const auto gene_copy = save_dir / "g_sdata.s1";
    if (fs::exists(gene_copy))
    {
        migration_log() << "Remove g_sdata.s1";
        migration_remove(gene_copy);
    }
}

} // namespace quarn
