/*
 * Turns a resolved mod list into running Lua mods. Loading goes in two rounds: an environment is
 * built for each mod from its manifest, and only then do the `init.lua` scripts run in load order,
 * so a broken manifest stops the start before any script has run. Environments stay in `mod_envs`,
 * which store clearing and running text in a mod look up later. `mod_versions` holds the enabled
 * mods and decides which folders a file reference may name, so an environment alone does not make
 * a mod enabled.
 */
#include "lua_env/mod_manager.hpp"

#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"
#include "app/strutil.hpp"
#include "i18n/language.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/events.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_file_reference.hpp"
#include "lua_env/mod_index.hpp"
#include "lua_env/mod_resolver.hpp"

namespace quarn::lua
{

namespace
{

// A mod chosen under a template's id and version would load the template's
// own folder, which is never a mod; the folders that declare that id (a
// copy of the template whose id was not changed) are named.
std::string template_chosen_text(const std::string& id, const semver::Version& version)
{
    // The text grows in up to three parts. With copies in two folders it ends ". Give the mod an
    // id of its own in mod/a-1.0.0/mod.json and in mod/b-1.0.0/mod.json, and switch it on again.";
    // with none found it just ends in a full stop.
    std::string text = "The mod '" + id + "' " + version.to_string() +
        " is switched on, but the folder of that name, mod/" + id + "-" + version.to_string() +
        ", is a template, and templates are never loaded";
    std::vector<std::string> copies;
    for (const auto& folder : normal_mod_dirs(filesystem::dirs::mod()))
    {
        // The try block sits inside the loop, so one unreadable manifest does not end the search
        // through the remaining folders.
        try
        {
            const auto manifest = ModManifest::load(folder / "mod.json");
            if (manifest.id == id)
                copies.push_back("mod/" + lib::filesystem::to_u8string(folder.filename()) + "/mod.json");
        }
        catch (const std::exception&)
        {
            // A manifest that cannot be read declares no copy to name.
        }
    }
    for (std::size_t i = 0; i < copies.size(); ++i)
        text += (i == 0 ? ". Give the mod an id of its own in " : " and in ") + copies[i];
    text += copies.empty() ? "." : ", and switch it on again.";
    return text;
}

// The `__newindex` of every read-only table of a mod environment.
void deny_new_fields(Object, Object key, Object)
{
    // Lua calls `__newindex` only for a key the table does not hold itself, and the handler stores
    // nothing, so the throw is the whole refusal. Only a string key is quoted in the message; a
    // number or table key gets the general text.
    if (key.get_type() == Type::string)
    {
        throw std::runtime_error{
            "Cannot assign to the field \"" + *key.string_value() +
            "\" as it is readonly."};
    }
    throw std::runtime_error{"Cannot assign to a field as it is readonly."};
}

} // namespace



ModManager::ModManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
}



ModManager::~ModManager() = default;



void ModManager::load_mods(const ResolvedModList& list)
{
    // Both members are set before anything else happens: `create_all_mod_env` takes its order from
    // `load_order`, and a script that resolves a file reference while it initialises needs
    // `mod_versions`.
    mod_versions = list.versions;
    load_order = list.sorted_mods;

    create_all_mod_env(list.versions);

    for (const auto& id : load_order)
    {
        const auto it = mod_envs.find(id);
        if (it == mod_envs.end())
        {
            // create_all_mod_env checks every manifest against its id.
            throw std::runtime_error{"Mod '" + id + "' has no environment"};
        }
        init_mod(it->second);
        log::info("lua.mod") << "Loaded mod " << id;
    }

    // Reached only when every script has succeeded, since a failing `init_mod` throws out of the
    // loop.
    _lua.get_event_manager().trigger(BaseEvent{"core.all_mods_loaded"});
}



void ModManager::create_all_mod_env(
    const std::unordered_map<std::string, semver::Version>& versions)
{
    // In load order where the id has one, so that the log reads the same
    // from run to run; then whatever the map holds besides.
    std::vector<std::pair<std::string, semver::Version>> ordered;
    // An id in the load order that has no version is passed over here; `load_mods` then throws for
    // it when it finds no environment.
    for (const auto& id : load_order)
    {
        if (const auto it = versions.find(id); it != versions.end())
            ordered.emplace_back(*it);
    }
    for (const auto& entry : versions)
    {
        if (std::find(load_order.begin(), load_order.end(), entry.first) ==
            load_order.end())
        {
            ordered.emplace_back(entry);
        }
    }

    for (const auto& [id, version] : ordered)
    {
        const auto folder = filesystem::dirs::for_mod(id, version);
        // `rfind` with position 0 is a "starts with" test: "template_a-0.1.0" matches,
        // "my_template_a-0.1.0" does not. It comes before the manifest is read, so that the player
        // is told about the template and not about a manifest that disagrees with its folder.
        if (lib::filesystem::to_u8string(folder.filename()).rfind("template_", 0) == 0)
            throw std::runtime_error{template_chosen_text(id, version)};
        const auto file = folder / "mod.json";
        const auto manifest = ModManifest::load(file);
        // Both parts must agree, because later lookups build the folder name from the id and
        // version while `mod_envs` is keyed by the manifest's id. A manifest without "version" is
        // compared with the default version it was given.
        if (manifest.id != id || manifest.version != version)
        {
            throw std::runtime_error{
                lib::filesystem::to_u8string(file) +
                ": the manifest declares mod '" + manifest.id + "' version " +
                manifest.version.to_string() + ", but its folder is that of '" +
                id + "' version " + version.to_string()};
        }
        create_mod_env_manifest(manifest);
    }
}



