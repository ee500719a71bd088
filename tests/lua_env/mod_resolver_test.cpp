/*
 * Checks how wanted mods and their dependencies become a set of versions and a load order.
 * ModIndex holds the versions on offer with their dependencies, ModList holds what is wanted, and
 * ModVersionResolver turns the two into either an error text or a ResolvedModList. Fixture fills
 * both inputs through chained calls, so a test first states its mods and wishes and then asks for
 * the order or the error. The topological sorter and the index's own queries are also tested
 * directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "lua_env/mod_index.hpp"
#include "lua_env/mod_list.hpp"
#include "lua_env/mod_resolver.hpp"
#include "lua_env/topological_sorter.hpp"

using namespace quarn;
using namespace quarn::lua;

namespace
{

// The text must be a valid version: the result is taken from the right side without testing for a
// parse error.
semver::Version ver(const std::string& text)
{
    return semver::Version::parse(text).right();
}

// Has the same precondition as ver: only text that parses may be passed.
semver::VersionRequirement req(const std::string& text)
{
    return semver::VersionRequirement::parse(text).right();
}

struct Fixture
{
    ModIndex index;
    ModList list;

    Fixture()
    {
        // Each fixture wants core at exactly 0.2.6, so a test must also add that version with
        // mod(), or resolving fails as in the 0.2.5 case below.
        list.mods.emplace("core", req("= 0.2.6"));
    }

    // Calling this again with the same id adds a further version beside the earlier one, as the
    // tests with two versions of b or x do.
    Fixture& mod(
        const std::string& id,
        const std::string& version,
        std::initializer_list<std::pair<const char*, const char*>> deps = {})
    {
        ModIndex::IndexEntry entry;
        entry.version = ver(version);
        for (const auto& [dep, requirement] : deps)
            entry.dependencies.emplace(dep, req(requirement));
        index.add(id, entry);
        return *this;
    }

    Fixture& want(const std::string& id, const std::string& requirement)
    {
        list.mods.insert_or_assign(id, req(requirement));
        return *this;
    }

    either::either<std::string, ResolvedModList> resolve() const
    {
        // The lock is empty, so the outcome depends on the list and the index alone.
        return ModVersionResolver{}.resolve(list, ModLock{}, index);
    }

    std::string error() const
    {
        const auto result = resolve();
        // The placeholder makes an unexpected success show up as a plain text mismatch, without
        // reading a left value that is not there.
        return result.is_left() ? result.left() : "<resolved>";
    }

    std::vector<std::string> order() const
    {
        const auto result = resolve();
        // The streamed left() is evaluated only when the check fails, which is just when a left
        // value exists.
        EXPECT_TRUE(result.is_right()) << result.left();
        // EXPECT_TRUE does not leave the function, so the failed case still needs a value to
        // return.
        return result.is_right() ? result.right().sorted_mods
                                 : std::vector<std::string>{};
    }
};

using Order = std::vector<std::string>;

} // namespace

TEST(TopologicalSorter, OrdersByDependenciesThenByName)
{
    TopologicalSorter<std::string> sorter;
    sorter.add("z");
    sorter.add_dependency("c", "b");
    sorter.add_dependency("c", "a");
    sorter.add_dependency("c", "a"); // counted once
    sorter.add_dependency("b", "a");
    sorter.add_dependency("a", "a"); // ignored
    const auto [order, unplaced] = sorter.sort();
    // a and z wait for nothing and start in name order. Placing a frees b, which queues behind z
    // although its name sorts earlier; placing b then frees c.
    EXPECT_EQ(order, (Order{"a", "z", "b", "c"}));
    EXPECT_TRUE(unplaced.empty());
    // sort leaves the sorter as it was
    EXPECT_EQ(sorter.nodes.at("c").pending_dependencies, 2u);
}

TEST(ModResolver, LoadOrder)
{
    {
        Fixture f;
        f.mod("core", "0.2.6");
        const auto result = f.resolve();
        ASSERT_TRUE(result.is_right());
        EXPECT_EQ(result.right().sorted_mods, Order{"core"});
        EXPECT_EQ(result.right().versions.at("core"), ver("0.2.6"));
        EXPECT_EQ(result.right().versions.size(), 1u);
    }
    {
        Fixture f;
        f.mod("core", "0.2.6").mod("z_mod", "1.0.0").mod("a_mod", "1.0.0");
        f.want("z_mod", "*").want("a_mod", "*");
        // Without dependencies between them the names alone decide, so core gets no special place
        // and a_mod comes before it.
        EXPECT_EQ(f.order(), (Order{"a_mod", "core", "z_mod"}));
    }
    {
        // The diamond: c needs a and b, both need core.
        Fixture f;
        f.mod("core", "0.2.6")
            .mod("a", "1.0.0", {{"core", ">= 0.2.0"}})
            .mod("b", "1.0.0", {{"core", "*"}})
            .mod("c", "1.0.0", {{"a", "*"}, {"b", "= 1"}});
        f.want("c", "*");
        // Only c is wanted; a and b come in as its dependencies. core frees them both, they follow
        // in name order, and c has to wait for the two.
        EXPECT_EQ(f.order(), (Order{"core", "a", "b", "c"}));
    }
    {
        // Dependencies are pulled in although the list does not name them,
        // and come before the mods needing them whatever their names.
        Fixture f;
        f.mod("core", "0.2.6")
            .mod("aaa", "1.0.0", {{"zzz", "*"}})
            .mod("zzz", "1.0.0");
        f.want("aaa", "*");
        // core and zzz are free from the start, while aaa waits for zzz despite its name.
        EXPECT_EQ(f.order(), (Order{"core", "zzz", "aaa"}));
    }
}

TEST(ModResolver, Failures)
{
    {
        Fixture f;
        f.mod("core", "0.2.6")
            .mod("a", "1.0.0", {{"b", "*"}})
            .mod("b", "1.0.0", {{"a", "*"}})
            .mod("c", "1.0.0", {{"a", "*"}});
        f.want("c", "*");
        // c is not part of the cycle but depends on it, so it cannot be placed either and appears
        // in the text. The names are in sorted order here, not a path of dependencies.
        EXPECT_EQ(f.error(), "cyclic dependencies are detected: a -> b -> c");
    }
    {
        Fixture f;
        f.mod("core", "0.2.6").want("ghost", ">= 1.0.0");
        // No version of ghost exists at all, so the text leaves its requirement out. The 0.2.5
        // case below knows the id core and therefore shows "(= 0.2.6)".
        EXPECT_EQ(f.error(), "Mod not found: ghost; asked for by the profile's mods.json");
    }
    {
        // A mod's dependency that no folder holds: the text names the mod
        // and the manifest that ask for it, so a player knows what to fix.
        Fixture f;
        f.mod("core", "0.2.6").mod("marsh_wisp", "0.1.0", {{"swamp_lib", "*"}});
        f.want("marsh_wisp", "*");
        EXPECT_EQ(f.error(),
            "Mod not found: swamp_lib; asked for by mod marsh_wisp 0.1.0 "
            "(mod/marsh_wisp-0.1.0/mod.json)");
    }
    {
        Fixture f;
        f.mod("core", "0.2.5");
        EXPECT_EQ(f.error(), "Mod not found: core (= 0.2.6); asked for by the profile's mods.json");
    }
    {
        // Greedy: b is fixed at 2.0.0 by the list, then a's requirement
        // fails; there is no backtracking to 1.0.0.
        Fixture f;
        f.mod("core", "0.2.6")
            .mod("a", "1.0.0", {{"b", "< 2.0.0"}})
            .mod("b", "1.0.0")
            .mod("b", "2.0.0");
        f.want("a", "*").want("b", "*");
        EXPECT_EQ(f.error(),
            "failed to resolve mod dependencies: b (< 2.0.0); asked for by mod a 1.0.0 "
            "(mod/a-1.0.0/mod.json)");
    }
}

TEST(ModResolver, SelfDependency)
{
    // Requiring oneself is no cycle. It is tested against the mod's own version: "= 1" accepts
    // 1.0.0, ">= 2" does not.
    Fixture ok;
    ok.mod("core", "0.2.6").mod("me", "1.0.0", {{"me", "= 1"}});
    ok.want("me", "*");
    EXPECT_EQ(ok.order(), (Order{"core", "me"}));

    Fixture bad;
    bad.mod("core", "0.2.6").mod("me", "1.0.0", {{"me", ">= 2"}});
    bad.want("me", "*");
    EXPECT_EQ(bad.error(),
        "failed to resolve mod dependencies: me (>= 2); asked for by mod me 1.0.0 "
        "(mod/me-1.0.0/mod.json)");
}

TEST(ModResolver, EveryRequirementReachingAModIsHonoured)
{
    // a and b are chosen in the same pass and both require x. Each
    // requirement must hold for the version chosen; none is dropped.
    {
        Fixture f;
        f.mod("core", "0.2.6")
            .mod("a", "1.0.0", {{"x", ">= 1.0.0"}})
            .mod("b", "1.0.0", {{"x", "< 2.0.0"}})
            .mod("x", "1.5.0")
            .mod("x", "2.0.0");
        f.want("a", "*").want("b", "*");
        const auto result = f.resolve();
        ASSERT_TRUE(result.is_right()) << result.left();
        // Only 1.5.0 lies in both ranges. Heeding a's requirement alone would give the newer
        // 2.0.0.
        EXPECT_EQ(result.right().versions.at("x"), ver("1.5.0"));
    }
    {
        Fixture f;
        f.mod("core", "0.2.6")
            .mod("a", "1.0.0", {{"x", ">= 2.0.0"}})
            .mod("b", "1.0.0", {{"x", "< 2.0.0"}})
            .mod("x", "1.5.0")
            .mod("x", "2.0.0");
        f.want("a", "*").want("b", "*");
        // Each requirement could be met by itself, but no version meets both, so the text joins
        // them and names both mods that ask.
        EXPECT_EQ(f.error(),
            "Mod not found: x (>= 2.0.0, < 2.0.0); asked for by mod a 1.0.0 (mod/a-1.0.0/mod.json) "
            "and by mod b 1.0.0 (mod/b-1.0.0/mod.json)");
    }
    {
        // A requirement arriving after the choice is tested too.
        Fixture f;
        f.mod("core", "0.2.6").mod("a", "1.0.0", {{"core", ">= 0.3.0"}});
        f.want("a", "*");
        // core was already fixed at 0.2.6 by the list when a's requirement arrived. That gives
        // "failed to resolve", whereas "Mod not found" is the text for a choice that found no
        // candidate.
        EXPECT_EQ(f.error(),
            "failed to resolve mod dependencies: core (>= 0.3.0); asked for by mod a 1.0.0 "
            "(mod/a-1.0.0/mod.json)");
    }
}

TEST(ModIndex, ChoosesNewestByVersionNotByListingOrder)
{
    ModIndex index;
    // Added out of order, so neither the first nor the last entry is the newest.
    for (const char* v : {"1.2.0", "2.0.0", "1.10.0", "0.9.0"})
        index.add("foo", ModIndex::IndexEntry{ver(v), {}});

    const auto any = index.query_latest("foo", req("*"));
    ASSERT_TRUE(any.is_right());
    EXPECT_EQ(any.right().get().version, ver("2.0.0"));

    const auto below = index.query_latest("foo", req("< 2.0.0"));
    // Version parts compare as numbers, so 1.10.0 is above 1.2.0; compared as text, 1.2.0 would
    // win.
    EXPECT_EQ(below.right().get().version, ver("1.10.0"));

    EXPECT_EQ(index.query_latest("foo", req("> 3")).left(), "Mod not found: foo (> 3)");
    EXPECT_EQ(index.query_latest("bar", req("> 3")).left(), "Mod not found: bar");

    index.add("foo", ModIndex::IndexEntry{ver("1.0.0"), {{"core", req("*")}}});
    EXPECT_EQ(index.get_dependencies("foo", ver("1.0.0")), Order{"core"});
    // The queries above return their failure as a left value, but asking for the dependencies of
    // an unknown mod or version throws.
    EXPECT_THROW(index.get_dependencies("bar", ver("1.0.0")), std::runtime_error);
    try
    {
        index.get_dependencies("foo", ver("3.0.0"));
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Mod 'foo' does not have the version: 3.0.0");
    }
}

TEST(ModIndex, TextForm)
{
    ModIndex index;
    index.add("foo", ModIndex::IndexEntry{ver("1.0.0"), {{"core", req(">=0.2")}}});
    // ">=0.2" gains a space when printed, but the patch number it left out is not filled in.
    EXPECT_EQ(
        index.to_string(),
        "Mod Index\n=========\n* foo-1.0.0\n  -> core (>= 0.2)\n\n");
}
