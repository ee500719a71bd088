// The mod manager's operations for the player, mod authors and tools:
// switching a mod for the next start, making a mod from a template, and
// building or loading mods outside the start-up resolution.

#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "lua_env/mod_index.hpp"
#include "lua_env/mod_list.hpp"
#include "lua_env/mod_manager.hpp"

namespace quarn::lua
{

namespace
{

const semver::Version new_mod_version{0, 1, 0};

// Leaves the path unset, so a ModEnv built from this manifest gets no chunk cache.
ModManifest bare_manifest(const std::string& id)
{
    ModManifest manifest;
    manifest.id = id;
    manifest.version = new_mod_version;
    return manifest;
}

} // namespace



void ModManager::toggle_mod(const std::string& id, const semver::Version& version)
{
    // The direction comes from whether the id is in mod_versions, not from what the list file
    // says; the file is read only in set_mod_enabled.
    set_mod_enabled(id, version, mod_versions.count(id) == 0);
}



void ModManager::set_mod_enabled(const std::string& id, const semver::Version& version, bool enable)
{
    const auto file = filesystem::files::mod_list();
    // The strict reader throws on a list it cannot read or parse, which stops this method before
    // save could replace the player's file with a shorter one.
    auto list = ModList::from_file_for_update(file);
    if (!enable)
    {
        log::info("lua.mod") << "Disable mod " << id << "-" << version.to_string();
        list.mods.erase(id);
    }
    else
    {
        log::info("lua.mod") << "Enable mod " << id << "-" << version.to_string();
        // An id already listed keeps its requirement, even if that names another version. A new id
        // is pinned to the given one: version 1.2.0 is stored as "= 1.2.0".
        if (list.mods.count(id) == 0)
        {
            list.mods.emplace(
                id, semver::VersionRequirement::parse("= " + version.to_string()).right());
        }
    }
    list.save(file);
}



std::vector<ModManifest> ModManager::get_templates() const
{
    std::vector<ModManifest> templates;
    for (const auto& folder : template_mod_dirs(filesystem::dirs::mod()))
        templates.push_back(ModManifest::load(folder / "mod.json"));
    return templates;
}



void ModManager::create_mod_from_template(
    const std::string& new_id,
    const std::string& template_id,
    const semver::Version& template_version)
{
    const auto source = filesystem::dirs::for_mod(template_id, template_version);
    const auto destination = filesystem::dirs::for_mod(new_id, new_mod_version);

    // The copy refuses an existing destination before it makes anything, so
    // a folder that is there when it fails is a half-made one of our own.
    boost::system::error_code ec;
    const bool existed = boost::filesystem::exists(destination, ec);
    try
    {
        lib::filesystem::copy_recursively(source, destination);
        auto manifest = ModManifest::load(destination / "mod.json");
        // The copied manifest still carries the template's identity, so id, name, version and path
        // are all replaced before save() is called.
        manifest.id = new_id;
        manifest.name = new_id;
        manifest.version = new_mod_version;
        manifest.path = destination;
        manifest.save();
    }
    catch (...)
    {
        // The removal uses the error-code overload, so a failure to delete does not displace the
        // exception that is rethrown.
        if (!existed)
            boost::filesystem::remove_all(destination, ec);
        throw;
    }
}



bool ModManager::exists(const std::string& id) const
{
    for (const auto& folder : all_mod_dirs(filesystem::dirs::mod()))
    {
        const auto name = lib::filesystem::to_u8string(folder.filename());
        // The id of a listed folder holds no hyphen, so the text before the first one is the whole
        // id: "my_mod-1.0.0" gives "my_mod". Comparing whole ids keeps a search for "my" from
        // matching it.
        if (name.substr(0, name.find('-')) == id)
            return true;
    }
    return false;
}



ModEnv& ModManager::create_mod_env_from_script(const std::string& id)
{
    return create_mod_env_manifest(bare_manifest(id));
}



ModEnv& ModManager::create_mod_env_from_manifest_file(const lib::filesystem::path& path)
{
    return create_mod_env_manifest(ModManifest::load(path));
}



void ModManager::load_testing_mod_from_script(const std::string& id, const std::string& code)
{
    auto& mod = create_mod_env_manifest(bare_manifest(id));
    try
    {
        safe_script(code, mod.env);
    }
    catch (const std::exception& e)
    {
        log::error("lua.mod") << e.what();
        throw std::runtime_error{"Failed initializing mod " + id};
    }
    // Recorded only after the script has run, so a failing script adds no entry to mod_versions or
    // load_order.
    mod_versions.emplace(id, new_mod_version);
    load_order.push_back(id);
}



void ModManager::load_testing_mod_from_file(const lib::filesystem::path& folder)
{
    const auto manifest = ModManifest::load(folder / "mod.json");
    auto& mod = create_mod_env_manifest(manifest);
    // Initialization comes before the two records below; if it throws, the mod is not entered in
    // them.
    init_mod(mod);
    mod_versions.emplace(manifest.id, manifest.version);
    load_order.push_back(manifest.id);
}

} // namespace quarn::lua
