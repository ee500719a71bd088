#include "saves/ctrl_file.hpp"

#include <cerrno>
#include <fstream>
#include <optional>
#include <functional>
#include <regex>
#include <sstream>
#include <unordered_set>

#include <boost/filesystem/operations.hpp>
#include <unistd.h>

#include "app/log.hpp"
#include "app/version.hpp"
#include "game/chara/character.hpp"
#include "game/core/eobject_id_table.hpp"
#include "game/state/game_data.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/item/inventory.hpp"
#include "game/state/variables.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_serializer.hpp"
#include "media/hsp_routines.hpp"
#include "saves/archive.hpp"
#include "saves/chara_record.hpp"
#include "saves/custom_map.hpp"
#include "saves/map_record.hpp"
#include "saves/records.hpp"
#include "saves/save_checks.hpp"
#include "saves/save_files.hpp"
#include "saves/save_fs.hpp"
#include "saves/save_header.hpp"
#include "saves/tmp_lock.hpp"

namespace fs = boost::filesystem;

namespace quarn
{

using serialization::binary::IArchive;
using serialization::binary::OArchive;
using serialization::binary::read_file;
using serialization::binary::write_bytes;
using serialization::binary::write_file;

const char* const temp_file_pattern = ".*\\..*";

// A save without one of these is refused, naming the file. Read as
// optional, a load would keep the game data, the player or the inventories
// of the game played before under this save's name and report it as loaded:
// two games mixed into one (corrupted data). The same holds for every file
// of current_format_global_files in a save of the current format, which
// this program always writes: one missing means a damaged save, whose load
// would lose or mix what the file held and pass for done.
const char* const required_global_files[4] = {"version.s0", "gdata.s1", "cdata.s1", "inv.s1"};

const char* const current_format_global_files[16] = {
    "spell.s1",
    "kitem.s1",
    "knpc.s1",
    "adata.s1",
    "spact.s1",
    "qdata.s1",
    "mat.s1",
    "trait.s1",
    "pcc.s1",
    "card.s1",
    "art.log",
    "news.log",
    "cdatan.s1",
    "qname.s1",
    "deferred_events.s1",
    "mod.s1"};

std::string area_file_pattern(int area)
{
    return ".*_" + std::to_string(area) + "_.*\\..*";
}

namespace
{

bool resolve_flag = false;
bool current_format = true;

std::string u8(const lib::filesystem::path& p)
{
    return lib::filesystem::to_u8string(p);
}

lib::filesystem::path tmp_file(const std::string& name)
{
    return filesystem::dirs::tmp() / name;
}

void update_play_time()
{
    const int now = static_cast<int>(timeGetTime() / 1000);
    game_data.play_time += now - time_begin;
    time_begin = now;
}

std::string mod_store_bytes(lua::ModEnv::StoreType type)
{
    std::ostringstream out;
    if (lua::lua)
    {
        lua::ModSerializer serializer{*lua::lua};
        serializer.save_mod_store_data(out, type);
    }
    else
    {
        OArchive ar{out};
        ar.uint64(0);
    }
    return std::move(out).str();
}

void write_mod_stores(const lib::filesystem::path& path, lua::ModEnv::StoreType type)
{
    write_bytes(path, mod_store_bytes(type));
}

// The mods' stores of the type read from `in`, the file at `path`, and
// made into values, none installed; a damaged one fails naming the file.
lua::ModSerializer::ReadStores read_mod_store_values(
    lua::ModSerializer& serializer,
    std::istream& in,
    const lib::filesystem::path& path,
    lua::ModEnv::StoreType type)
{
    try
    {
        return serializer.read_mod_store_data(in, type);
    }
    catch (const std::exception& e)
    {
        throw std::runtime_error{"Damaged save file " + u8(path) + ": " + e.what()};
    }
}

// Fills the mods' stores of the type from `in`, the file at `path`.
void read_mod_stores_from(std::istream& in, const lib::filesystem::path& path, lua::ModEnv::StoreType type)
{
    lua::ModSerializer serializer{*lua::lua};
    serializer.install_mod_store_data(read_mod_store_values(serializer, in, path, type), type);
}

void clear_mod_stores(lua::ModEnv::StoreType type)
{
    auto& mods = lua::lua->get_mod_manager();
    if (type == lua::ModEnv::StoreType::global)
        mods.clear_global_stores();
    else
        mods.clear_map_local_stores();
}

void read_mod_stores(const lib::filesystem::path& path, lua::ModEnv::StoreType type)
{
    if (!lua::lua)
    {
        return;
    }
    clear_mod_stores(type);
    if (!fs::exists(path))
    {
        return;
    }
    std::ifstream in{path.native(), std::ios::binary};
    if (!in)
    {
        throw std::runtime_error{"Could not open file at " + u8(path)};
    }
    read_mod_stores_from(in, path, type);
}

void restore_handles(int first, int end)
{
    if (lua::lua)
    {
        lua::restore_handles(first, end);
    }
}

// Runs a range check of what was read from `path`; a value out of range
// fails naming the file.
template <typename F>
void checked(const lib::filesystem::path& path, F&& check)
{
    try
    {
        check();
    }
    catch (const serialization::binary::ArchiveError& e)
    {
        throw std::runtime_error{"Damaged save file " + u8(path) + ": " + e.what()};
    }
}

void check_map_extent(const lib::filesystem::path& path, int width, int height)
{
    if (width <= 0 || height <= 0 || width > max_map_extent ||
        height > max_map_extent)
    {
        throw std::runtime_error{
            "Damaged map file " + u8(path) + ": size " + std::to_string(width) +
            " x " + std::to_string(height) + " is out of range"};
    }
}



// The files of the current map, in their fixed order.
void fmode_1_2(bool read)
{
    const auto name = [](const char* prefix) {
        return std::string{prefix} + mid + ".s2";
    };
    if (!read)
    {
        save_fs_add(name("mdata_"));
        saves::map_pack_header();
        save_v1(tmp_file(name("mdata_")), mdata, 100);
        save_fs_add(name("map_"));
        write_file(tmp_file(name("map_")), [](OArchive& ar) { saves::write_cells(ar); });
        save_fs_add(name("cdata_"));
        save_charas(tmp_file(name("cdata_")), cdata, 57, CData::max_chara);
        save_fs_add(name("mef_"));
        save_v2(tmp_file(name("mef_")), mef, 9, 200);
        arrayfile(false, "cdatan2", tmp_file(name("cdatan_")));
        arrayfile(false, "mdatan", tmp_file(name("mdatan_")));
        save_fs_add(name("mod_map_"));
        write_mod_stores(tmp_file(name("mod_map_")), lua::ModEnv::StoreType::map);
        return;
    }

    // The header and the cells are checked together before the map
    // changes: a grid of another size than its header is refused.
    save_fs_exists(name("mdata_"));
    quarn_vector1<int> header;
    load_v1(tmp_file(name("mdata_")), header, 100);
    const int width = header(0);
    const int height = header(1);
    check_map_extent(tmp_file(name("mdata_")), width, height);
    checked(tmp_file(name("mdata_")), [&] { saves::check_map_header_words(header); });
    // Every map has its map store file (a migration gives old maps an empty
    // one); a missing one would leave the mods' map stores empty.
    if (!save_fs_exists(name("mod_map_")))
    {
        throw std::runtime_error{
            "Damaged save: " + u8(filesystem::dirs::save(playerid) / name("mod_map_")) +
            " is missing"};
    }
    save_fs_exists(name("map_"));
    const auto cells_path = tmp_file(name("map_"));
    // The grid is read whole and checked against the header before the map
    // changes.
    read_file(cells_path, [&](IArchive& ar) { saves::read_cells(ar, width, height); });
    for (int i = 0; i < 100; ++i)
    {
        mdata(i) = header(i);
    }
    saves::map_unpack_header();
    mapsync.allocate_and_clear(width, height);
    mef.allocate_and_clear(9, 200);

    save_fs_exists(name("cdata_"));
    load_charas(tmp_file(name("cdata_")), cdata, 57, CData::max_chara);
    restore_handles(57, CData::max_chara);

    if (mdata(21) != 0)
    {
        save_fs_exists(name("mef_"));
        load_v2(tmp_file(name("mef_")), mef, 9, 200);
    }
    else
    {
        saves::clear_cell_map_effects();
        mdata(21) = 1;
        saves::map_unpack_header();
    }

    arrayfile(true, "cdatan2", tmp_file(name("cdatan_")));
    arrayfile(true, "mdatan", tmp_file(name("mdatan_")));

    save_fs_exists(name("mod_map_"));
    read_mod_stores(tmp_file(name("mod_map_")), lua::ModEnv::StoreType::map);

    resolve_flag = true;
}



// The global files of a save read in two passes. The first reads every
// file and checks it as the second reads it, in the same order, so that a
// damaged or missing file is refused (naming it) before anything of the
// running game changes; the second sets the game from the bytes read,
// which can no longer fail on a file's content. A failed load so leaves
// the game as it was, with nothing kept aside for it.
template <typename Optional, typename Require>
void read_global_files(SaveFileSet& files, const Optional& optional, const Require& require)
{
    const auto file = [&](const char* name) { return files.path(name); };

    // First pass: nothing of the game changes.
    std::unordered_map<std::string, std::string> held;
    const auto take = [&](const char* name) -> const std::string& {
        return held.insert_or_assign(name, files.read(name)).first->second;
    };
    const auto take_v1 = [&](const char* name, int n) {
        if (optional(name))
            check_v1(take(name), file(name), n);
    };
    const auto take_v2 = [&](const char* name, int n, int m) {
        if (optional(name))
            check_v2(take(name), file(name), n, m);
    };
    // The game's words are checked in an array of their own, kept from load
    // to load; the areas' and the quests' are checked where they lie in
    // their files.
    static quarn_vector1<int> game_words;

    decode_v1(take("gdata.s1"), file("gdata.s1"), game_words, 1000);
    checked(file("gdata.s1"), [] { saves::check_game_data_words(game_words); });
    GameData saved_game;
    saved_game.unpack_from(game_words);
    // A save without it keeps the record as it was.
    VantorData saved_vantor_data = vantor_data;
    if (optional("vantor_data.s1"))
    {
        serialization::binary::read_bytes(take("vantor_data.s1"), file("vantor_data.s1"), [&](IArchive& ar) {
            serialization::serialize(ar, saved_vantor_data);
        });
    }
    check_charas(take("cdata.s1"), file("cdata.s1"), 0, 57);
    take_v1("spell.s1", 200);
    check_inventories(take("inv.s1"), file("inv.s1"), g_inv.global());
    take_v2("kitem.s1", 3, 800);
    take_v2("knpc.s1", 2, 800);
    if (optional("adata.s1"))
    {
        const auto& words = take("adata.s1");
        check_v2(words, file("adata.s1"), 40, 500);
        checked(file("adata.s1"), [&] { saves::check_area_words(words); });
    }
    take_v1("spact.s1", 500);
    if (optional("qdata.s1"))
    {
        const auto& words = take("qdata.s1");
        check_v2(words, file("qdata.s1"), 20, 500);
        checked(file("qdata.s1"), [&] { saves::check_quest_words(words); });
    }
    take_v1("mat.s1", 400);
    take_v1("trait.s1", 500);
    take_v2("pcc.s1", 30, 20);
    take_v2("card.s1", 100, 40);
    // Every card id; saves written before it keep ids 0 to 39 above.
    take_v2("card_all.s1", 4, 1000);
    const bool has_recipes = saved_game.game_state_96 >= 1200;
    if (has_recipes)
    {
        if (current_format)
            require("krecipe.s1");
        take_v1("krecipe.s1", 1200);
    }

    auto artifacts = files.lines("art.log");
    std::vector<std::string> news;
    if (optional("news.log"))
        news = files.lines("news.log");
    auto chara_names = optional("cdatan.s1") ? files.lines("cdatan.s1") : std::vector<std::string>{};
    check_text_lines(chara_names, file("cdatan.s1"));
    auto quest_names = optional("qname.s1") ? files.lines("qname.s1") : std::vector<std::string>{};
    check_text_lines(quest_names, file("qname.s1"));
    if (optional("deferred_events.s1"))
        event_check(take("deferred_events.s1"), file("deferred_events.s1"));
    std::optional<lua::ModSerializer> serializer;
    lua::ModSerializer::ReadStores mod_stores;
    if (lua::lua && optional("mod.s1"))
    {
        serializer.emplace(*lua::lua);
        std::istringstream in{files.read("mod.s1")};
        mod_stores = read_mod_store_values(*serializer, in, file("mod.s1"), lua::ModEnv::StoreType::global);
    }

    // Second pass: every file above passed its check.
    const auto bytes = [&](const char* name) -> const std::string& { return held.at(name); };
    const auto load_v1 = [&](const char* name, quarn_vector1<int>& a, int n) {
        if (held.contains(name))
            decode_v1(bytes(name), file(name), a, n);
    };
    const auto load_v2 = [&](const char* name, quarn_vector2<int>& a, int n, int m) {
        if (held.contains(name))
            decode_v2(bytes(name), file(name), a, n, m);
    };
    load_v1("gdata.s1", gdata, 1000);
    game_data.unpack_from(gdata);
    vantor_data = saved_vantor_data;
    decode_checked_charas(bytes("cdata.s1"), cdata, 0, 57);
    restore_handles(0, 57);
    load_v1("spell.s1", spell, 200);
    decode_checked_inventories(bytes("inv.s1"), g_inv.global(), true);
    load_v2("kitem.s1", itemmemory, 3, 800);
    load_v2("knpc.s1", npcmemory, 2, 800);
    if (held.contains("adata.s1"))
    {
        load_v2("adata.s1", adata, 40, 500);
        saves::area_unpack();
    }
    load_v1("spact.s1", spact, 500);
    if (held.contains("qdata.s1"))
    {
        load_v2("qdata.s1", qdata, 20, 500);
        saves::quest_unpack();
    }
    load_v1("mat.s1", mat, 400);
    load_v1("trait.s1", trait, 500);
    load_v2("pcc.s1", pcc, 30, 20);
    load_v2("card.s1", card, 100, 40);
    load_v2("card_all.s1", card, 4, 1000);
    if (has_recipes)
        load_v1("krecipe.s1", recipememory, 1200);

    artifactlocation = std::move(artifacts);
    newsbuff(0).clear();
    for (const auto& line : news)
    {
        newsbuff(0) += line + '\n';
    }
    arrayfile_set("cdatan1", std::move(chara_names));
    arrayfile_set("qname", std::move(quest_names));
    if (held.contains("deferred_events.s1"))
        event_read(bytes("deferred_events.s1"), file("deferred_events.s1"));
    if (lua::lua)
    {
        clear_mod_stores(lua::ModEnv::StoreType::global);
        if (serializer)
            serializer->install_mod_store_data(mod_stores, lua::ModEnv::StoreType::global);
    }
}



// The global files of the game, in their fixed order, in `files`.
void fmode_7_8(bool read, SaveFileSet& files)
{
    if (!files.held_in_memory() && !fs::exists(files.folder()))
    {
        fs::create_directory(files.folder());
    }
    const auto file = [&](const char* name) { return files.path(name); };
    // A folder on disk is listed once for the reading: which of its files
    // are there is looked up in the listing, not asked of each file.
    std::unordered_set<std::string> listed;
    const bool read_listing = read && !files.held_in_memory();
    if (read_listing)
    {
        for (const auto& entry : lib::filesystem::iter_dir(files.folder()))
            listed.insert(entry.path().filename().string());
    }
    const auto optional = [&](const char* name) {
        return read_listing ? listed.contains(name) : files.exists(name);
    };
    const auto require = [&](const char* name) {
        if (!optional(name))
            throw std::runtime_error{"Damaged save: " + u8(file(name)) + " is missing"};
    };

    if (read)
    {
        for (const auto* required : required_global_files)
            require(required);
    }
    else
    {
        const auto header = SaveHeader::current_state();
        files.write(classic_filename, header.to_classic_text());
        files.write(vantor_filename, header.to_json_text());
        std::ostringstream version;
        latest_version.write_to(version);
        files.write("version.s0", std::move(version).str());
    }

    if (read)
    {
        if (current_format)
        {
            for (const auto* name : current_format_global_files)
                require(name);
        }
        read_global_files(files, optional, require);
        // The player's and the allies' references to items of the current
        // map (an activity's item, the AI's) find them only when the map's
        // items are read (until then they may find the running game's
        // items of that id): they wait in the queue for that read, which
        // resolves them again and empties it. Only references inside the
        // records of slots 0 to 55 wait. The load clears slot 56 before the
        // map is read, and the equipment references lie in a vector that a
        // character's reset frees; a later pass through those would write
        // through freed memory (they name the character's own items, read
        // here, and are done).
        eobject::resolve_pending_ids_keeping<Item>([](const OptionalItemRef* ref) {
            const std::less<const void*> before;
            const void* first = &cdata[0];
            const void* end = &cdata[CData::first_map_local - 2] + 1; // past slot 55
            return !before(ref, first) && before(ref, end);
        });
        if (!eobject::internal::_pending_ids<Item>().empty())
            resolve_flag = true;
        return;
    }

    game_data.pack_to(gdata);
    files.write("gdata.s1", encode_v1(gdata, 1000));
    {
        std::string out;
        OArchive ar{out};
        serialization::serialize(ar, vantor_data);
        files.write("vantor_data.s1", std::move(out));
    }
    files.write("cdata.s1", encode_charas(cdata, 0, 57));
    files.write("spell.s1", encode_v1(spell, 200));
    files.write("inv.s1", encode_inventories(g_inv.global()));
    files.write("kitem.s1", encode_v2(itemmemory, 3, 800));
    files.write("knpc.s1", encode_v2(npcmemory, 2, 800));
    saves::area_pack();
    files.write("adata.s1", encode_v2(adata, 40, 500));
    files.write("spact.s1", encode_v1(spact, 500));
    saves::quest_pack();
    files.write("qdata.s1", encode_v2(qdata, 20, 500));
    files.write("mat.s1", encode_v1(mat, 400));
    files.write("trait.s1", encode_v1(trait, 500));
    files.write("pcc.s1", encode_v2(pcc, 30, 20));
    files.write("card.s1", encode_v2(card, 100, 40));
    files.write("card_all.s1", encode_v2(card, 4, 1000));
    files.write("krecipe.s1", encode_v1(recipememory, 1200));
    {
        std::string art;
        for (const auto& line : artifactlocation)
        {
            art += line + '\n';
        }
        files.write("art.log", std::move(art));
    }
    files.write("news.log", newsbuff(0));
    files.write("cdatan.s1", arrayfile_text("cdatan1"), "Error: fail to write ");
    files.write("qname.s1", arrayfile_text("qname"), "Error: fail to write ");
    if (optional("gdatan.s1"))
        files.remove("gdatan.s1");
    files.write("deferred_events.s1", event_bytes());
    files.write("mod.s1", mod_store_bytes(lua::ModEnv::StoreType::global));
}



const char* const gene_files[] = {
    "g_cdata.s1",
    "g_spell.s1",
    "g_inv.s1",
    "g_spact.s1",
    "g_mat.s1",
    "g_card.s1",
    "g_card_all.s1",
    "g_genetemp.s1",
};

void gene_write()
{
    auto& pc = cdata.player();
    playerheader(0) = serialization::name_line(pc, 0) + "(Lv" +
        std::to_string(serialization::chara_level(pc)) + ")の遺伝子";
    write_bytes(tmp_file("gene_header.txt"), playerheader(0), "Error: fail to write ");
    save_fs_add("gene_header.txt");
    for (const auto* name : gene_files)
    {
        save_fs_add(name);
    }
    save_charas(tmp_file("g_cdata.s1"), cdata, 0, 57);
    save_v1(tmp_file("g_spell.s1"), spell, 200);
    save_inventories(tmp_file("g_inv.s1"), g_inv.global());
    save_v1(tmp_file("g_spact.s1"), spact, 500);
    save_v1(tmp_file("g_mat.s1"), mat, 400);
    save_v2(tmp_file("g_card.s1"), card, 100, 40);
    save_v2(tmp_file("g_card_all.s1"), card, 4, 1000);
    save_v1(tmp_file("g_genetemp.s1"), genetemp, 1000);
}

// The gene's items are not entered in the id table (they would clash with
// the running game's); the characters' references are connected to them
// here, by id, and the queue is left empty.
void gene_read()
{
    const auto folder = filesystem::dirs::save(geneuse);
    const auto file = [&](const char* name) { return folder / name; };
    const auto optional = [&](const char* name) { return fs::exists(file(name)); };
    auto& pending = eobject::internal::_pending_ids<Item>();
    const auto pending_before = pending.size();
    try
    {
        if (optional("g_cdata.s1"))
            load_charas(file("g_cdata.s1"), cdata, 0, 57);
        if (optional("g_spell.s1"))
            load_v1(file("g_spell.s1"), spell, 200);
        if (optional("g_inv.s1"))
            load_inventories(file("g_inv.s1"), g_inv.global(), false);
        if (optional("g_spact.s1"))
            load_v1(file("g_spact.s1"), spact, 500);
        if (optional("g_mat.s1"))
            load_v1(file("g_mat.s1"), mat, 400);
        if (optional("g_card.s1"))
            load_v2(file("g_card.s1"), card, 100, 40);
        if (optional("g_card_all.s1"))
            load_v2(file("g_card_all.s1"), card, 4, 1000);
        if (optional("g_genetemp.s1"))
            load_v1(file("g_genetemp.s1"), genetemp, 1000);
    }
    catch (...)
    {
        pending.resize(pending_before);
        throw;
    }
    std::unordered_map<eobject::Id, ItemRef, eobject::IdHash> items;
    for (auto& inv : g_inv.global())
    {
        for (const auto& item : inv)
        {
            items.emplace(item->object_id, item);
        }
    }
    for (auto it = pending.begin() + static_cast<std::ptrdiff_t>(pending_before);
         it != pending.end();
         ++it)
    {
        const auto found = items.find(it->second);
        if (found == items.end())
            it->first->reset();
        else
            *it->first = found->second;
    }
    pending.resize(pending_before);
}



void map_delete(bool layout_only)
{
    const auto name = [](const char* prefix) {
        return std::string{prefix} + mid + ".s2";
    };
    if (layout_only && !save_fs_exists(name("mdata_")))
        return;
    if (!save_fs_exists(name("map_")))
        return;
    save_fs_remove(name("map_"));
    if (!layout_only)
    {
        for (const auto* prefix : {"cdata_", "cdatan_", "inv_", "mod_map_"})
            save_fs_remove(name(prefix));
    }
    for (const auto* prefix : {"mdata_", "mdatan_", "mef_"})
        save_fs_remove(name(prefix));
}

void area_delete()
{
    saves::area_clear(area);
    const auto pattern = area_file_pattern(area);
    for (const auto& folder : {filesystem::dirs::save(playerid), filesystem::dirs::tmp()})
    {
        // A game not saved yet has no save folder.
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : filesystem::glob_files(folder, pattern))
        {
            save_fs_remove(entry.path().filename());
        }
    }
}

void temp_delete()
{
    // The listing has told each file's type already: the files are unlinked
    // without another look at them.
    for (const auto& entry :
         filesystem::glob_files(filesystem::dirs::tmp(), temp_file_pattern))
    {
        if (::unlink(entry.path().c_str()) != 0 && errno != ENOENT)
        {
            throw fs::filesystem_error{
                "cannot remove a working file", entry.path(),
                boost::system::error_code{errno, boost::system::system_category()}};
        }
    }
}

void map_characters_read()
{
    const auto name = "cdata_" + mid + ".s2";
    if (!fs::exists(tmp_file(name)))
        return;
    save_fs_exists(name);
    load_charas(tmp_file(name), cdata, 57, CData::max_chara);
    arrayfile(true, "cdatan2", tmp_file("cdatan_" + mid + ".s2"));
    resolve_flag = true;
}

} // namespace



