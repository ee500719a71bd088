#include "app/filesystem.hpp"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <mutex>
// GCC 12 warns falsely about std::function members inside <regex> at -O1.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <stdexcept>
#include <string_view>

#include <boost/filesystem/operations.hpp>

namespace fs = boost::filesystem;

namespace lib::filesystem
{

path from_u8string(const std::string& s)
{
    return path{s};
}

path from_u8string(std::string&& s)
{
    return path{std::move(s)};
}

path from_u8string(const char* s)
{
    return path{s};
}

std::string to_u8string(const path& p)
{
    return p.string();
}



std::optional<path> get_executable_path()
{
    // A result that fills the whole buffer may have been cut short.
    constexpr std::size_t buffer_size = 1025;
    std::array<char, buffer_size> buffer{};
    const auto length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
    {
        return std::nullopt;
    }
    return path{std::string(buffer.data(), static_cast<std::size_t>(length))};
}



path canonical(const path& p)
{
    return fs::canonical(p);
}

path relative(const path& p, const path& base)
{
    return fs::relative(p, base);
}



bool is_portable_path(const path& p)
{
    if (!fs::portable_name(p.string()))
    {
        return false;
    }

    static constexpr std::array<std::string_view, 22> reserved_names = {
        "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4",
        "com5", "com6", "com7", "com8", "com9", "lpt1", "lpt2", "lpt3",
        "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9",
    };
    for (const auto& element : p)
    {
        const auto stem = element.stem().string();
        if (std::find(reserved_names.begin(), reserved_names.end(), stem) !=
            reserved_names.end())
        {
            return false;
        }
    }
    return true;
}



namespace
{

// Whether an existing file is plainly inside the folder: its path is the
// folder's followed by plain names, and neither the file nor any folder
// between them is a link, so that resolving it cannot lead elsewhere. This
// costs one lstat per name below the folder, where resolving both paths
// costs one per name of each from the root of the file system; the mod
// loader asks this for every script and data file it reads. False says
// nothing: the full resolution decides then.
bool plainly_inside(const path& file, const path& dir)
{
    auto it = file.begin();
    for (const auto& element : dir)
    {
        if (it == file.end() || *it != element)
            return false;
        ++it;
    }
    if (it == file.end())
        return false;
    path walked = dir;
    for (; it != file.end(); ++it)
    {
        const auto name = it->native();
        if (name.empty() || name == "." || name == ".." || name == "/")
            return false;
        walked /= *it;
        boost::system::error_code ec;
        const auto type = fs::symlink_status(walked, ec).type();
        if (ec || type == fs::symlink_file || type == fs::file_not_found || type == fs::status_error)
            return false;
        if (std::next(it) != file.end() && type != fs::directory_file)
            return false;
    }
    return true;
}

} // namespace



bool file_contained_in_dir(const path& file, const path& dir)
{
    if (file.empty())
    {
        return false;
    }
    if (plainly_inside(file, dir))
    {
        return true;
    }
    // The whole path is resolved, the file itself included: a link inside
    // the folder that points out of it is outside. A file that does not
    // exist yet is placed by its folder.
    boost::system::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    path resolved;
    if (!ec && status.type() != fs::file_not_found && status.type() != fs::status_error)
    {
        resolved = fs::canonical(file, ec);
        if (ec)
        {
            return false; // a link to nowhere
        }
    }
    else
    {
        const auto parent = file.parent_path();
        if (!fs::exists(parent, ec))
        {
            return false;
        }
        const auto name = file.filename();
        if (name == "." || name == "..")
        {
            return false;
        }
        resolved = fs::canonical(parent, ec);
        if (ec)
        {
            return false;
        }
        resolved /= name;
    }
    const auto canonical_dir = fs::canonical(dir);

    auto it = resolved.begin();
    for (const auto& element : canonical_dir)
    {
        if (it == resolved.end() || *it != element)
        {
            return false;
        }
        ++it;
    }
    return true;
}



namespace
{

void copy_tree(const path& from, const path& to, bool link)
{
    if (!fs::exists(from) || !fs::is_directory(from))
    {
        throw std::runtime_error{
            "Source must be an existing directory: " + from.string()};
    }
    if (fs::exists(to))
    {
        throw std::runtime_error{"Destination must not exist: " + to.string()};
    }
    if (!fs::create_directories(to))
    {
        throw std::runtime_error{"Failed to create directory: " + to.string()};
    }

    for (const auto& entry : iter_dir(from))
    {
        const auto target = to / entry.path().filename();
        if (fs::is_directory(entry.path()))
        {
            copy_tree(entry.path(), target, link);
            continue;
        }
        if (link)
        {
            // A file system without hard links (or a folder on another
            // one) gets a copy instead.
            boost::system::error_code ec;
            fs::create_hard_link(entry.path(), target, ec);
            if (!ec)
                continue;
        }
        fs::copy_file(entry.path(), target, fs::copy_options::none);
    }
}

} // namespace



void copy_recursively(const path& from, const path& to)
{
    copy_tree(from, to, false);
}



void link_recursively(const path& from, const path& to)
{
    copy_tree(from, to, true);
}



namespace
{

// The filter is given each entry's path and type. The type is the one the
// listing tells where the file system gives it (boost's listing looks at
// every entry once more); a link, or an entry of unknown type, is looked at
// with its link followed.
template <typename Filter>
std::vector<dir_entry> iter_dir_filtered(const path& dir, Filter filter)
{
    std::vector<dir_entry> result;
    DIR* listing = ::opendir(dir.c_str());
    if (!listing)
    {
        throw fs::filesystem_error{
            "cannot list the folder", dir,
            boost::system::error_code{errno, boost::system::system_category()}};
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> closing{listing, ::closedir};
    while (const dirent* entry = ::readdir(listing))
    {
        const std::string_view name{entry->d_name};
        if (name == "." || name == "..")
        {
            continue;
        }
        auto entry_path = dir / entry->d_name;
        fs::file_type type = fs::status_error;
        switch (entry->d_type)
        {
        case DT_REG: type = fs::regular_file; break;
        case DT_DIR: type = fs::directory_file; break;
        default:
        {
            boost::system::error_code ignored;
            type = fs::status(entry_path, ignored).type();
            break;
        }
        }
        if (filter(entry_path, type))
        {
            result.emplace_back(std::move(entry_path));
        }
    }
    return result;
}

bool name_matches(const path& p, const std::regex& pattern)
{
    return std::regex_match(to_u8string(p.filename()), pattern);
}

} // namespace



std::vector<dir_entry> iter_dir(const path& dir)
{
    return iter_dir_filtered(dir, [](const path&, fs::file_type) { return true; });
}

std::vector<dir_entry> glob_dirs(const path& dir)
{
    return iter_dir_filtered(
        dir, [](const path&, fs::file_type type) { return type == fs::directory_file; });
}

std::vector<dir_entry> glob_dirs(const path& dir, const std::string& pattern)
{
    const std::regex re{pattern};
    return iter_dir_filtered(dir, [&](const path& p, fs::file_type type) {
        return type == fs::directory_file && name_matches(p, re);
    });
}

std::vector<dir_entry> glob_files(const path& dir, const std::string& pattern)
{
    const std::regex re{pattern};
    return iter_dir_filtered(dir, [&](const path& p, fs::file_type type) {
        return type == fs::regular_file && name_matches(p, re);
    });
}

} // namespace lib::filesystem



namespace quarn::filesystem
{

namespace
{

struct ProgramFolder
{
    std::mutex mutex;
    std::optional<lib::filesystem::path> folder;
    std::optional<lib::filesystem::path> override_folder;
};

ProgramFolder& program_folder_state()
{
    static ProgramFolder state;
    return state;
}

const lib::filesystem::path& program_folder()
{
    auto& state = program_folder_state();
    std::lock_guard lock{state.mutex};
    if (state.override_folder)
    {
        return *state.override_folder;
    }
    if (!state.folder)
    {
        const auto exe_path = lib::filesystem::get_executable_path();
        if (!exe_path)
        {
            throw std::runtime_error{"Error: fail to get excutable path"};
        }
        state.folder = lib::filesystem::canonical(exe_path->parent_path());
    }
    return *state.folder;
}

struct ProfilePaths
{
    lib::filesystem::path current_profile;
    lib::filesystem::path base_save;
    lib::filesystem::path base_user;
};

ProfilePaths& profile_paths()
{
    static ProfilePaths paths;
    return paths;
}

} // namespace



lib::filesystem::path path(std::string_view name)
{
    return program_folder() / lib::filesystem::from_u8string(std::string{name});
}



namespace dirs
{

lib::filesystem::path exe()
{
    return path("");
}

lib::filesystem::path data()
{
    return path("data");
}

lib::filesystem::path graphic()
{
    return path("graphic");
}

lib::filesystem::path locale()
{
    return path("locale");
}

lib::filesystem::path log()
{
    return path("log");
}

lib::filesystem::path map()
{
    return path("map");
}

lib::filesystem::path sound()
{
    return path("sound");
}

lib::filesystem::path tmp()
{
    return path("tmp");
}

lib::filesystem::path mod()
{
    return path("mod");
}

lib::filesystem::path profile_root()
{
    return path("profile");
}

lib::filesystem::path for_mod(std::string_view id, std::string_view version_text)
{
    std::string name{id};
    name += '-';
    name += version_text;
    return mod() / lib::filesystem::from_u8string(std::move(name));
}

lib::filesystem::path current_profile()
{
    return profile_paths().current_profile;
}

lib::filesystem::path save()
{
    return profile_paths().base_save;
}

lib::filesystem::path save(std::string_view name)
{
    return profile_paths().base_save /
        lib::filesystem::from_u8string(std::string{name});
}

lib::filesystem::path user()
{
    return profile_paths().base_user;
}

lib::filesystem::path screenshot()
{
    return current_profile() / "screenshot";
}

lib::filesystem::path user_script()
{
    return current_profile() / "script";
}

void set_profile_directory(const lib::filesystem::path& p)
{
    set_current_profile_directory(p);
    set_base_save_directory(p / "save");
    set_base_user_directory(p / "user");
}

void set_current_profile_directory(const lib::filesystem::path& p)
{
    profile_paths().current_profile = p;
}

void set_base_save_directory(const lib::filesystem::path& p)
{
    profile_paths().base_save = p;
}

void set_base_user_directory(const lib::filesystem::path& p)
{
    profile_paths().base_user = p;
}

} // namespace dirs



namespace files
{

lib::filesystem::path profile_local_config()
{
    return dirs::current_profile() / "config.json";
}

lib::filesystem::path mod_list()
{
    return dirs::current_profile() / "mods.json";
}

lib::filesystem::path keybinding_config()
{
    return path("keybindings.json");
}

} // namespace files



namespace testing
{

void override_program_folder(std::optional<lib::filesystem::path> folder)
{
    auto& state = program_folder_state();
    std::lock_guard lock{state.mutex};
    state.override_folder = std::move(folder);
}

} // namespace testing

} // namespace quarn::filesystem
