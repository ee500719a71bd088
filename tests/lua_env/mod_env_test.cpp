// What a mod's environment holds and refuses: read-only globals, the stores,
// the mod-local require and mod file references.

#include <gtest/gtest.h>

#include <stdexcept>

#include "lua_env/mod_manager.hpp"
#include "lua_env_test_support.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::error_in;
using quarn::testing::ModProgramFolder;
using quarn::testing::run_in;

namespace
{

// A manifest with nothing but an id. It names no folder, so the mod made from it has no files and
// gets no `require`.
ModManifest in_memory(const std::string& id)
{
    ModManifest manifest;
    manifest.id = id;
    return manifest;
}

// Returns the message of the refusal, or "<resolved>" if there was none, so a path accepted by
// mistake shows up as a plain mismatch of strings. Exceptions other than std::runtime_error pass
// through and fail the test.
std::string resolve_error(const ModManager& mods, const std::string& text)
{
    try
    {
        mods.resolve_path_for_mod(text);
        return "<resolved>";
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
}

} // namespace

TEST(ModEnvironment, GlobalsAreReadOnly)
{
    ModProgramFolder folder{"diamond"};
    auto& mods = folder.env().get_mod_manager();
    // The environment is made without load_mods(), so the test depends on no mod's init.lua.
    const auto& mod = mods.create_mod_env_manifest(in_memory("my_mod"));

    EXPECT_EQ(
        run_in(mod.env, "local ok, e = pcall(function() x = 1 end) return e").as<std::string>(),
        "Cannot assign to the field \"x\" as it is readonly.");
    // The key is the number 1, not a name, so the message has no field to quote and uses its
    // general wording.
    EXPECT_EQ(
        run_in(mod.env, "local ok, e = pcall(function() _ENV[1] = 1 end) return e")
            .as<std::string>(),
        "Cannot assign to a field as it is readonly.");
    // Locals do not go through the environment, so the guard must leave them writable.
    EXPECT_EQ(run_in(mod.env, "local x = 1; x = x + 1; return x").as<int>(), 2);

    // Only what the prelude gives: nothing of the state's own globals.
    folder.env().get_state()->globals().set("only_in_globals", 5);
    EXPECT_EQ(run_in(mod.env, "return only_in_globals").get_type(), Type::nil);
    EXPECT_EQ(run_in(mod.env, "return io").get_type(), Type::nil);
    EXPECT_EQ(run_in(mod.env, "return _MOD_ID").as<std::string>(), "my_mod");
    EXPECT_EQ(run_in(mod.env, "return type(QUARN.require)").as<std::string>(), "function");
    EXPECT_EQ(run_in(mod.env, "return string.format('%d', 3)").as<std::string>(), "3");

    // No folder, no require: calling it fails as calling nil does.
    EXPECT_NE(error_in(mod.env, "require('x.lua')").find("attempt to call a nil value"),
        std::string::npos);
}

TEST(ModEnvironment, StoresCanBeReplacedButModCannotGrow)
{
    ModProgramFolder folder{"diamond"};
    auto& mods = folder.env().get_mod_manager();
    auto& mod = mods.create_mod_env_manifest(in_memory("my_mod"));

    // Inside mod.store the fields `global` and `map` may be given new tables. The C++ side must
    // then read those new tables, not the ones the environment began with.
    run_in(mod.env, "mod.store.global = { kept = 1 }; mod.store.map = { here = 2 }");
    EXPECT_EQ(Table{mod.get_store(ModEnv::StoreType::global)}.get<int>("kept"), 1);
    EXPECT_EQ(Table{mod.get_store(ModEnv::StoreType::map)}.get<int>("here"), 2);
    // Writes inside a store go through; the guards cover `mod` and `mod.store` themselves, as the
    // cases below show.
    run_in(mod.env, "mod.store.global.counter = 3");

    struct Case
    {
        const char* code;
        const char* message;
    };
    // Each case pairs an assignment with the exact message it must raise. The last one shows that
    // mod.store takes no further kinds of store.
    const Case refused[] = {
        {"mod.store = {}", "Cannot assign to the field \"store\" as it is readonly."},
        {"mod.other = 1", "Cannot assign to the field \"other\" as it is readonly."},
        {"mod.store.extra = {}", "Cannot assign to the field \"extra\" as it is readonly."},
    };
    for (const auto& c : refused)
    {
        EXPECT_EQ(
            run_in(mod.env, std::string{"local ok, e = pcall(function() "} + c.code +
                    " end) return e")
                .as<std::string>(),
            c.message)
            << c.code;
    }

    // Clearing replaces one kind of store only.
    mods.clear_global_stores();
    // next() returns nil for an empty table, so this asserts that nothing at all is left, neither
    // `kept` nor `counter`.
    EXPECT_EQ(run_in(mod.env, "return next(mod.store.global)").get_type(), Type::nil);
    EXPECT_EQ(run_in(mod.env, "return mod.store.map.here").as<int>(), 2);
    mods.clear_mod_stores();
    EXPECT_EQ(run_in(mod.env, "return next(mod.store.map)").get_type(), Type::nil);

    // The same id again: the same environment, with new empty stores.
    run_in(mod.env, "mod.store.global.counter = 9");
    // Asking for an id that exists must give back the same object, so references such as `mod`
    // stay good. The counter written just before has to be gone.
    auto& again = mods.create_mod_env_manifest(in_memory("my_mod"));
    EXPECT_EQ(&again, &mod);
    EXPECT_EQ(run_in(again.env, "return mod.store.global.counter").get_type(), Type::nil);
}

TEST(ModEnvironment, RequireStaysInsideTheModFolder)
{
    // The fixture's req_mod makes its calls to require while it loads and leaves the outcomes in
    // its global store; the test then reads them.
    ModProgramFolder folder{"require", "{ mods: { req_mod: '*' } }"};
    folder.env().load_mods();
    const auto& mod = folder.env().get_mod_manager().mod_envs.at("req_mod");
    const Table results{mod.get_store(ModEnv::StoreType::global)};

    EXPECT_EQ(results.get<std::string>("helper_name"), "helper");
    EXPECT_TRUE(results.get<bool>("helper_same"));
    // A file that returned a value is run once and its result is reused. One that returned nothing
    // has no result to reuse, so its count reaches 2.
    EXPECT_EQ(results.get<int>("helper_runs"), 1); // kept after the first run
    EXPECT_EQ(results.get<int>("no_result_runs"), 2); // nothing to keep: runs again

    const Table nested = results.get<Table>("nested");
    EXPECT_EQ(nested.get<std::string>("from_root"), "top of the mod folder");
    EXPECT_EQ(nested.get<std::string>("from_here"), "top of lib");
    EXPECT_EQ(nested.get<std::string>("deeper"), "leaf");
    EXPECT_EQ(results.get<std::string>("top_beside_init"), "top of the mod folder");

    EXPECT_TRUE(results.get<bool>("outside"));
    EXPECT_TRUE(results.get<bool>("outside_deep"));
    EXPECT_TRUE(results.get<bool>("empty_name"));
    EXPECT_TRUE(results.get<bool>("not_a_string"));
    EXPECT_TRUE(results.get<bool>("missing_failed"));
    EXPECT_NE(results.get<std::string>("missing_error").find("missing.lua"), std::string::npos)
        << results.get<std::string>("missing_error");
    // Files that require each other in a circle must end in an error that names one of them, not
    // in endless recursion.
    EXPECT_TRUE(results.get<bool>("cycle_failed"));
    EXPECT_NE(results.get<std::string>("cycle_error").find("cycle_"), std::string::npos)
        << results.get<std::string>("cycle_error");
    // require finds the mod through the environment of the function that calls it. A call that
    // comes from C has none, so it is refused with its own message.
    EXPECT_TRUE(results.get<bool>("from_c_failed"));
    EXPECT_EQ(
        results.get<std::string>("from_c_error"),
        "require: the calling function has no environment");
    EXPECT_EQ(
        results.get<std::string>("global_error"),
        "Cannot assign to the field \"x\" as it is readonly.");
}

TEST(ModEnvironment, FileReferences)
{
    // Enables mod_a but not mod_c, which is installed all the same, so the refusal below is for
    // being disabled and not for being absent.
    ModProgramFolder folder{"diamond", "{ mods: { mod_a: '*' } }"};
    folder.env().load_mods();
    auto& mods = folder.env().get_mod_manager();
    const auto mod_dir = folder.path() / "mod";

    // <core> becomes the mod's folder with its version, core-0.2.6, and <LANGUAGE> becomes the
    // current language, "en" here.
    EXPECT_EQ(
        mods.resolve_path_for_mod("<core>/locale/<LANGUAGE>/lazy/board.txt"),
        mod_dir / "core-0.2.6" / "locale" / "en" / "lazy" / "board.txt");
    // The free function takes no manager and must still reach the same mods.
    EXPECT_EQ(resolve_path_for_mod("<mod_a>/graphic/a.png"), mod_dir / "mod_a-1.0.0" / "graphic" / "a.png");
    // _builtin_ stands for the program folder itself, not for a folder under mod/.
    EXPECT_EQ(mods.resolve_path_for_mod("<_builtin_>/graphic/x.png"), folder.path() / "graphic" / "x.png");

    EXPECT_EQ(resolve_error(mods, "core/x.txt"), "Invalid filepath syntax: core/x.txt");
    EXPECT_EQ(resolve_error(mods, "<mod_c>/x.txt"), "Mod 'mod_c' is disabled: <mod_c>/x.txt");
    // One step up from core-0.2.6 lies the folder of mod_a. Even an enabled mod's files may not be
    // reached through another mod's reference.
    EXPECT_EQ(
        resolve_error(mods, "<core>/../mod_a-1.0.0/init.lua"),
        "Invalid filepath (it leaves the folder of mod 'core'): <core>/../mod_a-1.0.0/init.lua");
    // The first slash closes the marker, so what remains is "/etc/passwd", an absolute path.
    EXPECT_EQ(
        resolve_error(mods, "<_builtin_>//etc/passwd"),
        "Invalid filepath (an absolute path is not allowed): <_builtin_>//etc/passwd");
}

TEST(ModEnvironment, InstalledModsAreTheNewestOfEach)
{
    ModProgramFolder folder{"listing"};
    // Nothing is loaded before this call: the listing comes from the folders on disk and not from
    // the mods in use.
    auto manifests = folder.env().get_mod_manager().installed_mods();
    std::map<std::string, std::string> found;
    for (const auto& m : manifests)
        found.emplace(m.id, m.version.to_string());
    EXPECT_EQ(
        found,
        (std::map<std::string, std::string>{
            {"core", "0.2.6"}, {"foo", "2.0.0"}, {"my_mod", "1.0.0"}}));
}
