// Loading the mods' locale files, the kernel script's texts, and the
// manager's functions for lists, registered functions and random numbers.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "app/filesystem.hpp"
#include "game/state/variables.hpp"
#include "i18n/store_fixture.hpp"

using namespace quarn;

namespace
{

// Builds the path from the compile-time folder in QUARN_TEST_FIXTURES, so the tests don't depend
// on the working directory. The folder named has to hold a mod.json, because `add_mod_folder`
// loads the manifest from there.
lib::filesystem::path fixture_mod(const std::string& name)
{
    return lib::filesystem::path{QUARN_TEST_FIXTURES} / "i18n" / "mods" / name;
}

class LocaleLoadingTest : public quarn::testing::StoreTest
{
protected:
    // The order of `names` becomes the load order, since `add_mod_folder` appends each mod at its
    // end. This only makes the mods known; their texts arrive with the later call of
    // `i18n::s.init()`.
    void add_fixture_mods(const std::vector<std::string>& names)
    {
        for (const auto& name : names)
        {
            add_mod_folder(fixture_mod(name));
        }
    }

    // Reads the field with `raw_get`, which bypasses metatables, so a value found through a
    // fallback can't stand in for the field itself.
    bool mod_id_is_nil()
    {
        return manager().env().raw_get<lua::Object>("_MOD_ID").get_type() ==
            lua::Type::nil;
    }
};

} // namespace


TEST_F(LocaleLoadingTest, mods_add_their_texts_in_order_and_the_first_failure_stops)
{
    try
    {
        // The order carries the test: two mods that give no English text, one that loads, one that
        // fails part way, and one that must not be reached after the failure.
        add_fixture_mods({"no_locale", "jp_only", "first", "second", "third"});
        i18n::s.init();
        FAIL() << "the second mod's locale file did not fail";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(
            std::string{e.what()}.find("the second mod's locale file fails"),
            std::string::npos)
            << e.what();
    }
    // The mod id has to be cleared on the failing path too, or later code would still see the
    // failed mod as the one loading.
    EXPECT_TRUE(mod_id_is_nil());
    EXPECT_EQ(i18n::s.get("first.greeting"), "Hello from the first mod.");
    // A failure doesn't roll anything back: texts added before the error stay, both from the
    // earlier mod and from the failing file itself.
    EXPECT_EQ(i18n::s.get("second.before_failure"), "Added before the failure.");
    EXPECT_EQ(i18n::s.get_optional("third.greeting"), std::nullopt);
    EXPECT_EQ(i18n::s.get_optional("jp_only.greeting"), std::nullopt);
}


TEST_F(LocaleLoadingTest, the_configured_language_picks_the_locale_folder)
{
    // Has to come before the mods are added, because `use_language` replaces the whole Lua
    // environment and the mods registered in it go with the old one.
    use_language("jp");
    add_fixture_mods({"jp_only", "first", "third", "no_locale"});
    // A mod made from a script has no folder and adds nothing.
    mods().load_order.push_back("test");
    i18n::s.init();
    EXPECT_TRUE(mod_id_is_nil());
    EXPECT_EQ(i18n::s.get("first.greeting"), "最初のモッドからこんにちは。");
    EXPECT_EQ(i18n::s.get("jp_only.greeting"), "日本語だけ。");
    EXPECT_EQ(i18n::s.get_optional("third.greeting"), std::nullopt);

    // The language names a folder inside each mod's folder, never a path:
    // a configured value that is neither language reads the English texts.
    for (const char* language : {"../en", "", "en/..", "jp\\x"})
    {
        // Set directly and not through `use_language`, so the environment and its mods stay and
        // `init` runs again over them. The first pass starts from the Japanese texts loaded above,
        // so it also shows that `init` reads the setting anew and replaces what was there.
        // `TearDown` restores the setting.
        quarn::g_config.language = language;
        i18n::s.init();
        EXPECT_EQ(i18n::s.get("first.greeting"), "Hello from the first mod.") << language;
    }
}