ModEnv& ModManager::create_mod_env_manifest(const ModManifest& manifest)
{
    log::info("lua.mod") << "Found mod " << manifest.id;

    // When the id is known already, its `ModEnv` keeps the manifest it was first made with and
    // only the globals are rebuilt. The returned reference stays valid while other mods are added,
    // as an unordered_map does not move its elements.
    auto it = mod_envs.find(manifest.id);
    if (it == mod_envs.end())
    {
        it = mod_envs
                 .emplace(
                     manifest.id,
                     ModEnv{manifest, state().create_table(), _lua.get_state()})
                 .first;
    }
    setup_mod_globals(it->second);
    return it->second;
}



// The environment table itself receives none of these names. They live in `globals`, which is both
// its metatable and its `__index`, so reads find them while an assignment such as `mod = 1` still
// counts as a new key and is refused.
void ModManager::setup_mod_globals(ModEnv& mod)
{
    auto& st = state();
    const auto deny = st.create_function(&deny_new_fields);

    Table store = st.create_table();
    // "global" and "map" are put into the table itself before the guard, and `__newindex` does not
    // fire for keys that exist. That is why the clear methods can replace them later, while
    // another name in the store is refused.
    store.set("global", st.create_table());
    store.set("map", st.create_table());
    // Every guard's metatable is protected (`__metatable`): a mod can
    // neither read nor replace it, so the guard cannot be lifted.
    Table store_mt = st.create_table();
    store_mt.set("__newindex", deny);
    store_mt.set("__metatable", false);
    store.set_metatable(store_mt);

    Table mod_table = st.create_table();
    Table mod_mt = st.create_table();
    // `store` goes into the metatable and not into `mod_table`: as an own field, `mod.store = x`
    // would bypass `__newindex` and succeed.
    mod_mt.set("store", store);
    mod_mt.set("__newindex", deny);
    mod_mt.set("__index", mod_mt);
    mod_mt.set("__metatable", false);
    mod_table.set_metatable(mod_mt);

    Table globals = st.create_table();
    globals.set("mod", mod_table);
    APIManager::bind(_lua, globals);
    globals.set("_MOD_ID", mod.manifest.id);

    // Not protected: an error of the prelude propagates to the caller.
    Function import{st.globals().get<Table>("prelude").get<Object>("import")};
    import.call(globals);

    if (mod.chunk_cache)
    {
        // The closure lives in the Lua state, perhaps longer than the mod. A weak pointer keeps it
        // from prolonging the cache's life, and a call after the mod is gone becomes a Lua error.
        std::weak_ptr<LoadedChunkCache> cache = mod.chunk_cache;
        globals.set_function(
            "require", [cache](ThisState L, VariadicArgs args) -> Object {
                // A number is taken as a name too, in line with Lua's own conversion, so
                // `require(12)` asks for "12".
                const auto type = args.type(0);
                const std::string name =
                    type == Type::string || type == Type::integer ||
                        type == Type::number
                    ? args.get<std::string>(0)
                    : std::string{};
                // The environment is looked up on each call from the function that called
                // `require`, not captured when the globals were built.
                const auto env = calling_environment(L, 1);
                if (!env)
                {
                    throw std::runtime_error{
                        "require: the calling function has no environment"};
                }
                const auto locked = cache.lock();
                if (!locked)
                    throw std::runtime_error{"require: the mod is unloaded"};
                return locked->require(name, *env, L);
            });
    }

    // From here on a script cannot create globals by plain assignment: `x = 1` raises the readonly
    // error for "x", so scripts need `local` or the mod's store.
    globals.set("__newindex", deny);
    globals.set("__index", globals);
    globals.set("__metatable", false);
    mod.env.set_metatable(globals);
}



