#pragma once

// Paths of the program. Two layers:
// - lib::filesystem: a small general library over Boost.Filesystem (UTF-8
//   conversions, the executable's path, containment and portability tests,
//   recursive copy, directory listings);
// - quarn::filesystem: the fixed layout of the program folder and of the
//   selected profile's folder. Every file the program touches is named here.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/filesystem/path.hpp>

namespace lib::filesystem
{

using path = boost::filesystem::path;

// On POSIX systems the native form of a path is its UTF-8 bytes, so both
// conversions copy the bytes unchanged.
path from_u8string(const std::string& s);
path from_u8string(std::string&& s);
path from_u8string(const char* s);
std::string to_u8string(const path& p);

// One entry of a directory listing: the listed folder joined with the entry's
// name.
class dir_entry
{
public:
    explicit dir_entry(::lib::filesystem::path p)
        : _path(std::move(p))
    {
    }

    const ::lib::filesystem::path& path() const
    {
        return _path;
    }

private:
    ::lib::filesystem::path _path;
};

// The running executable's path; empty when the platform cannot tell it.
std::optional<path> get_executable_path();

// The absolute canonical form of an existing path. Throws the file-system
// library's exception on error (for example a missing path).
path canonical(const path& p);

// p relative to base, both made canonical as far as they exist.
path relative(const path& p, const path& base);

// True when p is one portable name (letters, digits, ".", "_", "-"; not
// beginning with "." or "-", not ending with "."; or "." or "..") and no
// element's stem is a reserved device name (con, prn, aux, nul, com1-9,
// lpt1-9, compared with case).
bool is_portable_path(const path& p);

// True when file lies inside dir once the whole path is resolved, links
// included (the file's own link too); a file that does not exist yet is
// placed by its folder, which must exist. dir must exist.
bool file_contained_in_dir(const path& file, const path& dir);

// Copies the folder from into the new folder to (which must not exist).
void copy_recursively(const path& from, const path& to);

// The same tree as copy_recursively makes, but each file is a hard link to
// the file in from where the file system allows one (a copy where it does
// not). Both names then share one file: whoever writes into either must
// replace the file (write a new one and rename it over), never write into
// it, or the other folder changes too.
void link_recursively(const path& from, const path& to);

// Directory listings in the order the operating system returns them,
// without "." and "..". Nothing is sorted.
std::vector<dir_entry> iter_dir(const path& dir);
// Folders (links followed).
std::vector<dir_entry> glob_dirs(const path& dir);
// Folders whose file name, as UTF-8, matches pattern (ECMAScript regular
// expression) as a whole.
std::vector<dir_entry> glob_dirs(const path& dir, const std::string& pattern);
// Regular files (links followed) whose file name matches pattern as a whole.
std::vector<dir_entry> glob_files(const path& dir, const std::string& pattern);

} // namespace lib::filesystem



namespace quarn::filesystem
{

using lib::filesystem::glob_dirs;
using lib::filesystem::glob_files;

// The program folder (the canonical folder of the running executable) joined
// with name (UTF-8). The folder is found on the first call and kept; when the
// executable's path cannot be found this throws std::runtime_error and a later
// call tries again.
lib::filesystem::path path(std::string_view name);

namespace dirs
{

lib::filesystem::path exe();
lib::filesystem::path data();
lib::filesystem::path graphic();
lib::filesystem::path locale();
lib::filesystem::path log();
lib::filesystem::path map();
lib::filesystem::path sound();
lib::filesystem::path tmp();
lib::filesystem::path mod();
lib::filesystem::path profile_root();

// mod() / "<id>-<version text>". The version text is what the mod version's
// to_string() writes (for example "1.2.3", or "1.2" when the patch part is
// absent).
lib::filesystem::path for_mod(std::string_view id, std::string_view version_text);

template <typename Version>
    requires requires(const Version& v) { v.to_string(); }
lib::filesystem::path for_mod(std::string_view id, const Version& version)
{
    return for_mod(id, std::string_view{version.to_string()});
}

// The selected profile. All three are empty until a profile is loaded.
lib::filesystem::path current_profile();
lib::filesystem::path save();
lib::filesystem::path save(std::string_view name);
lib::filesystem::path user();

lib::filesystem::path screenshot();
lib::filesystem::path user_script();

// Current profile folder = p, base save folder = p / "save", base user
// folder = p / "user".
void set_profile_directory(const lib::filesystem::path& p);
void set_current_profile_directory(const lib::filesystem::path& p);
void set_base_save_directory(const lib::filesystem::path& p);
void set_base_user_directory(const lib::filesystem::path& p);

} // namespace dirs

namespace files
{

lib::filesystem::path profile_local_config();
lib::filesystem::path mod_list();
lib::filesystem::path keybinding_config();

} // namespace files

namespace testing
{

// Makes path() answer from the given folder instead of the executable's, so
// that tests work in a scratch copy of the program folder. An empty optional
// returns to the executable's folder.
void override_program_folder(std::optional<lib::filesystem::path> folder);

} // namespace testing

} // namespace quarn::filesystem
