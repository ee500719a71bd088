// What keeps one mod from reaching past its own environment: the shared API
// read-only at every depth from the first init.lua on, guards whose
// metatables cannot be lifted, require confined after links are resolved,
// and the instruction budget and memory limit of the Lua state.

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include "lua_env/api_manager.hpp"
#include "lua_env/event_manager.hpp"
#include "game/lua/events.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env_test_support.hpp"
#include "support/printed_messages.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::error_in;
using quarn::testing::ModProgramFolder;
using quarn::testing::run_in;
using quarn::testing::write_file;

namespace
{

// Builds the text of a mod.json in which the id also serves as the name. `dependencies` goes in
// unquoted, so it must itself be an object such as "{ giver: '>= 1.0.0' }"; the default "{}"
// declares none.
std::string confinement_manifest(const std::string& id, const std::string& dependencies = "{}")
{
    return "{ id: '" + id + "', name: '" + id +
        "', author: 'tests', description: 'confinement', license: 'MIT', "
        "version: '1.0.0', dependencies: " +
        dependencies + " }";
}

// Two mods over the loader fixture's core: `giver` publishes a nested API,
// `taker` tries to change what it receives, from its init.lua on.
class ModConfinement : public ::testing::Test
{
protected:
    // Reports of failed Lua callbacks and the wishes print for real.
    quarn_test::TestMessageWindow message_window;

    // Writes both mods to disk but loads nothing, so each test calls load_mods() itself before it
    // reads results() or taker_env(). `message_window` is declared before `folder`, so it exists
    // before the Lua environment is made and is destroyed after it.
    ModConfinement()
        : folder{"require", "{ mods: { giver: '*', taker: '*' } }"}
    {
        const auto mods = folder.path() / "mod";
        write_file(mods / "giver-1.0.0" / "mod.json", confinement_manifest("giver"));
        // Deep holds a table inside a table inside a table, which lets the tests try a write at
        // the top, one level down and two levels down.
        write_file(
            mods / "giver-1.0.0" / "api.lua",
            "QUARN.api:add({ Deep = { inner = { x = 1, deeper = { y = 2 } } } })\n");
        write_file(
            mods / "taker-1.0.0" / "mod.json",
            confinement_manifest("taker", "{ giver: '>= 1.0.0' }"));
        // The script tries each forbidden act under pcall and notes the outcome in its global
        // store. An assignment to one field keeps just the first value pcall returns, so false
        // means the act was refused. The three handlers at the end do not run here; they wait
        // until a test triggers their event.
        write_file(
            mods / "taker-1.0.0" / "init.lua",
            R"lua(
local results = mod.store.global
local Event = QUARN.require("core.Event")
results.event_write = pcall(function() Event.register = function() end end)
results.event_raw = pcall(rawset, Event, "register", 1)
results.readonly_write = pcall(function() QUARN.require("core.ReadOnly").make_read_only = 1 end)
results.api_write = pcall(function() QUARN.api.add = function() end end)
results.env_metatable = getmetatable(_ENV)
results.env_unset = pcall(setmetatable, _ENV, nil)
results.mod_unset = pcall(setmetatable, mod, nil)
results.store_unset = pcall(setmetatable, mod.store, nil)
results.same_view = QUARN.require("core.Event") == Event
local ok, linked = pcall(require, "link.lua")
results.link_ran = ok and linked == "ran outside"
results.link_error = tostring(linked)
results.inside = require("inside.lua")
Event.register("test.spin", function() while true do end end, { name = "spin" })
Event.register("test.spin_caught", function()
   while true do pcall(function() while true do end end) end
end)
Event.register("test.ok", function() return 7 end)
)lua");
        write_file(mods / "taker-1.0.0" / "inside.lua", "return 'inside'\n");
        write_file(folder.path() / "secret.lua", "return 'ran outside'\n");
        // The target is relative to the link's own folder: two steps up from mod/taker-1.0.0 is
        // the program folder, where secret.lua lies. The target exists, so a require that followed
        // the link would return 'ran outside' instead of failing for want of a file.
        boost::filesystem::create_symlink(
            "../../secret.lua", mods / "taker-1.0.0" / "link.lua");
    }

    // Gives the table that taker's init.lua filled. It has content only after load_mods(), since
    // the flags are written while that script runs.
    Table results() const
    {
        return Table{folder.env().get_mod_manager().mod_envs.at("taker").get_store(ModEnv::StoreType::global)};
    }

