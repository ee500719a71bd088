#include "saves/archive.hpp"

#include <fstream>
#include <sstream>

#include "lua_env/replace_file.hpp"

namespace quarn::serialization::binary
{

std::string read_file(const lib::filesystem::path& path)
{
    const auto name = lib::filesystem::to_u8string(path);
    std::ifstream in{path.native(), std::ios::binary};
    if (!in)
    {
        throw std::runtime_error{"Could not open file at " + name};
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad() || buffer.bad())
    {
        throw std::runtime_error{"Could not read file " + name};
    }
    return std::move(buffer).str();
}



void read_file(
    const lib::filesystem::path& path,
    const std::function<void(IArchive&)>& reader,
    bool whole)
{
    const auto data = read_file(path);
    IArchive ar{data};
    try
    {
        reader(ar);
    }
    catch (const ArchiveError& e)
    {
        throw std::runtime_error{
            "Damaged save file " + lib::filesystem::to_u8string(path) + ": " +
            e.what()};
    }
    if (whole && !ar.at_end())
    {
        throw std::runtime_error{
            "Damaged save file " + lib::filesystem::to_u8string(path) + ": " +
            std::to_string(ar.remaining()) + " bytes left over"};
    }
}



std::function<void()>& file_step_hook()
{
    static std::function<void()> hook;
    return hook;
}

void file_step()
{
    if (file_step_hook())
        file_step_hook()();
}



void write_bytes(
    const lib::filesystem::path& path,
    const std::string& content,
    const std::string& open_error)
{
    file_step();
    lua::replace_file(path, content, open_error);
}



void write_file(
    const lib::filesystem::path& path,
    const std::function<void(OArchive&)>& writer)
{
    std::ostringstream out;
    OArchive ar{out};
    writer(ar);
    write_bytes(path, std::move(out).str());
}

} // namespace quarn::serialization::binary
