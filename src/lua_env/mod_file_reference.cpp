#include "lua_env/mod_file_reference.hpp"

#include <iterator>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/strutil.hpp"

namespace quarn
{
namespace lua
{

namespace
{

bool is_id_char(char c)
{
    return ('a' <= c && c <= 'z') || ('A' <= c && c <= 'Z') ||
        ('0' <= c && c <= '9') || c == '_';
}

} // namespace



ModFileReference parse_mod_file_reference(
    const std::string& text,
    const std::string& language)
{
    // "<" id ">/" rest, the id made of [a-zA-Z0-9_]+.
    const auto invalid = [&] {
        return std::runtime_error{"Invalid filepath syntax: " + text};
    };
    if (text.empty() || text[0] != '<')
        throw invalid();
    std::string::size_type i = 1;
    while (i < text.size() && is_id_char(text[i]))
        ++i;
    if (i == 1 || text.compare(i, 2, ">/") != 0)
        throw invalid();
    return ModFileReference{
        text.substr(1, i - 1),
        strutil::replace(text.substr(i + 2), "<LANGUAGE>", language)};
}



lib::filesystem::path join_inside_mod_folder(
    const lib::filesystem::path& base,
    const ModFileReference& reference,
    const std::string& text,
    bool top_folders_may_be_links)
{
    const auto relative =
        lib::filesystem::from_u8string(reference.relative_path);
    if (relative.has_root_directory() || relative.has_root_name())
    {
        throw std::runtime_error{
            "Invalid filepath (an absolute path is not allowed): " + text};
    }
    for (const auto& part : relative)
    {
        if (part == "..")
        {
            throw std::runtime_error{
                "Invalid filepath (it leaves the folder of mod '" +
                reference.mod_id + "'): " + text};
        }
    }

    auto joined = base / relative;
    // The folder the file must stay inside: the base, or the path's first
    // folder where that may be a link of its own (no ".." came through
    // above, so that folder is a child of the base).
    auto root = base;
    if (top_folders_may_be_links && std::next(relative.begin()) != relative.end())
    {
        root = base / *relative.begin();
    }
    // A link inside the folder may still point elsewhere; where the folder
    // of the file exists, it must really lie inside the root.
    boost::system::error_code ec;
    if (!reference.relative_path.empty() && boost::filesystem::exists(root, ec) &&
        boost::filesystem::exists(joined.parent_path(), ec) &&
        !lib::filesystem::file_contained_in_dir(joined, root))
    {
        throw std::runtime_error{
            "Invalid filepath (it leaves the folder of mod '" +
            reference.mod_id + "'): " + text};
    }
    return joined;
}

} // namespace lua
} // namespace quarn
