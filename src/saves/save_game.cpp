#include "saves/save_game.hpp"
#include "game/item/inventory_menu.hpp"

#include <utility>
#include <algorithm>
#include <thread>
#include <limits>
#include <sstream>

#include <boost/filesystem/operations.hpp>

#include <unistd.h>

#include "app/log.hpp"
#include "app/version.hpp"
#include "app/wizard.hpp"
#include "config/config.hpp"
#include "database/item_db.hpp"
#include "game/item/set_item_info.hpp"
#include "game/item/item_functions.hpp"
#include "game/item/item.hpp"
#include "game/audio/audio.hpp"
#include "game/blending/blending.hpp"
#include "game/chara/chara.hpp"
#include "game/draw/draw.hpp"
#include "game/map/map_entry.hpp"
#include "game/seams.hpp"
#include "game/chara/character.hpp"
#include "game/core/eobject_id_table.hpp"
#include "game/core/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "saves/archive.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/map_record.hpp"
#include "saves/migration.hpp"
#include "saves/save_files.hpp"
#include "saves/save_fs.hpp"
#include "text/message.hpp"
#include "ui/screen_update.hpp"

namespace fs = boost::filesystem;

namespace quarn
{

namespace
{

bool will_autosave = false;

// The user map, where saving is refused, and a map where autosaves are
// skipped.
constexpr int user_map_id = 35;
constexpr int no_autosave_map_id = 40;

bool ends_with(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() &&
        s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

lib::filesystem::path with_suffix(lib::filesystem::path p, const char* suffix)
{
    p += suffix;
    return p;
}

void print(const std::string& key, ColorIndex color)
{
    seams::print_message(i18n::s.get(key), color);
}

// The previous save's folder, once the new save is in place, moves into the
// working folder and is emptied there on a thread of its own: removing
// files can wait on the disk (a file system that discards freed blocks at
// once waits for each). Only one removal runs at a time; the next save or
// load waits for it, by joining the thread: the thread's own last frees
// are over then too, so a fork that follows (the tests fork) does not
// copy a memory allocator locked half-way. One left by a program that
// stopped is removed then. The record of the removal is never destroyed:
// a removal still running when the program ends must find it there. A
// forked copy of the program (which has no removal thread) only forgets it.
struct BackupRemoval
{
    std::thread* thread = nullptr;
    ::pid_t owner = 0;
};

BackupRemoval& backup_removal()
{
    static auto* removal = new BackupRemoval;
    return *removal;
}

void wait_for_backup_removal()
{
    auto& removal = backup_removal();
    if (removal.thread == nullptr)
        return;
    if (removal.owner == ::getpid())
    {
        removal.thread->join();
        delete removal.thread;
    }
    // In a forked copy the thread is not there to join; its record is
    // dropped as it stands.
    removal.thread = nullptr;
}

lib::filesystem::path discarded_save_folder()
{
    return filesystem::dirs::tmp() / "discarded_save";
}

void remove_backup(const lib::filesystem::path& backup)
{
    wait_for_backup_removal();
    const auto discarded = discarded_save_folder();
    boost::system::error_code ec;
    fs::remove_all(discarded, ec);
    fs::rename(backup, discarded, ec);
    if (ec)
    {
        // Not on the same file system (or an old one still there): removed
        // here and now.
        fs::remove_all(backup);
        return;
    }
    auto& removal = backup_removal();
    removal.owner = ::getpid();
    removal.thread = new std::thread{[discarded] {
        // Whatever is left is removed by the next save.
        boost::system::error_code ignored;
        fs::remove_all(discarded, ignored);
    }};
}

} // namespace



bool is_save_work_folder(const std::string& folder_name)
{
    return ends_with(folder_name, staging_suffix) || ends_with(folder_name, backup_suffix);
}



void recover_save_folders()
{
    wait_for_backup_removal();
    const auto root = filesystem::dirs::save();
    if (!fs::is_directory(root))
        return;
    // A save whose rename into place was cut off gets its backup back.
    for (const auto& entry : lib::filesystem::glob_dirs(root))
    {
        const auto name = lib::filesystem::to_u8string(entry.path().filename());
        if (!ends_with(name, backup_suffix))
            continue;
        const auto save = root / name.substr(0, name.size() - std::string{backup_suffix}.size());
        if (!fs::exists(save))
        {
            fs::rename(entry.path(), save);
            log::info("save") << "Recovered " << lib::filesystem::to_u8string(save);
        }
    }
    for (const auto& entry : lib::filesystem::glob_dirs(root))
    {
        const auto name = lib::filesystem::to_u8string(entry.path().filename());
        if (is_save_work_folder(name))
            fs::remove_all(entry.path());
    }
}



void save_map_local_data()
{
    prepare_charas_for_map_unload();
    saves::clear_cell_blood();
    ctrl_file(FileOperation::map_write);
    ctrl_file(FileOperation2::map_items_write, "inv_" + mid + ".s2");
}



void save_set_autosave()
{
    will_autosave = true;
}

bool save_autosave_requested()
{
    return will_autosave;
}



void save_autosave_if_needed()
{
    if (!will_autosave)
        return;
    will_autosave = false;
    if (debug_is_wizard())
        return;
    if (game_data.current_map == user_map_id ||
        game_data.current_map == no_autosave_map_id || !g_config.autosave)
        return;
    save_game(false, false);
}



bool save_game(bool no_message, bool no_sound)
{
    // Sound: the write chime.
    if (!no_sound)
        snd("core.write1");
    log::info("save") << "Save: " << playerid;

    // The user map refuses to be saved; nothing is written, and the
    // message that the game was saved is not printed after the refusal.
    if (game_data.current_map == user_map_id)
    {
        print("core.misc.save.cannot_save_in_user_map", ColorIndex::red);
        update_screen();
        return false;
    }

    // The current map into the working folder.
    ctrl_file(FileOperation::map_write);
    ctrl_file(FileOperation2::map_items_write, "inv_" + mid + ".s2");

    // Stage the new save beside the old one: the old save's files linked
    // (not copied) into it, the working files committed, the global files
    // and header written. Every file put into the staging folder replaces
    // the linked one, so the old save, which shares those files until it
    // is removed, never changes.
    recover_save_folders();
    const auto root = filesystem::dirs::save();
    const auto save_dir = filesystem::dirs::save(playerid);
    const auto staging = with_suffix(save_dir, staging_suffix);
    const auto backup = with_suffix(save_dir, backup_suffix);
    using serialization::binary::file_step;
    file_step();
    fs::remove_all(staging);
    file_step();
    if (fs::exists(save_dir))
        lib::filesystem::link_recursively(save_dir, staging);
    else
        fs::create_directory(staging);
    save_fs_save(staging);
    ctrl_file(FileOperation2::global_write, staging);

    // Move it into place whole.
    file_step();
    if (fs::exists(save_dir))
        fs::rename(save_dir, backup);
    file_step();
    fs::rename(staging, save_dir);
    file_step();
    remove_backup(backup);

    save_fs_clear();
    log::info("save") << "Save end:" << playerid;
    if (!no_message)
        print("core.ui.save", ColorIndex::orange);
    return true;
}



namespace
{

// The folder that a load reads: the save folder itself when it is of the
// current format; otherwise a copy of it beside it (the staging folder),
// given its version record when it has none and migrated. Nothing is
// written into the save folder here; a refusal removes the copy. `serial`
// is the save format that the folder's version.s0 gives (0 without one).
lib::filesystem::path prepare_save_folder(const lib::filesystem::path& save_dir, int& serial)
{
    serial = 0;
    if (!fs::is_directory(save_dir))
    {
        throw std::runtime_error{
            "No save folder " + lib::filesystem::to_u8string(save_dir)};
    }
    const bool has_version = fs::exists(save_dir / "version.s0");
    if (!has_version)
    {
        const auto old = save_dir / "vantor_data.s1";
        const std::string refusal = "Please update your save in v0.2.7 first.";
        if (!fs::exists(old))
            throw std::runtime_error{refusal};
        const auto data = serialization::binary::read_file(old);
        serialization::binary::IArchive ar{data};
        std::array<int, 3> v{};
        try
        {
            for (auto& x : v)
                ar.int32(x);
        }
        catch (const serialization::binary::ArchiveError&)
        {
            throw std::runtime_error{refusal};
        }
        if (v != std::array<int, 3>{0, 2, 7})
            throw std::runtime_error{refusal};
    }
    else
    {
        serial = save_serial(save_dir);
        if (serial == latest_version.serial_id)
            return save_dir;
    }

    const auto work = with_suffix(save_dir, staging_suffix);
    fs::remove_all(work);
    try
    {
        lib::filesystem::copy_recursively(save_dir, work);
        if (!has_version)
        {
            Version first{0, 2, 8, 0, "", "", ""};
            std::ostringstream out;
            first.write_to(out);
            serialization::binary::write_bytes(work / "version.s0", std::move(out).str());
        }
        migrate_folder_in_place(work);
    }
    catch (const std::runtime_error& e)
    {
        boost::system::error_code ignored;
        fs::remove_all(work, ignored);
        throw old_save_error(save_dir, work, serial, e.what());
    }
    catch (...)
    {
        boost::system::error_code ignored;
        fs::remove_all(work, ignored);
        throw;
    }
    return work;
}

} // namespace



void load_save_data()
{
    log::info("save") << "Load: " << playerid;
    recover_save_folders();
    const auto save_dir = filesystem::dirs::save(playerid);
    int serial = 0;
    const auto source = prepare_save_folder(save_dir, serial);
    const bool migrated = source != save_dir;

    // The global reading refuses a damaged save before anything of the
    // running game changes, so a failed load leaves the game as it was.
    const auto forget_the_reading = [&] {
        set_reading_current_format(true);
        eobject::internal::_pending_ids<Item>().clear();
        if (migrated)
        {
            boost::system::error_code ignored;
            fs::remove_all(source, ignored);
        }
    };
    try
    {
        // A migrated save may lack files that the current format has.
        set_reading_current_format(!migrated);
        ctrl_file(FileOperation2::global_read, source);
    }
    catch (const std::runtime_error& e)
    {
        forget_the_reading();
        // A file of the migrated copy that does not read: the steps took it
        // for a file of the format that version.s0 gave.
        if (migrated)
            throw old_save_error(save_dir, source, serial, e.what());
        throw;
    }
    catch (...)
    {
        forget_the_reading();
        throw;
    }
    set_reading_current_format(true);
    // The converted save, read whole, takes the place of the old one.
    if (migrated)
        replace_folder(source, save_dir);

    // From here on the loaded game owns the working folder.
    save_fs_clear();
    ctrl_file(FileOperation::temp_delete);

    // What only the running game knew is forgotten.
    blending_clear_record();
    chara_delete(cdata[56]);
    set_item_info();
    for (int i = 0; i < 16; ++i)
    {
        if (i == 0 || cdata[i].flags[967])
            create_pcpic(cdata[i], true);
    }
    refresh_speed(cdata.player());
    time_begin = static_cast<int>(timeGetTime() / 1000);
    log::info("save") << "Load end: " << playerid;
}



bool quicksave()
{
    log::info("save") << "Quick save";
    return save_game(true, true);
}



void quickload()
{
    Message::instance().clear();
    load_save_data();
}



void delete_map_files(const std::string& map_id)
{
    const auto kept = mid;
    mid = map_id;
    if (save_fs_exists("mdata_" + mid + ".s2"))
        ctrl_file(FileOperation::map_delete);
    mid = kept;
}



void save_gene()
{
    ctrl_file(FileOperation::gene_write);
}



void load_gene_files()
{
    ctrl_file(FileOperation::gene_read);
    allocate_and_clear_vector(spell, 200);
    allocate_and_clear_vector(spact, 500);
    for (auto& chara : cdata)
    {
        chara.set_state(Character::State::empty);
    }
    cdata[56] = cdata[0];
    cdata[56].index = 56;
    cdata[0].clear();

    // The previous character's items that a new character may keep wait in
    // the temporary inventory.
    inv_open_tmp_inv_no_physical_file();
    for (const auto& item : g_inv.pc())
    {
        const int id = static_cast<int>(item->id);
        if (id == 511)
            continue;
        if (id == 717)
            ruvidueaster = 1;
        const auto* data = the_item_db[id];
        if ((data && data->subcategory == 53100) || id == 578 ||
            item->quality == Quality::special || item->has_flag(ItemFlag::is_precious))
            continue;
        if (data && data->category == 25000)
            item->count = -1;
        item->body_part = 0;
        const auto slot = inv_make_free_slot_force(g_inv.tmp());
        if (!slot)
            break; // every kept slot holds an equipped item
        item_separate(item, *slot, item->number);
    }

    // Every slot but 56, which holds the previous character until the new
    // one has inherited from it.
    for (auto& chara : cdata)
    {
        if (chara.index != 56)
            chara_delete(chara);
    }
    game_data.play_time = genetemp(805);
}



void get_inheritance()
{
    inv_close_tmp_inv("shop3.s2");
    const auto& previous = cdata[56];
    int attributes = 0;
    for (int id = 10; id < 20; ++id)
        attributes += previous.skills.base_level(id);
    int skills = 0;
    for (int id = 100; id < 400; ++id)
        skills += previous.skills.base_level(id);
    const int platinum = std::clamp((attributes - 250) / 7, 5, 50);
    const int bonus = std::clamp((skills - 250) / 8, 5, 40);
    const int gold = std::clamp(previous.gold / 100, 1000, 100000);

    auto& pc = cdata.player();
    earn_gold(pc, gold);
    earn_platinum(pc, platinum);
    pc.skill_bonus += bonus;
    for (int i = 0; i < 400; ++i)
        mat(i) = mat(i) / 3;
}

} // namespace quarn
