// The program's wiring leaves no step or hook empty: the start-up stage that
// makes the Lua environment and every subsystem's connect_* run as start-up
// runs them, and every registered table is then searched for empty members.
// This suite runs in a process of its own: the wiring changes the tables of
// the whole process.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/log.hpp"
#include "app/step_table.hpp"
#include "app/step_tables.hpp"
#include "app/initialize_quarn.hpp"
#include "lua_env/lua_env.hpp"
#include "startup_test_support.hpp"

using namespace quarn;
using quarn::testing::read_file;
using quarn::testing::TempDir;

namespace
{

// The members that may stay empty in the shipped program, each an observer
// that its caller tests before it calls it, with the reason it is empty.
const std::map<std::string, std::string> empty_by_design = {
};

} // namespace

TEST(Wiring, EveryStepAndHookOfTheProgramIsConnected)
{
    // The start-up stage that makes the Lua environment, which connects the
    // seams of its managers, then the wiring of initialize_quarn.
    lua::lua = std::make_unique<lua::LuaEnv>();
    connect_subsystems();
    register_all_step_tables();

    std::string unconnected;
    std::vector<std::string> empty = step_table::all_empty_members();
    for (const auto& name : empty)
    {
        if (!empty_by_design.count(name))
            unconnected += "\n  " + name;
    }
    EXPECT_EQ(unconnected, "") << "members that the program's wiring leaves empty";

    // The list above stays short and true: each entry is a member that is
    // registered and still empty.
    for (const auto& [name, reason] : empty_by_design)
    {
        EXPECT_NE(std::find(empty.begin(), empty.end(), name), empty.end())
            << name << " is connected now (or gone): take it off the list of observers";
    }
    lua::lua.reset();
}

namespace
{

struct TwoMembers
{
    std::function<int(int)> count;
    std::function<std::string()> text;
    std::function<void(int&)> change;
    std::function<void()> observer;

    template <class V>
    void each(V&& v)
    {
        v("count", count);
        v("text", text);
        v("change", change);
        v("observer", observer);
    }
};

TwoMembers& two_members()
{
    static TwoMembers table;
    return table;
}

} // namespace

TEST(Wiring, AGuardedEmptyMemberLogsAnErrorNamingItAndGivesADefault)
{
    TempDir dir;
    log::Logger::instance().init(dir.path());
    two_members() = {};
    two_members().text = [] { return std::string{"connected"}; };
    step_table::register_table("two_members()", &two_members, {"observer"});
    EXPECT_EQ(step_table::empty_members(two_members()),
              (std::vector<std::string>{"count", "change", "observer"}));

    step_table::guard_all_tables();

    int value = 7;
    EXPECT_EQ(two_members().count(3), 0);
    EXPECT_NO_THROW(two_members().change(value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(two_members().text(), "connected");
    EXPECT_FALSE(two_members().observer) << "an observer stays empty";

    const auto log = read_file(dir.path() / "0.log");
    EXPECT_NE(log.find("ERROR [wiring] two_members().count is not connected"), std::string::npos) << log;
    EXPECT_NE(log.find("ERROR [wiring] two_members().change is not connected"), std::string::npos) << log;
    EXPECT_EQ(log.find("two_members().text"), std::string::npos) << log;
    two_members() = {};
}
