/*
 * Pins how version numbers and version requirements are parsed, printed, ordered and matched. Two
 * helpers fold a parse result into one string, the printed value or the error, so that valid and
 * invalid texts can share a table. A third parses a requirement and a version and asks the first
 * about the second, which drives the satisfaction table.
 */
#include <gtest/gtest.h>

#include "lua_env/semver.hpp"

using quarn::semver::Version;
using quarn::semver::VersionRequirement;
using Op = VersionRequirement::Operator;

namespace
{

std::string version_error(const std::string& text)
{
    const auto result = Version::parse(text);
    // The "<ok ...>" wrapper keeps a parsed version distinct from an error text, and shows the
    // normalised form: "01.002.3" gives "<ok 1.2.3>".
    return result.is_left() ? result.left() : "<ok " + result.right().to_string() + ">";
}

std::string requirement_text(const std::string& text)
{
    const auto result = VersionRequirement::parse(text);
    return result.is_left() ? "error: " + result.left() : result.right().to_string();
}

// Both texts must parse, because the result is taken from the right side of each; a text that does
// not is reported with the text itself.
bool satisfies(const std::string& requirement, const std::string& version)
{
    const auto r = VersionRequirement::parse(requirement);
    const auto v = Version::parse(version);
    EXPECT_TRUE(r.is_right()) << requirement;
    EXPECT_TRUE(v.is_right()) << version;
    return r.right().is_satisfied(v.right());
}

} // namespace

TEST(SemverVersion, ParsesAndPrintsCompleteVersions)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // The rows also fix which complaint wins. 100 is readable but over the limit, while
    // 2147483648, one more than a signed 32-bit integer holds, is "too large" before the limit
    // matters. "0.0" is refused for its missing part, not for being zero.
    const Case cases[] = {
        {"1.2.3", "<ok 1.2.3>"},
        {"01.002.3", "<ok 1.2.3>"},
        {"0.0.1", "<ok 0.0.1>"},
        {"0.1.0", "<ok 0.1.0>"},
        {"99.99.99", "<ok 99.99.99>"},
        {"1.2.3.4", "Invalid format: 1.2.3.4"},
        {"1..2", "Invalid format: 1..2"},
        {"v1.2.3", "Invalid format: v1.2.3"},
        {" 1.2.3", "Invalid format:  1.2.3"},
        {"", "Invalid format: "},
        {"*", "Invalid format: *"},
        {"-1.0.0", "Invalid format: -1.0.0"},
        {"1.0.", "Invalid format: 1.0."},
        {"0.0.0", "Version '0.0.0' is invalid."},
        {"0", "Minor and patch version must be specified: 0"},
        {"0.0", "Minor and patch version must be specified: 0.0"},
        {"1.0", "Minor and patch version must be specified: 1.0"},
        {"100.0.0", "Each number must be less than 100: 100.0.0"},
        {"1.100.0", "Each number must be less than 100: 1.100.0"},
        {"99999999999.0.0", "Too large number: 99999999999.0.0"},
        {"0.0.2147483648", "Too large number: 0.0.2147483648"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(version_error(c.text), c.expected) << c.text;
    }
}

TEST(SemverVersion, OrderingAndPartialText)
{
    EXPECT_EQ(Version{}.to_string(), "0.1.0");
    // The key matches two decimal digits per part: 99 * 10000 + 99 * 100 + 99 = 999999.
    EXPECT_EQ(Version::parse("99.99.99").right().ordering_key(), 999999);
    EXPECT_LT(Version(1, 9, 9), Version(2, 0, 0));
    // Parts are ordered as numbers; as text, "10" would come before "2".
    EXPECT_LT(Version(1, 2, 3), Version(1, 10, 0));
    EXPECT_EQ(Version(1, 2, 3), Version(1, 2, 3));
    EXPECT_NE(Version(1, 2, 3), Version(1, 2, 4));

    // The internal parser accepts a version with parts left out, which the public one refuses. A
    // part that was not given is -1 and is not printed.
    const auto partial = Version::_parse_internal("1.2");
    ASSERT_TRUE(partial.is_right());
    EXPECT_EQ(partial.right().patch, -1);
    EXPECT_EQ(partial.right().to_string(), "1.2");
    EXPECT_EQ(Version::_parse_internal("7").right().to_string(), "7");
}

