#include "saves/save_fs.hpp"

#include <unordered_map>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"
#include "saves/archive.hpp"
#include "game/state/variables.hpp"

namespace fs = boost::filesystem;

namespace quarn
{

namespace
{

struct PathHash
{
    std::size_t operator()(const lib::filesystem::path& p) const noexcept
    {
        return std::hash<std::string>{}(p.string());
    }
};

std::unordered_map<lib::filesystem::path, FileStatus, PathHash>& files()
{
    static auto table = [] {
        std::unordered_map<lib::filesystem::path, FileStatus, PathHash> t;
        t.max_load_factor(1.0f);
        return t;
    }();
    return table;
}

// Makes `target` name the file `source` names: a hard link where the file
// system allows one, else a copy. Whatever `target` named before is
// unlinked first, never written into: it may be the same file as one in
// another folder (a save folder shares its files with the working copies
// and with the save it replaced). Sharing is safe because every writer of
// save and working files replaces a file whole (a new file renamed over
// it), so a file, once shared, never changes.
void put_in_place_of(const lib::filesystem::path& source, const lib::filesystem::path& target)
{
    fs::remove(target);
    boost::system::error_code ec;
    fs::create_hard_link(source, target, ec);
    if (ec)
        fs::copy_file(source, target);
}

} // namespace



bool save_fs_exists(const lib::filesystem::path& name)
{
    auto& status = files()[name];
    switch (status)
    {
    case FileStatus::copied:
    case FileStatus::added: return true;
    case FileStatus::removed: return false;
    case FileStatus::unseen: break;
    }
    const auto source = filesystem::dirs::save(playerid) / name;
    if (!fs::exists(source))
    {
        return false;
    }
    put_in_place_of(source, filesystem::dirs::tmp() / name);
    log::info("save") << "Copy " << lib::filesystem::to_u8string(name);
    status = FileStatus::copied;
    return true;
}



void save_fs_add(const lib::filesystem::path& name)
{
    files()[name] = FileStatus::added;
    log::info("save") << "Add " << lib::filesystem::to_u8string(name);
}



void save_fs_remove(const lib::filesystem::path& name)
{
    files()[name] = FileStatus::removed;
    log::info("save") << "Remove " << lib::filesystem::to_u8string(name);
}



void save_fs_save(const lib::filesystem::path& save_dir)
{
    for (const auto& [name, status] : files())
    {
        const auto target = save_dir / name;
        if (status == FileStatus::removed || status == FileStatus::added)
            serialization::binary::file_step();
        if (status == FileStatus::removed)
        {
            fs::remove_all(target);
        }
        else if (status == FileStatus::added)
        {
            put_in_place_of(filesystem::dirs::tmp() / name, target);
        }
    }
}



void save_fs_clear()
{
    files().clear();
}



FileStatus save_fs_status(const lib::filesystem::path& name)
{
    const auto it = files().find(name);
    return it == files().end() ? FileStatus::unseen : it->second;
}

} // namespace quarn
