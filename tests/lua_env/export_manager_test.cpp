/*
 * Calls Lua functions that a mod exports from C++ and checks the typed result, the report shown to
 * the player and the exceptions. The fixture loads one script as `my_mod`; the table it gives to
 * `QUARN.api:add` becomes a set of exports once `register_all_exports` has run, and the tests
 * reach them by dotted name. `call` and `call_with_result` turn a failure into a printed message,
 * which `messages()` gives back with a colour mark, while `call_unsafely` lets it out as an
 * exception.
 */
#include <gtest/gtest.h>

#include "lua_env/api_manager.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env_test_support.hpp"
#include "support/printed_messages.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::ModProgramFolder;

namespace
{

class Exports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        quarn_test::prepare_message_window();
        ModManifest manifest;
        manifest.id = "my_mod";
        auto& mod = folder.env().get_mod_manager().create_mod_env_manifest(manifest);
        // The functions under `flag`, `number` and `optional` return right and wrong types on
        // purpose. `record` counts its runs in the local `calls` and writes into the table it is
        // given, so a test can see from C++ that it ran and with which arguments.
        folder.env().get_api_manager().load_script("my_mod", mod.env, R"(
            local calls = 0
            local Impl = {
                flag = {
                    nothing = function() end,
                    one = function() return 1 end,
                    no = function() return false end,
                    yes = function(text) return text == "go" end,
                },
                number = {
                    half = function(n) return n + 0.5 end,
                    text = function() return "3" end,
                },
                optional = {
                    none = function() return nil end,
                    some = function() return { 1 } end,
                    wrong = function() return 5 end,
                },
                fails = function() error("it broke") end,
                record = function(t, text) calls = calls + 1; t.calls = calls; t.text = text end,
            }
            QUARN.api:add({ Impl = Impl, not_callable = { value = 3 } })
        )");
        // Has to come after `load_script`: the script's call of `QUARN.api:add` supplies the
        // functions that are registered here.
        folder.env().get_export_manager().register_all_exports();
    }

    void TearDown() override
    {
        quarn_test::forget_message_window();
    }

    ExportManager& exports()
    {
        return folder.env().get_export_manager();
    }

    ModProgramFolder folder{"diamond"};
    quarn_test::PrintedMessages printed;

    /// The printed messages, those in red marked "3:" (the red colour
    /// index), others "?:".
    std::vector<std::string> messages() const
    {
        std::vector<std::string> marked;
        for (std::size_t i = 0; i < printed.texts.size(); ++i)
            marked.push_back((printed.in_color(i, ColorIndex::red) ? "3:" : "?:") + printed.texts[i]);
        return marked;
    }
};

} // namespace

TEST_F(Exports, TypedResultsAndDefaults)
{
    ::testing::internal::CaptureStderr();
    // The default is true, so a false can only come from Lua. No value and the number 1 are both
    // refused as a bool, without Lua's rule that 1 counts as true, and the default comes back. The
    // real false from `no` wins over the default.
    EXPECT_EQ(exports().call_with_result<bool>("my_mod.Impl.flag.nothing", true), true);
    EXPECT_EQ(exports().call_with_result<bool>("my_mod.Impl.flag.one", true), true);
    EXPECT_EQ(exports().call_with_result<bool>("my_mod.Impl.flag.no", true), false);
    // Here the default is false, so true proves that the argument "go" reached the Lua function.
    EXPECT_EQ(exports().call_with_result<bool>("my_mod.Impl.flag.yes", false, std::string{"go"}), true);
    // 2 + 0.5 gives 2.5, which arrives as the int 3: a fraction is neither an error nor cut down
    // to 2. The string "3" below is not converted to a number, so the default -1 comes back.
    EXPECT_EQ(exports().call_with_result<int>("my_mod.Impl.number.half", 0, 2), 3);
    EXPECT_EQ(exports().call_with_result<int>("my_mod.Impl.number.text", -1), -1);
    const auto err = ::testing::internal::GetCapturedStderr();

    // Six calls leave three reports, in call order; `no`, `yes` and `half` gave usable results and
    // add nothing.
    EXPECT_EQ(
        messages(),
        (std::vector<std::string>{
            "3:my_mod.Impl.flag.nothing: Script callback error: incorrect type returned",
            "3:my_mod.Impl.flag.one: Script callback error: incorrect type returned",
            "3:my_mod.Impl.number.text: Script callback error: incorrect type returned",
        }));
    // The same texts go to stderr, one per line and without the colour mark that `messages()`
    // adds.
    EXPECT_EQ(
        err,
        "my_mod.Impl.flag.nothing: Script callback error: incorrect type returned\n"
        "my_mod.Impl.flag.one: Script callback error: incorrect type returned\n"
        "my_mod.Impl.number.text: Script callback error: incorrect type returned\n");
    // Reports go to the player, not to the log.
    EXPECT_EQ(folder.log_text().find("Script callback"), std::string::npos);

    // nil is the empty optional, never the caller's default.
    auto state = folder.env().get_state();
    // A filled optional as the default, so that handing it back by mistake for a nil result would
    // show.
    const std::optional<Table> fallback = state->create_table();
    const auto function = exports().get_exported_function("my_mod.Impl.optional.none");
    ASSERT_TRUE(function);
    EXPECT_FALSE(function->call_with_result<std::optional<Table>>(fallback));
    const auto some = exports().get_exported_function("my_mod.Impl.optional.some");
    // With an empty default, a table here can only be the one that Lua returned.
    const auto table = some->call_with_result<std::optional<Table>>(std::nullopt);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->get<int>(1), 1);
    ::testing::internal::CaptureStderr();
    // 5 is neither nil nor a table. That is a wrong type, not an empty result, so this time the
    // caller's default comes back.
    const auto wrong = exports()
                           .get_exported_function("my_mod.Impl.optional.wrong")
                           ->call_with_result<std::optional<Table>>(fallback);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(wrong == fallback);
}