TEST(SemverRequirement, ParsesAndPrints)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // A bare version means "=", and blank text means any version. Commas separate clauses, so a
    // trailing one adds an empty clause that prints as "*". In "=>1.0.0" the "=" is taken as the
    // operator, and the error quotes what is left, ">1.0.0".
    const Case cases[] = {
        {"1.2.3", "= 1.2.3"},
        {" 1.2.3", "= 1.2.3"},
        {"==1.0.0", "= 1.0.0"},
        {"=1.0.0", "= 1.0.0"},
        {"!= 1", "!= 1"},
        {">=1.0.0", ">= 1.0.0"},
        {"<= 1.2", "<= 1.2"},
        {"> 0", "> 0"},
        {"< 2.0.0", "< 2.0.0"},
        {"", "*"},
        {"   ", "*"},
        {"*", "*"},
        {" * ", "*"},
        {">=1.0.0,<2.0.0", ">= 1.0.0, < 2.0.0"},
        {">=1.0.0,", ">= 1.0.0, *"},
        {"0", "= 0"},
        {"0.0", "= 0.0"},
        {"**", "error: Invalid format: **"},
        {">= 1.x", "error: Invalid format: 1.x"},
        {"=>1.0.0", "error: Invalid format: >1.0.0"},
        {"a,b", "error: Invalid format: a"},
        {"0.0.0", "error: Version '0.0.0' is invalid."},
        {"100.0.0", "error: Each number must be less than 100: 100.0.0"},
        {"1.2.3.4", "error: Invalid format: 1.2.3.4"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(requirement_text(c.text), c.expected) << c.text;
    }

    // With the operator "any" the version is just the default one, 0.1.0, and must not be read as
    // a bound.
    const auto any = VersionRequirement::OneVersionRequirement::parse("");
    EXPECT_EQ(any.right().op, Op::any);
    EXPECT_EQ(any.right().version, Version{});
}

TEST(SemverRequirement, Satisfaction)
{
    struct Case
    {
        const char* requirement;
        const char* version;
        bool expected;
    };
    // Only the parts that the requirement gives are compared. "> 1.2" refuses 1.2.9, since 1.2
    // equals 1.2, and "<= 1.2" accepts it for the same reason. Clauses joined by a comma must all
    // hold: 2.0.0 fails the second of ">= 1.0.0, < 2.0.0" and 0.9.0 the first.
    const Case cases[] = {
        {"= 1.2", "1.2.0", true},
        {"= 1.2", "1.2.7", true},
        {"= 1.2", "1.3.0", false},
        {"> 1.2", "1.2.9", false},
        {"> 1.2", "1.3.0", true},
        {"< 1", "0.9.9", true},
        {"< 1", "1.0.0", false},
        {"<= 1.2", "1.2.9", true},
        {"!= 1.0.0", "1.0.1", true},
        {"!= 1.0.0", "1.0.0", false},
        {"!= 1", "1.5.0", false},
        {"!= 1", "2.0.0", true},
        {"= 0", "0.5.3", true},
        {">= 1.0.0, < 2.0.0", "1.5.0", true},
        {">= 1.0.0, < 2.0.0", "2.0.0", false},
        {">= 1.0.0, < 2.0.0", "0.9.0", false},
        {"*", "9.9.9", true},
        {"1.2.3", "1.2.3", true},
        {"1.2.3", "1.2.4", false},
        // Parts compare one by one, not by a combined key.
        {"< 1.2", "1.1.99", true},
        {">= 2", "1.99.99", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(satisfies(c.requirement, c.version), c.expected)
            << c.requirement << " vs " << c.version;
    }
    EXPECT_TRUE(VersionRequirement{}.is_satisfied(Version(3, 0, 0)));
}
