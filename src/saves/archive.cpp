#include "saves/archive.hpp"

#include <filesystem>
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
    // Read in one piece at the size the file has; whatever it gained since
    // is taken too.
    std::string data;
    std::error_code size_error;
    const auto size = std::filesystem::file_size(std::filesystem::path{path.native()}, size_error);
    if (!size_error && size > 0)
    {
        data.resize(static_cast<std::size_t>(size));
        in.read(data.data(), static_cast<std::streamsize>(size));
        data.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
    {
        throw std::runtime_error{"Could not read file " + name};
    }
    in.clear();
    std::ostringstream rest;
    if (in.peek() != std::ifstream::traits_type::eof())
    {
        rest << in.rdbuf();
        data += std::move(rest).str();
    }
    if (in.bad() || rest.bad())
    {
        throw std::runtime_error{"Could not read file " + name};
    }
    return data;
}



void read_file(
    const lib::filesystem::path& path,
    const std::function<void(IArchive&)>& reader,
    bool whole)
{
    read_bytes(read_file(path), path, reader, whole);
}



void read_bytes(
    const std::string& data,
    const lib::filesystem::path& path,
    const std::function<void(IArchive&)>& reader,
    bool whole)
{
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
    std::string out;
    OArchive ar{out};
    writer(ar);
    write_bytes(path, out);
}

} // namespace quarn::serialization::binary
