/*
 * Converts between a mod folder's "mod.json" and the `ModManifest` record. Loading parses the
 * whole file, checks each member's type and throws at the first problem with the file's path in
 * the message. It also remembers the folder, which is where saving later writes the file back.
 * Only the known members survive the round trip: comments and other members in the file are not
 * kept by the record, so saving drops them.
 */
#include "lua_env/mod_manifest.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/json5.hpp"
#include "app/log.hpp"
#include "lua_env/replace_file.hpp"

namespace quarn
{
namespace lua
{

namespace
{

// Binary mode keeps the bytes as they are in the file, with no translation of line ends.
std::string read_whole_file(const lib::filesystem::path& path)
{
    // A file that cannot be opened reads as empty text; the reader then
    // reports it as malformed.
    std::ifstream in{path.native(), std::ios::binary};
    return std::string{
        std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

} // namespace



// A member of the wrong type is reported as missing too, so `"name": 5` gives the same message as
// no name at all. An empty string is accepted.
std::string ModManifest::_read_string(
    const std::string& key,
    const json5::object_type& members,
    const lib::filesystem::path& path)
{
    const auto it = members.find(key);
    if (it == members.end() || !it->second.is_string())
    {
        throw std::runtime_error{
            lib::filesystem::to_u8string(path) + ": Missing \"" + key +
            "\" in mod manifest"};
    }
    return it->second.get<json5::string_type>();
}



ModManifest ModManifest::load(const lib::filesystem::path& path)
{
    const auto path_text = lib::filesystem::to_u8string(path);

    json5::value root;
    try
    {
        root = json5::parse(read_whole_file(path));
    }
    catch (const json5::syntax_error& e)
    {
        // Same error kind, but naming the file it came from.
        throw json5::syntax_error{path_text + ": " + e.what()};
    }
    if (!root.is_object())
    {
        // The type error alone named no file.
        throw std::runtime_error{
            path_text + ": " +
            json5::invalid_type_error{root.get_type(), json5::value_type::object}.what()};
    }
    // A reference into `root`, not a copy, so `root` has to outlive all the reading below.
    const auto& members = root.get<json5::object_type>();

    ModManifest manifest;
    manifest.id = _read_string("id", members, path);
    manifest.name = _read_string("name", members, path);
    manifest.author = _read_string("author", members, path);
    manifest.description = _read_string("description", members, path);
    manifest.license = _read_string("license", members, path);

    // Unlike the five texts above, the version may be absent, with a warning; the record then
    // keeps its default. A version that is present but is not a string is still an error.
    if (const auto it = members.find("version"); it != members.end())
    {
        if (!it->second.is_string())
        {
            throw std::runtime_error{
                path_text + ": Missing \"version\" in mod manifest"};
        }
        // The parser does not throw: the left side carries its error text, the right side the
        // version.
        const auto version =
            semver::Version::parse(it->second.get<json5::string_type>());
        // The parser's text alone named neither the file nor the mod.
        if (version.is_left())
        {
            throw std::runtime_error{
                path_text + ": \"version\": " + version.left() +
                " (a version has three numbers, as 1.0.0)"};
        }
        manifest.version = version.right();
    }
    else
    {
        log::warn("lua.mod") << path_text << ": no \"version\" in mod manifest; the mod is taken as version "
                             << manifest.version.to_string();
    }

    // For "mod/a-1.0.0/mod.json" this is "mod/a-1.0.0"; `save` appends the file name again.
    manifest.path = path.parent_path();

    if (const auto it = members.find("dependencies"); it != members.end())
    {
        // Shared by two cases, a "dependencies" that is no object and an entry whose value is not
        // a string, which therefore read alike to the player.
        const auto not_an_object = [&] {
            return std::runtime_error{
                path_text + ": \"dependencies\" field must be an object."};
        };
        if (!it->second.is_object())
            throw not_an_object();
        for (const auto& [id, value] : it->second.get<json5::object_type>())
        {
            if (!value.is_string())
                throw not_an_object();
            // Each value is a version requirement such as "= 1.0.0", not a plain version. One that
            // does not parse fails the whole manifest; the dependency is not skipped.
            const auto requirement = semver::VersionRequirement::parse(
                value.get<json5::string_type>());
            if (requirement.is_left())
            {
                throw std::runtime_error{
                    path_text + ": " + requirement.left()};
            }
            manifest.dependencies.emplace(id, requirement.right());
        }
    }

    return manifest;
}



// Version and dependencies are written even when the file that was read had none: a missing
// version becomes the default one, and no dependencies become an empty object. What `to_string`
// gives for versions and requirements must stay readable by the parsers that `load` uses.
std::string ModManifest::to_json5() const
{
    json5::object_type dependency_members;
    for (const auto& [dependency, requirement] : dependencies)
        dependency_members.emplace(dependency, requirement.to_string());

    json5::object_type members;
    members.emplace("id", id);
    members.emplace("name", name);
    members.emplace("author", author);
    members.emplace("description", description);
    members.emplace("license", license);
    members.emplace("version", version.to_string());
    members.emplace("dependencies", std::move(dependency_members));

    return json5::stringify(json5::value{std::move(members)}, json5::file_stringify_options()) + "\n";
}



void ModManifest::save() const
{
    // A record built in memory has no folder until someone sets `path`; without this check the
    // dereference below would be undefined.
    if (!path)
    {
        throw std::runtime_error{
            "attempt to save mod manifest having no physical path"};
    }
    // The text is complete before `replace_file` is entered, so a failure while building it leaves
    // the old file untouched.
    replace_file(
        *path / "mod.json",
        to_json5(),
        "failed to open mod manifest file to write: ");
}

} // namespace lua
} // namespace quarn