void ModManager::init_mod(ModEnv& mod)
{
    // A mod built in memory has no folder and therefore nothing to run; that is not an error.
    if (!mod.manifest.path)
        return;
    const auto script = *mod.manifest.path / "init.lua";
    // With an error code `exists` does not throw, so a path that cannot be examined is treated
    // like a missing `init.lua` and the mod simply has no start script.
    boost::system::error_code ec;
    if (!boost::filesystem::exists(script, ec))
        return;

    // `script_pass_on_error` hands the failure back as a result, which leaves room to log it and
    // to put the mod's id in front.
    auto result = safe_script_file(script, mod.env, script_pass_on_error);
    if (!result.valid())
    {
        log::error("lua.mod") << result.error();
        // With the Lua error, which names the file and the line, so that the
        // player learns what stopped the game and where.
        throw std::runtime_error{
            "Failed initializing mod " + mod.manifest.id + ": " + result.error()};
    }
}



// Only the inner table is swapped; the `store` table stays the same. A script that kept
// `mod.store` sees the new table, one that kept `mod.store.map` itself still holds the old
// contents.
void ModManager::clear_map_local_stores()
{
    for (auto& [id, mod] : mod_envs)
        mod.env.get<Table>("mod").get<Table>("store").set("map", state().create_table());
}



void ModManager::clear_global_stores()
{
    for (auto& [id, mod] : mod_envs)
        mod.env.get<Table>("mod").get<Table>("store").set("global", state().create_table());
}



void ModManager::clear_mod_stores()
{
    clear_map_local_stores();
    clear_global_stores();
}



std::vector<ModManifest> ModManager::installed_mods() const
{
    // Versions are compared as versions, not as text: of "a-1.2.0" and "a-1.10.0" the second is
    // kept, though it sorts first as a string.
    std::unordered_map<std::string, std::pair<semver::Version, lib::filesystem::path>>
        newest;
    for (const auto& dir : normal_mod_dirs(filesystem::dirs::mod()))
    {
        const auto [id, version_text] = strutil::split_on_string(
            lib::filesystem::to_u8string(dir.filename()), "-");
        const auto version = semver::Version::parse(version_text);
        if (version.is_left())
            continue; // the folder pattern admits only versions that parse
        const auto it = newest.find(id);
        if (it == newest.end())
            newest.emplace(id, std::make_pair(version.right(), dir));
        else if (it->second.first < version.right())
            it->second = std::make_pair(version.right(), dir);
    }

    std::vector<ModManifest> manifests;
    // Only the newest folder's manifest is tried, so an unreadable one hides the mod even if an
    // older version is installed. The order of the result is that of an unordered map; a caller
    // that shows it must sort it.
    for (const auto& [id, entry] : newest)
    {
        const auto file = entry.second / "mod.json";
        try
        {
            manifests.push_back(ModManifest::load(file));
        }
        catch (const std::exception& e)
        {
            log::warn("lua.mod") << "Leaving out the mod of " << file.string() << ": " << e.what();
        }
    }
    return manifests;
}



lib::filesystem::path ModManager::resolve_path_for_mod(const std::string& text) const
{
    const auto reference =
        parse_mod_file_reference(text, i18n::language());
    lib::filesystem::path base;
    // The program folder's own folders (graphic, sound ...) may be links to
    // where the files really are.
    const bool program_folder = reference.mod_id == "_builtin_";
    if (program_folder)
    {
        base = filesystem::dirs::exe();
    }
    else
    {
        // `mod_versions` is asked, not `mod_envs`: a mod that has an environment without being
        // enabled, such as "script", cannot be referred to.
        const auto it = mod_versions.find(reference.mod_id);
        if (it == mod_versions.end())
        {
            throw std::runtime_error{
                "Mod '" + reference.mod_id + "' is disabled: " + text};
        }
        base = filesystem::dirs::for_mod(reference.mod_id, it->second);
    }
    return join_inside_mod_folder(base, reference, text, program_folder);
}



lib::filesystem::path resolve_path_for_mod(const std::string& text)
{
    if (!lua)
    {
        throw std::runtime_error{"No mods are loaded to resolve " + text};
    }
    return lua->get_mod_manager().resolve_path_for_mod(text);
}

void ModManager::run_startup_script(const std::string& path)
{
    ModManifest manifest;
    // The manifest has no `path`, and the id is not entered in `mod_versions`. A second script
    // reuses the same `ModEnv` but starts with fresh globals and empty stores.
    manifest.id = "script";
    manifest.version = semver::Version{0, 1, 0};
    auto& mod = create_mod_env_manifest(manifest);
    safe_script_file(filesystem::dirs::user_script() / lib::filesystem::from_u8string(path), mod.env);
    log::info("lua.mod") << "Loaded startup script " << path;
}

// The text runs under the same guard as the mod's own scripts, so assigning a new global in it
// fails.
void ModManager::run_in_mod(const std::string& id, const std::string& code)
{
    const auto found = mod_envs.find(id);
    if (found == mod_envs.end())
        throw std::runtime_error("No such mod " + id + ".");
    safe_script(code, found->second.env);
}

} // namespace quarn::lua