void prepare_working_folder()
{
    lock_working_folder();
    ctrl_file(FileOperation::temp_delete);
}



bool will_resolve_object_reference()
{
    return resolve_flag;
}



void set_reading_current_format(bool current)
{
    current_format = current;
}

bool reading_current_format()
{
    return current_format;
}



void ctrl_file(FileOperation op)
{
    log::info("save.ctrl_file") << "ctrl_file " << static_cast<int>(op)
                                << " mid: " << mid << " fmapfile: " << fmapfile;
    update_play_time();
    switch (op)
    {
    case FileOperation::map_read: fmode_1_2(true); break;
    case FileOperation::map_write: fmode_1_2(false); break;
    case FileOperation::custom_map_read: custom_map_read(fmapfile); break;
    case FileOperation::save_delete:
        fs::remove_all(filesystem::dirs::save(playerid));
        break;
    case FileOperation::temp_delete: temp_delete(); break;
    case FileOperation::map_delete: map_delete(false); break;
    case FileOperation::map_delete_layout: map_delete(true); break;
    case FileOperation::area_delete: area_delete(); break;
    case FileOperation::gene_write: gene_write(); break;
    case FileOperation::gene_read: gene_read(); break;
    case FileOperation::custom_map_reload: custom_map_reload(fmapfile); break;
    case FileOperation::map_characters_read: map_characters_read(); break;
    default: break;
    }
}