    // The environment belongs to the mod manager inside `folder`; the reference must not be kept
    // longer than the fixture.
    const Table& taker_env() const
    {
        return folder.env().get_mod_manager().mod_envs.at("taker").env;
    }

    ModProgramFolder folder;
};

} // namespace

TEST_F(ModConfinement, TheSharedApiIsReadOnlyFromTheFirstInitLua)
{
    folder.env().load_mods();
    const auto r = results();
    EXPECT_FALSE(r.get<bool>("event_write"));
    // A mod has no rawset, so pcall is handed nil here and returns false without anything being
    // written.
    EXPECT_FALSE(r.get<bool>("event_raw"));
    EXPECT_FALSE(r.get<bool>("readonly_write"));
    EXPECT_FALSE(r.get<bool>("api_write"));
    // Two requires of the same name must give the identical object, so a mod can compare APIs or
    // use them as table keys.
    EXPECT_TRUE(r.get<bool>("same_view"));

    // Published APIs, before the lock and after it, at every depth.
    auto& apis = folder.env().get_api_manager();
    // This must come before the loop, whose snippets ask for giver.Deep, the table giver adds in
    // its api.lua.
    apis.init_from_mods();
    // The unlocked pass has to be first, because nothing in the test takes the lock off again.
    for (const bool locked : {false, true})
    {
        SCOPED_TRACE(locked);
        if (locked)
            apis.lock();
        for (const char* code :
             {"QUARN.require('giver.Deep').inner.x = 2",
              "QUARN.require('giver.Deep').inner.deeper.y = 3",
              "QUARN.require('giver.Deep').inner = {}",
              "QUARN.require('core.Event').register = nil",
              "QUARN.api.add = nil"})
        {
            EXPECT_NE(error_in(taker_env(), code).find("read-only"), std::string::npos) << code;
        }
        // The refused write of 3 above must have left the old value 2 in place.
        EXPECT_EQ(run_in(taker_env(), "return QUARN.require('giver.Deep').inner.deeper.y").as<int>(), 2);
        // `inner` has the two keys x and deeper, so pairs must count 2. A guard that is an empty
        // proxy without support for iteration would count 0.
        EXPECT_EQ(
            run_in(taker_env(), "local n = 0 for k in pairs(QUARN.require('giver.Deep').inner) do n = n + 1 end return n")
                .as<int>(),
            2);
    }

    // The game's own table is untouched and still works for every mod.
    EXPECT_EQ(folder.env().get_event_manager().trigger(BaseEvent{"test.ok"}).table().get<int>(1), 7);
}

TEST_F(ModConfinement, AGuardCannotBeLifted)
{
    folder.env().load_mods();
    const auto r = results();
    // Lua's getmetatable returns the __metatable field when there is one, and setmetatable then
    // raises an error; a value of false is enough for both. The type is checked first because an
    // environment with no metatable would have left this field nil.
    EXPECT_EQ(r.get<Object>("env_metatable").get_type(), Type::boolean);
    EXPECT_FALSE(r.get<bool>("env_metatable"));
    EXPECT_FALSE(r.get<bool>("env_unset"));
    EXPECT_FALSE(r.get<bool>("mod_unset"));
    EXPECT_FALSE(r.get<bool>("store_unset"));
    // What getmetatable hands out is the boolean, so there is no table whose __newindex could be
    // cleared.
    EXPECT_NE(
        error_in(taker_env(), "getmetatable(_ENV).__newindex = nil").find("attempt to index a boolean value"),
        std::string::npos);
    EXPECT_EQ(error_in(taker_env(), "x = 1"), "Cannot assign to the field \"x\" as it is readonly.");
    // No raw writes either: mods have no rawset.
    EXPECT_NE(error_in(taker_env(), "rawset(_ENV, 'x', 1)").find("nil value"), std::string::npos);
}

