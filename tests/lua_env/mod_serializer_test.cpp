/*
 * Checks how the stores of loaded mods are written to a stream and read back, and which Lua values
 * the text form accepts. A typical test loads the mods, fills stores by running Lua in a mod's
 * environment, saves to a string and loads from one. Stored entries are matched to the loaded mods
 * by id and version; an entry without a match is skipped, while a damaged one fails the load
 * before a store is changed. The last tests call serialize and deserialize directly and need no
 * loaded mods.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_serializer.hpp"
#include "lua_env/mod_store_record.hpp"
#include "lua_env_test_support.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::ModProgramFolder;
using quarn::testing::run_in;
using Store = ModEnv::StoreType;

namespace
{

// The test framework builds a new object for each test, so stores and log text do not carry over.
// Loading the mods is left to the tests, because some of them need an environment without any.
class ModStores : public ::testing::Test
{
protected:
    ModManager& mods()
    {
        return folder.env().get_mod_manager();
    }

    Table env_of(const std::string& id)
    {
        // at() throws for an id that is not loaded, so load_mods has to run before this is called.
        return mods().mod_envs.at(id).env;
    }

    std::string save(Store type)
    {
        // A new serializer for each call means that only the returned bytes link a save to a later
        // load.
        ModSerializer serializer{folder.env()};
        std::ostringstream out;
        serializer.save_mod_store_data(out, type);
        return out.str();
    }

    void load(const std::string& bytes, Store type)
    {
        ModSerializer serializer{folder.env()};
        std::istringstream in{bytes};
        serializer.load_mod_store_data(in, type);
    }

    std::string load_error(const std::string& bytes, Store type)
    {
        try
        {
            load(bytes, type);
            return "<loaded>";
        }
        catch (const std::exception& e)
        {
            return e.what();
        }
    }

    // Wanting mod_c is enough to load mod_a and mod_b too, since they come in as its dependencies.
    ModProgramFolder folder{"diamond", "{ mods: { mod_c: '*' } }"};
};

} // namespace

TEST(ModStoreBytes, OneModWithAnEmptyStoreIs38Bytes)
{
    // Of this set only core is wanted, and its init.lua stores nothing.
    ModProgramFolder core_only{"cycle"};
    core_only.env().load_mods();
    ModSerializer serializer{core_only.env()};
    std::ostringstream out;
    serializer.save_mod_store_data(out, Store::global);
    const auto bytes = out.str();
    // 36 bytes stand before the store text for this mod, and the text "{}" adds two.
    ASSERT_EQ(bytes.size(), 38u);
    EXPECT_EQ(bytes.substr(12, 4), "core");
    EXPECT_EQ(bytes.substr(36), "{}");

    // This replaces the store table itself, so the next save must look the store up again through
    // the mod's environment.
    run_in(core_only.env().get_mod_manager().mod_envs.at("core").env,
        "mod.store.global = { b = 1, a = { true, 'x' } }");
    std::ostringstream again;
    serializer.save_mod_store_data(again, Store::global);
    // The script sets b before a, but the text is sorted by key. The id and version are unchanged,
    // so the part before the text keeps its 36 bytes and only the text grows.
    const std::string text = "{[\"a\"]={[1]=true,[2]=\"x\"},[\"b\"]=1}";
    EXPECT_EQ(again.str().size(), 36u + text.size());
    EXPECT_EQ(again.str().substr(36), text);
    EXPECT_NE(core_only.log_text().find("INFO  [lua.mod] Saved global store data for core 0.2.6\n"),
        std::string::npos);
}

TEST_F(ModStores, SerialTextIsDeterministic)
{
    folder.env().load_mods();
    ModSerializer serializer{folder.env()};
    // The two tables hold the same entries, added in opposite order.
    const auto a = run_in(env_of("mod_a"), "local t = {} t.z = 1 t.a = 2 t[3] = 'x' t[1] = 'y' return t");
    const auto b = run_in(env_of("mod_a"), "local t = {} t[1] = 'y' t[3] = 'x' t.a = 2 t.z = 1 return t");
    EXPECT_EQ(serializer.serialize(a), serializer.serialize(b));
    // Integer keys come first and string keys after them, each group sorted, so the order of
    // insertion leaves no trace.
    EXPECT_EQ(serializer.serialize(a), "{[1]=\"y\",[3]=\"x\",[\"a\"]=2,[\"z\"]=1}");
}

TEST_F(ModStores, StoresRoundTripThroughTheRecord)
{
    folder.env().load_mods();
    // The doubled backslash hands the escape \0 on to Lua, which makes s a three-byte string with
    // a zero in the middle.
    run_in(env_of("mod_a"), "mod.store.global = { n = 1.5, s = 'a\\0b', nested = { deep = { 1, 2 } } }");
    run_in(env_of("mod_b"), "mod.store.map = { here = true }");
    const auto global = save(Store::global);
    const auto map = save(Store::map);

    // The values are still in memory, so the stores are emptied first; otherwise the checks below
    // could pass without the loads having done anything.
    mods().clear_mod_stores();
    load(global, Store::global);
    load(map, Store::map);

    EXPECT_EQ(run_in(env_of("mod_a"), "return mod.store.global.n").as<double>(), 1.5);
    // The length 3 is given because a std::string built from the bare literal would end at the
    // zero byte.
    EXPECT_EQ(run_in(env_of("mod_a"), "return mod.store.global.s").as<std::string>(), std::string("a\0b", 3));
    EXPECT_EQ(run_in(env_of("mod_a"), "return mod.store.global.nested.deep[2]").as<int>(), 2);
    EXPECT_TRUE(run_in(env_of("mod_b"), "return mod.store.map.here").as<bool>());
    const auto log = folder.log_text();
    EXPECT_NE(log.find("INFO  [lua.mod] Loaded global store data for mod_a 1.0.0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("INFO  [lua.mod] Loaded map local store data for mod_b 1.0.0\n"), std::string::npos) << log;
    // mod_c put nothing into its map store, yet it is saved and logged like the others.
    EXPECT_NE(log.find("INFO  [lua.mod] Saved map local store data for mod_c 1.0.0\n"), std::string::npos) << log;

    // Whatever the text stands for is installed, a table or not.
    std::ostringstream five;
    write_mod_store_record(five, {{"mod_c", semver::Version{1, 0, 0}, "5"}});
    load(five.str(), Store::global);
    EXPECT_EQ(run_in(env_of("mod_c"), "return mod.store.global").as<int>(), 5);
}

TEST_F(ModStores, GoneOrChangedModsAreSkipped)
{
    folder.env().load_mods();
    std::ostringstream out;
    // The entries are an id that is not loaded, mod_a at 1.0.1 where 1.0.0 is loaded, and a mod_b
    // that matches. The match comes last, to show that skipping does not end the load.
    write_mod_store_record(
        out,
        {
            {"removed_mod", semver::Version{1, 0, 0}, "{[\"x\"]=1}"},
            {"mod_a", semver::Version{1, 0, 1}, "{[\"old\"]=true}"},
            {"mod_b", semver::Version{1, 0, 0}, "{[\"kept\"]=true}"},
        });
    // The save code empties that kind of store before loading.
    mods().clear_global_stores();
    load(out.str(), Store::global);

    EXPECT_TRUE(run_in(env_of("mod_b"), "return mod.store.global.kept").as<bool>());
    // next returns nil for an empty table, so this shows that the old data of mod_a was not
    // installed.
    EXPECT_EQ(run_in(env_of("mod_a"), "return next(mod.store.global)").get_type(), Type::nil);
    const auto log = folder.log_text();
    EXPECT_NE(log.find("WARN  [lua.mod] WARNING: skipping mod store loading as mod wasn't loaded: removed_mod\n"),
        std::string::npos) << log;
    EXPECT_NE(log.find("WARN  [lua.mod] WARNING: skipping mod store loading as mod is upgraded or downgraded: mod_a\n"),
        std::string::npos) << log;
}

TEST_F(ModStores, DamagedDataFailsTheLoadAndInstallsNothing)
{
    folder.env().load_mods();
    mods().clear_global_stores();
    // A marker that a failed load has to leave in place; it is checked at the end.
    run_in(env_of("mod_a"), "mod.store.global = { before = true }");

    // A record cut short.
    const auto good = save(Store::global);
    // A single byte missing from the end is enough for the record to be refused.
    EXPECT_NE(load_error(good.substr(0, good.size() - 1), Store::global).find("mod store data is damaged"),
        std::string::npos);

    // Store text that is code, not data: it is never run.
    std::ostringstream out;
    // The good entry stands before the bad one, so installing entries as they are read would
    // already have changed mod_b when mod_a fails.
    write_mod_store_record(
        out,
        {
            {"mod_b", semver::Version{1, 0, 0}, "{[\"fine\"]=true}"},
            {"mod_a", semver::Version{1, 0, 0}, "(function() injected = true end)()"},
        });
    const auto error = load_error(out.str(), Store::global);
    EXPECT_NE(error.find("the global store data of mod 'mod_a' cannot be read"), std::string::npos) << error;
    EXPECT_EQ(folder.env().get_state()->globals().get<Object>("injected").get_type(), Type::nil);
    // Nothing was installed, not even the good entry before it.
    EXPECT_EQ(run_in(env_of("mod_b"), "return next(mod.store.global)").get_type(), Type::nil);
    EXPECT_TRUE(run_in(env_of("mod_a"), "return mod.store.global.before").as<bool>());
    EXPECT_EQ(folder.log_text().find("Loaded global store data"), std::string::npos);
}

TEST_F(ModStores, ADamagedHandleFailsTheLoad)
{
    folder.env().load_mods();
    mods().clear_global_stores();
    // Uses the version of mod_a that is loaded, so the entry is read instead of being skipped for
    // a version mismatch.
    const auto with_text = [](const std::string& text) {
        std::ostringstream out;
        write_mod_store_record(out, {{"mod_a", semver::Version{1, 0, 0}, text}});
        return out.str();
    };
    // The quotes are part of the value, since it is pasted into store text as a string literal.
    const std::string uuid = "\"00000000-0000-4000-8000-000000000001\"";
    // A whole handle, as a save writes it, loads; so does a table of the
    // mod's own that merely has a field named "__kind".
    for (const auto& fine : {"{[\"h\"]={[\"__handle\"]=true,[\"__kind\"]=\"LuaCharacter\",[\"__uuid\"]=" + uuid + "}}",
                             std::string{"{[\"__kind\"]=\"sword\"}"}})
    {
        EXPECT_EQ(load_error(with_text(fine), Store::global), "<loaded>") << fine;
    }
    // Each text departs from a whole handle in one place: the marker's value or name, the kind's
    // type or spelling, a uuid that is absent or malformed, or an extra field. The "__handlx" text
    // has no marker and is still refused, unlike the sword table above, which has a kind but no
    // uuid. The last uuid has 13 digits in its final group instead of 12.
    const std::string damaged[] = {
        "{[\"__handle\"]=false,[\"__kind\"]=\"LuaCharacter\",[\"__uuid\"]=" + uuid + "}",
        "{[\"__handle\"]=true,[\"__kind\"]=5,[\"__uuid\"]=" + uuid + "}",
        "{[\"__handle\"]=true,[\"__kind\"]=\"LuaCharactr\",[\"__uuid\"]=" + uuid + "}",
        "{[\"__handle\"]=true,[\"__kind\"]=\"LuaCharacter\"}",
        "{[\"__handle\"]=true,[\"__kind\"]=\"LuaCharacter\",[\"__uuid\"]=" + uuid + ",[\"x\"]=1}",
        "{[\"__handlx\"]=true,[\"__kind\"]=\"LuaCharacter\",[\"__uuid\"]=" + uuid + "}",
        // A uuid that is no object id's text names no object.
        "{[\"__handle\"]=true,[\"__kind\"]=\"LuaCharacter\",[\"__uuid\"]=\"../../../etc/passwd\"}",
        "{[\"__handle\"]=true,[\"__kind\"]=\"LuaCharacter\",[\"__uuid\"]=\"00000000-0000-4000-8000-0000000000012\"}",
    };
    // The accepted cases above left data in the store of mod_a, which would spoil the emptiness
    // check in the loop.
    mods().clear_global_stores();
    for (const auto& text : damaged)
    {
        const auto stored = "{[\"a\"]=1,[\"h\"]=" + text + "}";
        const auto error = load_error(with_text(stored), Store::global);
        EXPECT_NE(error.find("the global store data of mod 'mod_a' cannot be read: "), std::string::npos)
            << error;
        // The text before the handle, {["a"]=1,["h"]=, is 15 bytes long, so the handle's brace is
        // byte 16 when counting from one.
        EXPECT_NE(error.find("Serial.load: damaged handle entry at byte 16"), std::string::npos) << error;
        EXPECT_EQ(run_in(env_of("mod_a"), "return next(mod.store.global)").get_type(), Type::nil) << text;
    }
}

TEST_F(ModStores, WhatCannotBeSavedFailsTheSave)
{
    folder.env().load_mods();
    run_in(env_of("mod_b"), "mod.store.global = { f = print }");
    ModSerializer serializer{folder.env()};
    std::ostringstream out;
    EXPECT_THROW(serializer.save_mod_store_data(out, Store::global), Error);
    // The other mods' stores can be saved, yet the stream is empty: the failure has to come before
    // the first write.
    EXPECT_EQ(out.str(), ""); // nothing half-written

    // With the function gone, the stream is the only thing left that can make the next save fail.
    run_in(env_of("mod_b"), "mod.store.global = {}");
    std::ostringstream broken;
    // A stream in this state ignores writes without throwing by default, so the save has to check
    // it and raise the error itself.
    broken.setstate(std::ios::badbit);
    EXPECT_THROW(serializer.save_mod_store_data(broken, Store::global), std::runtime_error);
    // The log line for a saved store may only follow a successful write, so neither failed save
    // leaves one.
    EXPECT_EQ(folder.log_text().find("Saved global store data"), std::string::npos);
}

TEST_F(ModStores, NoModsNoEntries)
{
    ModSerializer serializer{folder.env()};
    std::ostringstream out;
    serializer.save_mod_store_data(out, Store::global);
    // load_mods was not called, and the record for no mods is four zero bytes. Reading it back
    // must succeed and do nothing.
    EXPECT_EQ(out.str(), std::string(4, '\0'));
    std::istringstream in{out.str()};
    serializer.load_mod_store_data(in, Store::global);

    // One value as a length-prefixed text, and back.
    std::ostringstream one;
    // There is no mod environment here, so the code runs in the global table.
    const auto value = run_in(folder.env().get_state()->globals(), "return { 1, 'two' }");
    serializer.save(value, one);
    std::istringstream back{one.str()};
    EXPECT_EQ(Table{serializer.load(back)}.get<std::string>(2), "two");
}

TEST_F(ModStores, SerialCarriesPlainDataOnly)
{
    ModSerializer serializer{folder.env()};
    const auto globals = folder.env().get_state()->globals();

    // Values that come back equal, with integers and floats kept apart.
    const char* round_trips[] = {
        "return nil",
        "return true",
        "return math.mininteger",
        "return 2.0",
        "return -0.25",
        "return 1e300",
        "return math.huge",
        "return -math.huge",
        "return 'quote \" backslash \\\\ newline \\n zero \\0 high \\255 utf8 \\u{3042}'",
        "return ''",
    };
    for (const char* code : round_trips)
    {
        const auto value = run_in(globals, code);
        const auto text = serializer.serialize(value);
        const auto back = serializer.deserialize(text);
        EXPECT_EQ(back.get_type(), value.get_type()) << code << " -> " << text;
        // The comparison runs in Lua because 2.0 == 2 is true there; only math.type tells a float
        // that came back as an integer.
        globals.set("a", value);
        globals.set("b", back);
        EXPECT_TRUE(run_in(globals, "return a == b and math.type(a) == math.type(b)").as<bool>())
            << code << " -> " << text;
    }
    // NaN is unequal to itself, so it would fail the loop's a == b. Two restored values that
    // differ from each other show that NaN came back.
    EXPECT_NE(serializer.deserialize(serializer.serialize(run_in(globals, "return 0/0"))).as<double>(),
        serializer.deserialize(serializer.serialize(run_in(globals, "return 0/0"))).as<double>());

    // A handle is saved as what names it, so it can be bound again.
    const auto handle = run_in(globals,
        "return setmetatable({ __kind = 'LuaCharacter', __uuid = '0123abcd-0000-4000-8000-00000000cdef', "
        "__handle = true, cache = {} }, {})");
    // The cache field is dropped without an error, and the three naming fields are written in key
    // order.
    EXPECT_EQ(serializer.serialize(handle),
        "{[\"__handle\"]=true,[\"__kind\"]=\"LuaCharacter\",[\"__uuid\"]=\"0123abcd-0000-4000-8000-00000000cdef\"}");

    // What is no data fails with a message naming where it sits.
    struct Refused
    {
        const char* code;
        const char* message;
    };
    // The place in each message is the path from the store to the value, as in "store.h"; a bad
    // key is reported at the table that holds it. The LuaItem handle has a well-formed uuid and is
    // refused all the same, so the kind is checked when saving too.
    const Refused refused[] = {
        {"return { f = print }", "Serial.save: a value of type function cannot be saved (at store.f)"},
        {"local t = {} t.me = t return t", "Serial.save: a table contains itself (at store.me)"},
        {"return { [{}] = 1 }", "Serial.save: a key of type table cannot be saved (at store)"},
        // What loading would refuse.
        {"return { h = { __handle = true, __kind = 'LuaCharacter', __uuid = '../../../etc/passwd' } }",
         "Serial.save: a handle of no game object (at store.h)"},
        {"return { h = { __handle = true, __kind = 'LuaItem', __uuid = '0123abcd-0000-4000-8000-00000000cdef' } }",
         "Serial.save: a handle of no game object (at store.h)"},
    };
    for (const auto& c : refused)
    {
        try
        {
            serializer.serialize(run_in(globals, c.code));
            // Unlike FAIL, this does not return from the test, so the remaining cases still run.
            ADD_FAILURE() << c.code;
        }
        catch (const Error& e)
        {
            EXPECT_NE(std::string{e.what()}.find(c.message), std::string::npos) << e.what();
        }
    }

    // The reader is stricter than Lua itself: a repeated key and the hexadecimal 0x10 are refused,
    // though Lua would accept both. Text left over after a complete value is an error as well.
    const char* bad_texts[] = {
        "{[1]=2", "{[1]=2}x", "os.exit(1)", "{[nil]=1}", "\"abc", "{[1]=1,[1]=2}", "0x10",
    };
    for (const char* text : bad_texts)
    {
        EXPECT_THROW(serializer.deserialize(text), Error) << text;
    }
    // The 500 tables are opened but not closed, so the text is malformed as well as deep. Reading
    // it has to end in an Error and not exhaust the stack.
    std::string deep;
    for (int i = 0; i < 500; ++i)
        deep += "{[1]=";
    EXPECT_THROW(serializer.deserialize(deep), Error);
}
