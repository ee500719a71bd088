/*
 * Maps profile ids to folders under the profile root, and creates, selects, removes or finds names
 * for those folders. init ties the steps together: it checks the id, creates a missing folder,
 * then loads it. create and load do not check the id themselves, so direct callers must pass a
 * valid one. The selection is handed to filesystem::dirs; the manager itself holds no state.
 */
#include "app/profile.hpp"

#include <fstream>
#include <algorithm>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"

namespace fs = boost::filesystem;

namespace quarn::profile
{

const char* const console_script_text =
    "-- Code here will be executed in the console on startup.\n";

namespace
{

void refuse_invalid_id(const std::string& id)
{
    if (!is_valid_id(id))
    {
        throw std::runtime_error{
            "Invalid profile id '" + id +
            "': use one or more ASCII letters, digits or underscores, and no "
            "reserved device name."};
    }
}

} // namespace



bool is_valid_id(const std::string& id)
{
    const auto is_id_char = [](char c) {
        return ('0' <= c && c <= '9') || ('A' <= c && c <= 'Z') ||
            ('a' <= c && c <= 'z') || c == '_';
    };
    // all_of is true for an empty range, hence the separate empty test. The character test rejects
    // "a/b" and "..", so an id cannot lead outside the profile root.
    return !id.empty() && std::all_of(id.begin(), id.end(), is_id_char) &&
        lib::filesystem::is_portable_path(lib::filesystem::from_u8string(id));
}

bool is_reserved_id(const std::string& id)
{
    return id == "default";
}

bool exists(const std::string& id)
{
    return fs::is_directory(get_dir_for(id));
}

lib::filesystem::path get_dir_for(const std::string& id)
{
    return filesystem::dirs::profile_root() / lib::filesystem::from_u8string(id);
}



ProfileManager& ProfileManager::instance()
{
    static ProfileManager the_manager;
    return the_manager;
}

void ProfileManager::init(const std::string& id)
{
    refuse_invalid_id(id);

    log::info("profile") << "Initialize with '" << id << "'.";
    if (!exists(id))
    {
        log::info("profile") << "Not found '" << id << "'.";
        create(id);
    }
    load(id);
}

void ProfileManager::create(const std::string& id)
{
    log::info("profile") << "Create '" << id << "'.";

    // A fresh program folder has no profile/ yet.
    fs::create_directory(filesystem::dirs::profile_root());
    const auto dir = get_dir_for(id);
    fs::create_directory(dir);
    fs::create_directory(dir / "script");

    // Opening truncates, so calling create on an existing profile resets its console.lua.
    std::ofstream out{(dir / "script" / "console.lua").string(), std::ios::binary};
    out << console_script_text;
}

void ProfileManager::load(const std::string& id)
{
    log::info("profile") << "Load '" << id << "'.";
    filesystem::dirs::set_profile_directory(get_dir_for(id));
}

std::string ProfileManager::generate_new_id()
{
    for (unsigned long long n = 1;; ++n)
    {
        auto id = "profile_" + std::to_string(n);
        // Any entry takes the name: a file, or a link even when what it
        // points to is gone, would make creating the folder fail.
        boost::system::error_code ec;
        const auto status = fs::symlink_status(get_dir_for(id), ec);
        // A missing entry can set ec as well, so the type is tested first; otherwise a free name
        // would be reported as an error. With profile_1 and profile_2 taken, this returns at n =
        // 3.
        if (status.type() == fs::file_not_found)
        {
            return id;
        }
        if (ec)
        {
            throw fs::filesystem_error{"Cannot read the profile folder", get_dir_for(id), ec};
        }
    }
}

void ProfileManager::delete_(const std::string& id)
{
    // Must precede the removal: an empty id would resolve to the profile root itself and remove
    // every profile.
    refuse_invalid_id(id);
    fs::remove_all(get_dir_for(id));
}

} // namespace quarn::profile