TEST_F(Exports, FailuresAreReportedOrRaised)
{
    ::testing::internal::CaptureStderr();
    // Each of these four calls leaves one message, and the checks below rely on their order: the
    // two plain calls first, then the two with a result.
    exports().call("my_mod.Impl.fails", folder.env().get_state()->create_table());
    exports().call("my_mod.Impl.missing", folder.env().get_state()->create_table());
    EXPECT_EQ(exports().call_with_result<std::string>("my_mod.Impl.missing", std::string{"d"}), "d");
    EXPECT_EQ(exports().call_with_result<bool>("my_mod.Impl.fails", true), true);
    ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(messages().size(), 4u);
    // `rfind(text, 0) == 0` tests for a prefix. The full text is not compared, and the script's
    // own words are looked for separately.
    EXPECT_EQ(messages()[0].rfind("3:Script callback error (my_mod.Impl.fails): lua: error: ", 0), 0u)
        << messages()[0];
    EXPECT_NE(messages()[0].find("it broke"), std::string::npos) << messages()[0];
    // The name stands twice because `call` puts its prefix before an error text that already
    // begins with the same words. `call_with_result` prints that inner text alone, as the next
    // check shows.
    EXPECT_EQ(
        messages()[1],
        "3:Script callback error (my_mod.Impl.missing): Script callback error "
        "(my_mod.Impl.missing): no such exported function was found");
    EXPECT_EQ(
        messages()[2],
        "3:Script callback error (my_mod.Impl.missing): no such exported function was found");
    // An error raised inside a call with a result is worded with the name first, unlike the form
    // that `call` uses.
    EXPECT_EQ(messages()[3].rfind("3:my_mod.Impl.fails: Script callback error: ", 0), 0u) << messages()[3];
    EXPECT_NE(messages()[3].find("it broke"), std::string::npos);

    // Nothing is caught here: a Lua error arrives as `Error`, and an unknown name as something
    // that a `std::runtime_error` handler catches.
    EXPECT_THROW(exports().call_unsafely("my_mod.Impl.fails", folder.env().get_state()->create_table()), Error);
    EXPECT_THROW(exports().call_unsafely("my_mod.Impl.missing"), std::runtime_error);
    // The const covers only the C++ handle, so `record` can still write into the Lua table behind
    // it. `calls` is 1 because each test loads the script afresh and `record` has not run before.
    const Table args = folder.env().get_state()->create_table();
    exports().call_unsafely("my_mod.Impl.record", args, std::string{"x"});
    EXPECT_EQ(args.get<int>("calls"), 1);
    EXPECT_EQ(args.get<std::string>("text"), "x");

    // Only callables are exports; a name is one key, never split.
    EXPECT_FALSE(exports().get_exported_function("my_mod.not_callable.value"));
    // `Impl` is a table that holds functions but is not callable itself, so only the full names
    // below it are found.
    EXPECT_FALSE(exports().get_exported_function("my_mod.Impl"));
    EXPECT_TRUE(exports().get_exported_function("my_mod.Impl.flag.no"));
}
