#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "app/filesystem.hpp"
#include "lua_env/lua_submodule.hpp"
#include "lua_env/mod_env.hpp"
#include "lua_env/mod_id.hpp"
#include "lua_env/mod_manifest.hpp"
#include "lua_env/semver.hpp"

namespace quarn::lua
{

struct ResolvedModList;

/// Owns every loaded mod: creates each mod's environment with its globals,
/// runs the mods' `init.lua` in load order, keeps their stores and resolves
/// mod file references.
class ModManager : public LuaSubmodule
{
public:
    explicit ModManager(LuaEnv& lua);
    ~ModManager() override;

    /// Start-up loading: an environment for every resolved mod, then each
    /// `init.lua` in load order ("Loaded mod <id>" each), then the event
    /// "core.all_mods_loaded". A failing `init.lua` is logged and throws
    /// std::runtime_error "Failed initializing mod <id>".
    void load_mods(const ResolvedModList& list);

    /// One environment per entry, reading each mod's manifest from its
    /// folder. A manifest that names another mod than its folder throws
    /// std::runtime_error naming both.
    void create_all_mod_env(
        const std::unordered_map<std::string, semver::Version>& versions);

    /// Creates (or reuses) the environment of the manifest's id and builds
    /// its globals anew.
    ModEnv& create_mod_env_manifest(const ModManifest& manifest);

    /// The globals of a mod environment: `mod` with its stores, `QUARN`,
    /// `_MOD_ID`, what the prelude imports and, with a folder, `require`;
    /// the environment then refuses new globals.
    void setup_mod_globals(ModEnv& mod);

    /// Runs the mod's `init.lua`, if it has a folder and the file exists.
    void init_mod(ModEnv& mod);

    /// Every `mod.store.map` becomes a new empty table.
    void clear_map_local_stores();
    /// Every `mod.store.global` becomes a new empty table.
    void clear_global_stores();
    /// Both of the above.
    void clear_mod_stores();

    /// Runs the file `path` of the profile's script folder in the
    /// environment of the reserved mod "script" (made, or made anew, for
    /// it; never enabled) and logs "Loaded startup script <path>". A file
    /// that cannot be loaded or raises an error throws the binding's error.
    void run_startup_script(const std::string& path);

    /// Runs Lua text in the environment of a mod that has one. Throws
    /// std::runtime_error "No such mod <id>." for an id without one, and
    /// the binding's error when the text fails.
    void run_in_mod(const std::string& id, const std::string& code);

    /// Switches a mod for the next start by rewriting the profile's
    /// "mods.json": an enabled mod's entry is removed, another mod is added
    /// as "= <version>" unless it is listed already. The running game is
    /// not changed. A "mods.json" that exists but cannot be read throws
    /// std::runtime_error naming it and is left whole.
    void toggle_mod(const std::string& id, const semver::Version& version);
    /// As `toggle_mod`, with the new state given: enabled adds the mod
    /// (unless listed), disabled removes it.
    void set_mod_enabled(const std::string& id, const semver::Version& version, bool enable);

    /// The manifest of every template folder of the mod directory.
    std::vector<ModManifest> get_templates() const;

    /// Copies the template's folder to "<new id>-0.1.0" and gives the copy's
    /// manifest the new id as id and name and the version 0.1.0. The caller
    /// checks the id first (`is_valid_mod_id`, `exists`). On failure the
    /// error propagates and a folder this call made is removed again.
    void create_mod_from_template(
        const std::string& new_id,
        const std::string& template_id,
        const semver::Version& template_version);

    /// Whether any mod folder, templates included, carries the id.
    bool exists(const std::string& id) const;

    /// An environment for a manifest of the id and version 0.1.0 only.
    ModEnv& create_mod_env_from_script(const std::string& id);
    /// An environment for the manifest file; its init.lua does not run and
    /// it is not enabled.
    ModEnv& create_mod_env_from_manifest_file(const lib::filesystem::path& path);

    /// A mod of the id and version 0.1.0 whose init is the Lua text; it
    /// counts as enabled. A failing text is logged and throws
    /// std::runtime_error "Failed initializing mod <id>".
    void load_testing_mod_from_script(const std::string& id, const std::string& code);
    /// The same for a mod folder with its init.lua.
    void load_testing_mod_from_file(const lib::filesystem::path& folder);

    /// The newest installed version of every normal mod; a mod whose
    /// manifest cannot be read is left out with a WARN naming the file.
    std::vector<ModManifest> installed_mods() const;

    /// The file a mod file reference ("<id>/path") names: inside the
    /// folder of that enabled mod ("_builtin_": the program folder), with
    /// every "<LANGUAGE>" replaced. Throws std::runtime_error for a text of
    /// another form, a mod that is not enabled, or a path that would leave
    /// the folder.
    lib::filesystem::path resolve_path_for_mod(const std::string& text) const;

    /// Every mod environment created so far, by mod id.
    std::unordered_map<std::string, ModEnv> mod_envs;
    /// The enabled mods and their versions.
    std::unordered_map<std::string, semver::Version> mod_versions;
    /// The order in which the mods were initialised.
    std::vector<std::string> load_order;
};

/// `resolve_path_for_mod` of the mod manager of `lua::lua`.
lib::filesystem::path resolve_path_for_mod(const std::string& text);

} // namespace quarn::lua