TEST_F(LocaleLoadingTest, mod_id_is_cleared_after_a_text_run_as_a_string)
{
    // The key is written without a namespace; the mod id given as the second argument supplies it,
    // so `a` is looked up below as "test.a".
    i18n::s.load_from_string("QUARN.i18n.add { a = 'A' }", "test");
    EXPECT_TRUE(mod_id_is_nil());
    EXPECT_THROW(
        i18n::s.load_from_string("error('no')", "test"), std::runtime_error);
    EXPECT_TRUE(mod_id_is_nil());
    // The text from the first run is still there although the second run raised an error.
    EXPECT_EQ(i18n::s.get("test.a"), "A");
    // The locale file keeps its door to the texts.
    EXPECT_EQ(
        mods().mod_envs.at("test").env.get<lua::Table>("QUARN").get<lua::Object>("i18n"),
        manager().env().raw_get<lua::Object>("i18n"));

    // The mod id must belong to a loaded mod; an unknown one raises an error.
    EXPECT_THROW(i18n::s.load_from_string("", "not_loaded"), std::runtime_error);
}


namespace
{

// A locale text that uses every kind of entry.
constexpr const char* texts_code = R"lua(
local i18n = QUARN.i18n
i18n.add {
   plain = "Plain.",
   args = "{$1} and {$2}",
   missing_arg = "[{$3}]",
   constants = "{1}{true}{nil}{false}",
   call = "<{t.join($1, 2, t.join(true, nil))}>",
   default_namespace = "{shout($1)}",
   braces = "{{literal}} }}",
   fn = function(a, b) return a .. "+" .. b end,
   fn_not_string = function() return 5 end,
   nested = { deeper = { key = "deep" } },
   rank = { _0 = "zero", _1 = "one", ["_-1"] = "minus one",
            _2 = { name = "two", title = "the {$1}" } },
   list = { "only" },
}
i18n.add_data_text("core.chara", {
   chicken = { name = "chicken", text = { _0 = "cluck" } },
})
)lua";

class KernelTextsTest : public quarn::testing::StoreTest
{
protected:
    void SetUp() override
    {
        // Must run first: it creates the environment that `run` and `manager()` use below.
        StoreTest::SetUp();
        // `select('#', ...)` counts nil arguments as well, which `#` on a table would not do
        // reliably. So the nil in `t.join(true, nil)` keeps its place, and its comma shows in the
        // expected "<x,2,true,>".
        const auto join = run(
            "return function(...) local t = {} "
            "for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end "
            "return table.concat(t, ',') end");
        manager().register_function("t", "join", lua::ProtectedFunction{join});
        // Registered under "core" because a call without a namespace, such as `{shout($1)}`, is
        // looked up there.
        manager().register_function(
            "core", "shout", lua::ProtectedFunction{run("return string.upper")});
        add_texts(texts_code);
    }
};

} // namespace


TEST_F(KernelTextsTest, texts_of_every_kind)
{
    struct Case
    {
        std::string text;
        std::string expected;
    };
    // The lookups run while this array is built. An argument that wasn't passed gives an empty
    // text, so "[{$3}]" with one argument becomes "[]". Enum numbers turn into keys with an
    // underscore: -1 reads `_-1`, and property "title" of 2 reads `_2.title` with "second" as
    // `$1`. Data texts are kept apart from plain ones, so "test.chicken.name" finds nothing by
    // itself.
    const Case cases[] = {
        {i18n::s.get("test.plain"), "Plain."},
        {i18n::s.get("test.args", 1, "b"), "1 and b"},
        {i18n::s.get("test.missing_arg", 1), "[]"},
        {i18n::s.get("test.constants"), "1truefalse"},
        {i18n::s.get("test.call", "x"), "<x,2,true,>"},
        {i18n::s.get("test.default_namespace", "loud"), "LOUD"},
        {i18n::s.get("test.braces"), "{literal} }"},
        {i18n::s.get("test.fn", 3, "z"), "3+z"},
        {i18n::s.get("test.fn_not_string"), "<Unknown ID: test.fn_not_string>"},
        {i18n::s.get("test.nested.deeper.key"), "deep"},
        {i18n::s.get("test.nested"), "<Unknown ID: test.nested>"},
        {i18n::s.get_enum("test.rank", 1), "one"},
        {i18n::s.get_enum("test.rank", -1), "minus one"},
        {i18n::s.get_enum_property("test.rank", "title", 2, "second"), "the second"},
        {i18n::s.get("test.list"), "only"},
        {i18n::s.get_data_text("core.chara", "test.chicken", "name"), "chicken"},
        {i18n::s.get_data_text("core.chara", "test.chicken", "text._0"), "cluck"},
        {i18n::s.get_optional("test.chicken.name").value_or("none"), "none"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.text, c.expected);
    }
}