void ctrl_file(FileOperation2 op, SaveFileSet& files)
{
    log::info("save.ctrl_file") << "ctrl_file2 " << static_cast<int>(op)
                                << " mid: " << mid << " filepath: " << u8(files.folder())
                                << (files.held_in_memory() ? " (in memory)" : "");
    update_play_time();
    if (op == FileOperation2::global_read || op == FileOperation2::global_write)
        fmode_7_8(op == FileOperation2::global_read, files);
}



void ctrl_file(FileOperation2 op, const lib::filesystem::path& path)
{
    log::info("save.ctrl_file") << "ctrl_file2 " << static_cast<int>(op)
                                << " mid: " << mid << " filepath: " << u8(path);
    update_play_time();
    switch (op)
    {
    case FileOperation2::map_items_read:
        save_fs_exists(path);
        load_inventories(filesystem::dirs::tmp() / path, g_inv.map_local(), true);
        if (resolve_flag)
        {
            eobject::resolve_pending_ids<Item>();
            resolve_flag = false;
        }
        break;
    case FileOperation2::map_items_write:
        save_fs_add(path.filename());
        save_fs_exists(path);
        save_inventories(filesystem::dirs::tmp() / path, g_inv.map_local());
        break;
    case FileOperation2::global_read:
    case FileOperation2::global_write:
    {
        auto files = SaveFileSet::on_disk(path);
        fmode_7_8(op == FileOperation2::global_read, files);
        break;
    }
    case FileOperation2::deck_write:
        save_fs_add(path.filename());
        save_v1(path, deck, 1000);
        break;
    case FileOperation2::deck_read: load_v1(path, deck, 1000); break;
    default: break;
    }
}

} // namespace quarn