TEST_F(ModConfinement, ALinkOutOfTheModFolderIsNotFollowed)
{
    folder.env().load_mods();
    const auto r = results();
    EXPECT_FALSE(r.get<bool>("link_ran")) << r.get<std::string>("link_error");
    // An ordinary file in the folder still loads, which shows that require works and that the link
    // was refused for itself.
    EXPECT_EQ(r.get<std::string>("inside"), "inside");

    // The path check itself, for a link to a file and a link to nowhere.
    const auto mod_dir = folder.path() / "mod" / "taker-1.0.0";
    // The link lies in the folder by name, but its target does not; the answer has to follow the
    // target.
    EXPECT_FALSE(lib::filesystem::file_contained_in_dir(mod_dir / "link.lua", mod_dir));
    EXPECT_TRUE(lib::filesystem::file_contained_in_dir(mod_dir / "inside.lua", mod_dir));
    // A file that does not exist yet still counts as contained, so the check cannot simply demand
    // that the path exists.
    EXPECT_TRUE(lib::filesystem::file_contained_in_dir(mod_dir / "not_yet.lua", mod_dir));
    // The target would be mod/nowhere.lua, outside taker's folder and missing. It must not be
    // taken for a merely absent file such as not_yet.lua above.
    boost::filesystem::create_symlink("../nowhere.lua", mod_dir / "dangling.lua");
    EXPECT_FALSE(lib::filesystem::file_contained_in_dir(mod_dir / "dangling.lua", mod_dir));
    // Links as such are not refused: this one ends at inside.lua in the same folder.
    boost::filesystem::create_symlink("inside.lua", mod_dir / "near.lua");
    EXPECT_TRUE(lib::filesystem::file_contained_in_dir(mod_dir / "near.lua", mod_dir));
}

TEST_F(ModConfinement, AnEndlessHandlerSpendsItsBudgetAndTheGameGoesOn)
{
    folder.env().load_mods();
    auto& state = *folder.env().get_state();
    EXPECT_EQ(state.instruction_budget(), lua_instruction_budget);
    // The default is checked first and then lowered, so that the endless loops below end quickly.
    state.set_instruction_budget(2'000'000);
    auto& events = folder.env().get_event_manager();

    // The spent budget must not come out of trigger() as an exception; it is reported in the log,
    // with the handler's name, the mod and the event.
    events.trigger(BaseEvent{"test.spin"});
    const auto log = folder.log_text();
    EXPECT_NE(log.find("the Lua instruction budget of 2000000 instructions is spent"), std::string::npos) << log;
    EXPECT_NE(log.find("in handler 'spin' of mod 'taker' of event test.spin"), std::string::npos) << log;

    // A handler that catches the budget's error cannot go on either.
    events.trigger(BaseEvent{"test.spin_caught"});
    const auto caught = folder.log_text();
    EXPECT_NE(caught.find("of mod 'taker' of event test.spin_caught"), std::string::npos) << caught;

    // The next call has its whole budget again.
    EXPECT_EQ(events.trigger(BaseEvent{"test.ok"}).table().get<int>(1), 7);
    // The sum is 100000 * 100001 / 2 = 5000050000, too large for 32 bits, hence long long. The
    // loop takes some hundred thousand instructions, well within the 2000000 still in force.
    EXPECT_EQ(run_in(taker_env(), "local n = 0 for i = 1, 100000 do n = n + i end return n").as<long long>(), 5000050000LL);
}

TEST_F(ModConfinement, TheStateHasAMemoryLimit)
{
    folder.env().load_mods();
    auto& state = *folder.env().get_state();
    EXPECT_EQ(state.memory_limit(), lua_memory_limit);
    // Sets the limit 64 MiB above what is in use now (64 << 20 bytes), so the runaway scripts meet
    // it soon whatever loading the mods has used.
    state.set_memory_limit(state.memory_used() + (std::size_t{64} << 20));
    // The shift rounds down to whole MiB, and the message is expected to show the same rounded
    // number.
    const auto limit_mib = std::to_string(state.memory_limit() >> 20);
    const auto limit_note = "not enough memory (the Lua memory limit of " + limit_mib + " MiB is reached)";
    EXPECT_EQ(error_in(taker_env(), "local t = {} for i = 1, 1e9 do t[i] = i end"), limit_note);
    // A single request for 1 << 30 bytes, 1 GiB, is far over the headroom and must fail at once,
    // not only growth in small steps.
    EXPECT_NE(
        error_in(taker_env(), "return string.rep('x', 1 << 30)").find("(the Lua memory limit of " + limit_mib + " MiB is reached)"),
        std::string::npos);
    // `t` lives outside the pcall and is set to nil afterwards. The tables made before the failure
    // are then garbage, and the collection below can free them.
    const auto grown = run_in(
        taker_env(),
        "local t = {} local ok, e = pcall(function() for i = 1, 1e9 do t[i] = {i} end end) t = nil return e");
    EXPECT_NE(grown.as<std::string>().find("not enough memory"), std::string::npos);
    state.collect_garbage();
    // After the collection a small allocation must work again: reaching the limit does not leave
    // the state unusable.
    EXPECT_EQ(run_in(taker_env(), "return #string.rep('x', 1000)").as<int>(), 1000);
    EXPECT_LE(state.memory_used(), state.memory_limit());
}
