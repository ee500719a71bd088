/*
 * Brings a save folder of an older format up to the latest one. update_save_data copies the
 * folder, runs the numbered steps on the copy one format at a time, and swaps the copy in only
 * when all of them succeeded. A failure deletes the copy, leaves the save as it was, and is
 * reworded to speak of the save instead of the copy.
 */
#include "saves/migration.hpp"

#include <array>
#include <sstream>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"
#include "app/version.hpp"
#include "saves/archive.hpp"
#include "saves/migration_steps.hpp"
#include "saves/save_game.hpp"

namespace fs = boost::filesystem;

namespace quarn
{

namespace
{

// A failure to read the file passes through as it is; only a failure to parse its contents is
// reworded here.
Version read_version(const lib::filesystem::path& save_dir)
{
    const auto path = save_dir / "version.s0";
    std::istringstream in{serialization::binary::read_file(path)};
    Version v;
    try
    {
        v.read_from(in);
    }
    catch (const std::exception& e)
    {
        throw std::runtime_error{
            "Damaged save file " + lib::filesystem::to_u8string(path) + ": " +
            e.what()};
    }
    return v;
}

void write_latest_version(const lib::filesystem::path& save_dir)
{
    std::ostringstream out;
    latest_version.write_to(out);
    serialization::binary::write_bytes(save_dir / "version.s0", std::move(out).str());
}

} // namespace



// Turns an error raised on the working copy into one about the player's save, since the copy is
// deleted by the time the message is seen. An error that doesn't mention the copy's path, such as
// the one for a too old save, comes back unchanged.
std::runtime_error old_save_error(
    const lib::filesystem::path& save_dir,
    const lib::filesystem::path& work,
    int serial,
    const std::string& error)
{
    const auto work_text = lib::filesystem::to_u8string(work) + "/";
    if (error.find(work_text) == std::string::npos)
        return std::runtime_error{error};
    const auto save_text = lib::filesystem::to_u8string(save_dir);
    const auto told = "Damaged save " + save_text + ": its version.s0 gives the save format #" +
        std::to_string(serial) + ", but ";
    // "Damaged save file <copy>/<file>: <why>": the file and why.
    const std::string damaged = "Damaged save file " + work_text;
    // With the copy at W, "Damaged save file W/a.s1: cut short" splits into file "a.s1" and reason
    // "cut short", giving "a.s1 does not read as a file of that format (cut short)". Without a ":
    // " the whole rest is the file and no reason is added.
    if (error.rfind(damaged, 0) == 0)
    {
        const auto rest = error.substr(damaged.size());
        const auto colon = rest.find(": ");
        const auto file = rest.substr(0, colon);
        const auto why = colon == std::string::npos ? std::string{} : rest.substr(colon + 2);
        return std::runtime_error{
            told + file + " does not read as a file of that format" +
            (why.empty() ? std::string{} : " (" + why + ")")};
    }
    // Any other error about a file of the copy names the save's own file.
    auto why = error;
    for (auto at = why.find(work_text); at != std::string::npos; at = why.find(work_text, at))
    {
        why.replace(at, work_text.size(), save_text + "/");
        // Moves past the path just inserted, the extra 1 being its slash, so the search never
        // rescans its own replacement.
        at += save_text.size() + 1;
    }
    return std::runtime_error{told + "its files do not read as files of that format (" + why + ")"};
}



// The old folder is moved aside, not deleted, before the new one takes its name: if the second
// rename fails, the old save still exists whole under the backup name. A leftover backup is
// removed first to free that name.
void replace_folder(const lib::filesystem::path& from, const lib::filesystem::path& to)
{
    auto backup = to;
    backup += backup_suffix;
    fs::remove_all(backup);
    fs::rename(to, backup);
    fs::rename(from, to);
    fs::remove_all(backup);
}



// Runs the single step that lifts a folder from format `serial` to the next. When the latest
// serial rises, the former latest needs a case here, because an unmatched number above 14 returns
// without an error.
void _update_save_data(const lib::filesystem::path& save_dir, int serial)
{
    switch (serial)
    {
    case 15: _update_save_data_15(save_dir); return;
    case 16: _update_save_data_16(save_dir); return;
    case 17: _update_save_data_17(save_dir); return;
    case 18: _update_save_data_18(save_dir); return;
    case 19: _update_save_data_19(save_dir); return;
    case 20: _update_save_data_20(save_dir); return;
    default: break;
    }
    if (serial <= 14)
    {
        throw std::runtime_error{
            "Too old save! Please update the save in v0.5.0 first."};
    }
}



// Refusing a save newer than the program also guarantees that the migration loop, which counts up
// until it equals the latest serial, comes to an end.
int save_serial(const lib::filesystem::path& save_dir)
{
    const auto version = read_version(save_dir);
    if (version.serial_id > latest_version.serial_id)
    {
        throw std::runtime_error{"Incompatible save data!"};
    }
    return version.serial_id;
}



void migrate_folder_in_place(const lib::filesystem::path& folder)
{
    const int latest = latest_version.serial_id;
    // A save of format 18 runs step 18, then 19, and so on, each step relying on the layout the
    // one before it left.
    for (int s = save_serial(folder); s != latest; ++s)
    {
        log::info("save.update")
            << "Update save data from #" << s << " to #" << s + 1 << ".";
        _update_save_data(folder, s);
    }
    // Every map of the current format has its map store file; an empty
    // store reads as the missing one did.
    for (const auto& entry : lib::filesystem::glob_files(folder, "mdata_.*\\.s2"))
    {
        const auto name = lib::filesystem::to_u8string(entry.path().filename());
        // Dropping the six characters of "mdata_" keeps the map's own part: "mdata_5_101.s2" gives
        // "mod_map_5_101.s2".
        const auto store = folder / ("mod_map_" + name.substr(6));
        if (!fs::exists(store))
        {
            std::ostringstream empty;
            serialization::binary::OArchive ar{empty};
            ar.uint64(0);
            serialization::binary::write_bytes(store, std::move(empty).str());
        }
    }
    // Written after the steps and the store files, so an exception in either keeps this stamp from
    // being set.
    write_latest_version(folder);
}



void update_save_data(const lib::filesystem::path& save_dir)
{
    const int serial = save_serial(save_dir);
    if (serial == latest_version.serial_id)
    {
        return;
    }

    auto work = save_dir;
    work += staging_suffix;
    // A copy left by an interrupted run would mix its files with the fresh ones.
    fs::remove_all(work);
    lib::filesystem::copy_recursively(save_dir, work);
    try
    {
        migrate_folder_in_place(work);
    }
    catch (const std::runtime_error& e)
    {
        boost::system::error_code ignored;
        // The overload with an error code doesn't throw, so a failed cleanup cannot hide the
        // migration error.
        fs::remove_all(work, ignored);
        throw old_save_error(save_dir, work, serial, e.what());
    }
    catch (...)
    {
        boost::system::error_code ignored;
        fs::remove_all(work, ignored);
        throw;
    }
    replace_folder(work, save_dir);
}

} // namespace quarn
