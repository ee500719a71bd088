/*
 * Reads and writes the mod list, a JSON5 object whose "mods" member maps ids to version
 * requirements. The two reading paths share one parser and differ in what unusable text does:
 * from_stream, which from_file and from_string use, logs the reason and goes on with a default
 * list, while from_file_for_update throws. Both add a "core" entry when it is absent. save writes
 * the text of to_json5, which carries only the "mods" member, so other members of a file do not
 * survive a read and a save.
 */
#include "lua_env/mod_list.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/json5.hpp"
#include "app/log.hpp"
#include "lua_env/replace_file.hpp"

namespace quarn
{
namespace lua
{

namespace
{

using Mods = std::unordered_map<std::string, semver::VersionRequirement>;

either::either<std::string, Mods> read_mods(std::istream& in)
{
    using Result = either::either<std::string, Mods>;

    const auto parsed = json5util::parse_stream(in);
    if (parsed.is_left())
        return Result::left_of(parsed.left());
    const auto& root = parsed.right();
    if (!root.is_object())
        return Result::left_of("the top level item must be an object");
    const auto& members = root.get<json5::object_type>();
    const auto it = members.find("mods");
    if (it == members.end())
        return Result::left_of("\"mods\" field is required");
    if (!it->second.is_object())
        return Result::left_of("\"mods\" field mut be an object");

    Mods mods;
    for (const auto& [id, value] : it->second.get<json5::object_type>())
    {
        // One bad entry rejects the whole list, and the entries gathered so far are dropped with
        // it.
        if (!value.is_string())
            return Result::left_of("mod version requirement must be a string");
        const auto requirement = semver::VersionRequirement::parse(
            value.get<json5::string_type>());
        if (requirement.is_left())
            return Result::left_of(requirement.left());
        mods.emplace(id, requirement.right());
    }
    return Result::right_of(std::move(mods));
}

// Reads the mods of a mod list file into `list`; the reason when the text
// is unusable (malformed, or a numeral out of range and other reader
// failures), else empty.
std::string read_mods_into(std::istream& in, ModList& list)
{
    try
    {
        auto result = read_mods(in);
        if (result.is_left())
            return result.left();
        // Assigned only after the whole text was accepted, so on a parse failure the list keeps
        // what it held.
        list.mods = std::move(result.right());
        return {};
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
}

} // namespace



ModList ModList::from_stream(std::istream& in, const std::string& filename)
{
    ModList list;
    // A stream that has already failed, such as a file that could not be opened, is skipped
    // without a warning.
    if (in)
    {
        const auto error = read_mods_into(in, list);
        if (!error.empty())
        {
            log::warn("mod") << "failed to load mod list file (" << filename
                             << "): " << error;
        }
    }
    if (list.mods.find("core") == list.mods.end())
    {
        list.mods.emplace(
            "core", semver::VersionRequirement::parse("= 0.2.6").right());
    }
    return list;
}



ModList ModList::from_file(const lib::filesystem::path& path)
{
    std::ifstream in{path.native(), std::ios::binary};
    return from_stream(in, lib::filesystem::to_u8string(path));
}



ModList ModList::from_file_for_update(const lib::filesystem::path& path)
{
    const auto name = lib::filesystem::to_u8string(path);
    boost::system::error_code ec;
    // Only a missing file counts as a fresh start. Other failures of the status call give another
    // type, and the open below then decides.
    if (boost::filesystem::status(path, ec).type() == boost::filesystem::file_not_found)
    {
        std::istringstream none;
        // The fail bit makes from_stream skip parsing and go straight to the default "core" entry;
        // an empty stream in a good state would be handed to the parser.
        none.setstate(std::ios::failbit);
        return from_stream(none, name);
    }

    std::ifstream in{path.native(), std::ios::binary};
    if (!in)
        throw std::runtime_error{"Cannot read the mod list file " + name};
    ModList list;
    const auto error = read_mods_into(in, list);
    if (!error.empty())
        throw std::runtime_error{"Cannot read the mod list file " + name + ": " + error};
    if (list.mods.find("core") == list.mods.end())
        list.mods.emplace("core", semver::VersionRequirement::parse("= 0.2.6").right());
    return list;
}



ModList ModList::from_string(const std::string& text)
{
    std::istringstream in{text};
    return from_stream(in, "[string]");
}



std::string ModList::to_json5() const
{
    json5::object_type mod_members;
    for (const auto& [id, requirement] : mods)
        mod_members.emplace(id, requirement.to_string());
    json5::object_type members;
    members.emplace("mods", std::move(mod_members));

    return json5::stringify(json5::value{std::move(members)}, json5::file_stringify_options()) + "\n";
}



void ModList::save(const lib::filesystem::path& path) const
{
    // The full text is built before replace_file is called, so an exception while building it
    // leaves the file alone.
    replace_file(path, to_json5(), "failed to open mod list file to write: ");
}

} // namespace lua
} // namespace quarn