TEST_F(KernelTextsTest, lists)
{
    add_texts("QUARN.i18n.add { many = { 'a', 'b', 'c' }, odd = function() end }");
    EXPECT_EQ(
        manager().get_list("test.many"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(manager().get_list("test.list"), (std::vector<std::string>{"only"}));
    // A key that holds a string, a function or nothing at all gives an empty list, not an error or
    // a list of one.
    EXPECT_TRUE(manager().get_list("test.plain").empty());
    EXPECT_TRUE(manager().get_list("test.odd").empty());
    EXPECT_TRUE(manager().get_list("test.none").empty());

    // The program reads whatever `get_list` gives: only a list of strings
    // counts.
    run("get_list = function(key) if key == 'n' then return 5 end return { 'x', 7 } end");
    EXPECT_TRUE(manager().get_list("n").empty());
    // One item of the wrong type discards the whole list; the valid 'x' is not returned alone.
    EXPECT_TRUE(manager().get_list("mixed").empty());

    // A lookup of a list picks one of its texts.
    std::set<std::string> seen;
    // The pick is random, hence the many draws: with three equally likely texts, the chance that
    // one is missing after 200 draws is about 3 × (2/3)^200, practically zero. `get_list` is still
    // replaced by the script here, so getting only a, b and c also shows that this lookup doesn't
    // go through it.
    for (int i = 0; i < 200; ++i)
    {
        seen.insert(i18n::s.get("test.many"));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}


TEST_F(KernelTextsTest, bad_locale_texts_are_refused_with_the_key)
{
    struct Case
    {
        std::string code;
        std::string message;
    };
    // Each code is a single line, which the check for "]:1:" below relies on. Keys appear in the
    // messages with the mod's namespace, as in 'test.bad'. The table that contains itself has to
    // end at a depth limit instead of recursing forever, and `{ [2] = 'a' }` has no first item, so
    // its number counts as a bad key and not as a list position.
    const Case cases[] = {
        {"QUARN.i18n.add { bad = '{$1' }", "text of 'test.bad': missing '}'"},
        {"QUARN.i18n.add { l = { 'a', 5 } }", "item 2 of list 'test.l' is not a string"},
        {"QUARN.i18n.add { n = 5 }",
         "text of 'test.n' must be a string, a function or a table, not number"},
        {"QUARN.i18n.add { x = { [2] = 'a' } }", "key under 'test.x' is not a string: 2"},
        {"local t = {} t.a = t QUARN.i18n.add(t)", "texts nested too deeply"},
        {"QUARN.i18n.add('text')", "add expects a table of texts"},
        {"QUARN.i18n.add = nil", "the localisation interface is read-only"},
        {"QUARN.i18n.add_data_text('core.chara', { x = 'y' })",
         "data texts of 'core.chara' must be tables by instance name"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        try
        {
            add_texts(c.code);
            // Records the failure and goes on to the next case, where `FAIL()` would leave the
            // test.
            ADD_FAILURE() << "accepted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string{e.what()}.find(c.message), std::string::npos)
                << e.what();
            // The message points at the locale text's line.
            EXPECT_NE(std::string{e.what()}.find("]:1:"), std::string::npos)
                << e.what();
        }
    }

    // Adding is only for the mod whose locale file is running.
    const auto add = mods()
                         .mod_envs.at("test")
                         .env.get<lua::Table>("QUARN")
                         .get<lua::Table>("i18n")
                         .get<lua::ProtectedFunction>("add");
    // The empty table is a valid argument, so the error can only come from the moment of the call:
    // the locale text of "test" has finished by now. The protected call hands the error back in
    // `result` instead of throwing it.
    const auto result = add.call(state().create_table());
    EXPECT_NE(
        result.error().find("texts can only be added while a locale file is loading"),
        std::string::npos)
        << result.error();
}


TEST_F(KernelTextsTest, registered_functions_by_namespace)
{
    const lua::ProtectedFunction one{run("return function() return 'one' end")};
    const lua::ProtectedFunction two{run("return function() return 'two' end")};
    const lua::ProtectedFunction three{run("return function() return 'three' end")};
    // Added before the namespace "fresh" has any functions, so adding a text must not require the
    // functions it names to exist yet.
    add_texts("QUARN.i18n.add { a = '{fresh.a()}', b = '{fresh.b()}' }");

    manager().register_function("fresh", "a", one);
    manager().register_function("fresh", "b", two);
    EXPECT_EQ(i18n::s.get("test.a") + i18n::s.get("test.b"), "onetwo");
    // Registering a name again replaces that function, even for a text that has already been
    // looked up, and leaves `b` of the same namespace alone.
    manager().register_function("fresh", "a", three);
    EXPECT_EQ(i18n::s.get("test.a") + i18n::s.get("test.b"), "threetwo");

    // A namespace already holding something else refuses.
    run("taken = 5");
    EXPECT_THROW(manager().register_function("taken", "a", one), lua::Error);
    // Namespaces are the manager environment's own fields: registering
    // never writes into a global table of the same name.
    manager().register_function("string", "a", one);
    EXPECT_EQ(state().safe_script("return string.a").get<lua::Object>(0).get_type(),
              lua::Type::nil);
    // And texts reach registered functions only, never globals.
    add_texts("QUARN.i18n.add { global = '{string.upper($1)}' }");
    // The namespace "string" exists by now but holds only `a`, so `upper` could be found only in
    // Lua's global library. Asking through `raising()` lets the error reach the caller.
    EXPECT_THROW(i18n::s.raising().get("test.global", "x"), lua::Error);
}


TEST_F(KernelTextsTest, rnd_and_space_if_needed)
{
    // `rnd(1)` can only give 0. Zero and negative bounds must give numbers too, because adding nil
    // would raise an error.
    EXPECT_EQ(run("return rnd(1) + rnd(0) + rnd(-5)").as<int>(), 0);
    // The bound is exclusive, so `rnd(3)` gives 0, 1 or 2. `math.type` tells the integer 2 from
    // the float 2.0, which a plain comparison would not.
    EXPECT_TRUE(run("for i = 1, 100 do local n = rnd(3) "
                    "if n < 0 or n > 2 or math.type(n) ~= 'integer' then return false end "
                    "end return true")
                    .as<bool>());

    // `jp` is global state that other tests share, so it is put back at the end. The checks
    // between are EXPECT ones, which carry on after a failure; an ASSERT would return before the
    // value is restored.
    const int saved = jp;
    jp = 0;
    EXPECT_EQ(i18n::space_if_needed(), " ");
    jp = 1;
    EXPECT_EQ(i18n::space_if_needed(), "");
    jp = saved;
}


TEST_F(KernelTextsTest, listed_lookups_give_what_lookups_one_at_a_time_give)
{
    // Texts, functions, missing keys, lists, data-text keys (not texts).
    const std::vector<std::string> keys = {"test.plain", "test.missing_arg",
        "test.constants", "test.call", "test.braces", "test.fn_not_string",
        "test.nested.deeper.key", "test.nested", "test.rank._1", "test.list",
        "test.none", "core.chara#test.chicken.name"};
    std::vector<i18n::ListedLookup> lookups;
    for (const auto& key : keys)
    {
        lookups.push_back({key});
    }
    // Made only when the lookup named gave no text.
    lookups.push_back({"test.plain", 10});
    // Index 10 above is "test.none", which has no text, so that lookup is made and gives "Plain.".
    // Index 0 here is "test.plain", which has one, so this lookup is skipped and its result stays
    // empty.
    lookups.push_back({"test.plain", 0});
    auto texts = i18n::get_optional_many(lookups);
    ASSERT_EQ(texts.size(), lookups.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        // Comparing two separate lookups works for "test.list" because it has a single item; a
        // longer list could pick a different text each time.
        EXPECT_EQ(texts[i], i18n::s.get_optional(keys[i])) << keys[i];
    }
    EXPECT_EQ(texts[keys.size()], "Plain.");
    EXPECT_EQ(texts[keys.size() + 1], std::nullopt);

    // A script's replacement of the lookup is called for each key, with an
    // argument table of its own, as it is for single lookups.
    run(R"lua(
        local kernel = get_optional
        calls, tables = 0, {}
        get_optional = function(key, args)
           calls = calls + 1
           tables[args] = true
           if next(args) ~= nil then return "args" end
           local text = kernel(key, args)
           if key == "test.list" then get_optional = kernel end
           return text and (text .. "!") or nil
        end
    )lua");
    texts = i18n::get_optional_many(lookups);
    // Indexes 0 to 9 make ten calls. The tenth, "test.list", puts the kernel's function back in
    // the middle of the run, so the lookups after it are not counted.
    EXPECT_EQ(run("return calls").as<int>(), 10);
    // The argument tables serve as keys, so one shared between calls would count once and the
    // total would drop below ten. Being keys also keeps them alive, so a new table can't be
    // mistaken for a collected one.
    EXPECT_EQ(run("local n = 0 for _ in pairs(tables) do n = n + 1 end return n").as<int>(), 10);
    EXPECT_EQ(texts[0], "Plain.!");
    EXPECT_EQ(texts[8], "one!");
    // Put back by the lookup of "test.list": the keys after it get the
    // kernel's texts.
    EXPECT_EQ(texts[9], "only!");
    EXPECT_EQ(texts[10], std::nullopt);
    EXPECT_EQ(texts[keys.size()], "Plain.");
    // So is a single lookup's, with or without arguments.
    run("get_optional = function(key, args) "
        "return type(args) .. (next(args) == nil and ' empty' or ' full') end");
    EXPECT_EQ(i18n::s.get_optional("test.plain"), "table empty");
    EXPECT_EQ(i18n::s.get_optional("test.args", 1), "table full");

    // A list longer than one call into Lua (the lookups at 256 and 512
    // depend on lookups of the call before).
    run("get_optional = function(key) if key == 'odd' then return nil end return key end");
    lookups.clear();
    // The pattern repeats every three entries: "odd" has no text, the next entry is therefore
    // made, and the one after it is skipped because its predecessor has a text. At the borders
    // both outcomes occur: 256 follows "odd" at 255 and gives "k256", while 512 follows "k511" and
    // gives nothing.
    for (int i = 0; i < 700; ++i)
    {
        if (i % 3 == 0)
            lookups.push_back({"odd"});
        else
            lookups.push_back({"k" + std::to_string(i), i - 1});
    }
    texts = i18n::get_optional_many(lookups);
    for (int i = 0; i < 700; ++i)
    {
        // Made after "odd", which has no text, and not after a "k".
        const auto expected = i % 3 == 1
            ? std::optional<std::string>{"k" + std::to_string(i)}
            : std::nullopt;
        EXPECT_EQ(texts[static_cast<std::size_t>(i)], expected) << i;
    }
}


TEST_F(KernelTextsTest, listed_lookups_asked_again_follow_added_texts_and_a_replaced_lookup)
{
    // The third lookup depends on the second, "test.none", so its result shows whether the
    // dependency is decided anew on each call.
    const std::vector<i18n::ListedLookup> lookups = {
        {"test.plain"}, {"test.none"}, {"test.rank._0", 1}};
    using Texts = std::vector<std::optional<std::string>>;
    EXPECT_EQ(i18n::get_optional_many(lookups), (Texts{"Plain.", std::nullopt, "zero"}));
    // The same call again must give the same texts; anything kept from the first call must then
    // not hide the changes made below.
    EXPECT_EQ(i18n::get_optional_many(lookups), (Texts{"Plain.", std::nullopt, "zero"}));

    add_texts("QUARN.i18n.add { plain = 'Changed.', none = 'Now one.' }");
    // "test.none" now has a text, so "test.rank._0" is no longer looked up, although its own text
    // hasn't changed.
    EXPECT_EQ(i18n::get_optional_many(lookups), (Texts{"Changed.", "Now one.", std::nullopt}));

    run("get_optional = function(key) return key end");
    // The replacement would return a text for "test.rank._0" as well; the empty result shows that
    // it was never asked, because "test.none" already gave one.
    EXPECT_EQ(i18n::get_optional_many(lookups), (Texts{"test.plain", "test.none", std::nullopt}));
}
