// Runs the public JSON5 parse suite. Its cases are sorted by extension:
// .json and .json5 must parse, .js and .txt must fail. This reader departs
// from the published format in a few documented ways; the cases that it
// therefore decides the other way are listed below, each with its reason.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/json5.hpp"

namespace fs = std::filesystem;
using json5::array_type;
using json5::object_type;
using json5::value;

namespace
{

// QUARN_CONFORMANCE_DIR is a macro that has to be defined as a path when this test is compiled.
// The names in the tables below are relative to this directory.
const fs::path suite_dir = fs::path{QUARN_CONFORMANCE_DIR} / "json5-tests";

constexpr double inf = std::numeric_limits<double>::infinity();


// The verdict for a case that goes against its extension. The test rejects an entry that agrees
// with the extension, so parses must be true for .js and .txt and false for .json and .json5.
struct Deviation
{
    // What this reader does with the case.
    bool parses;
    // Points at a string literal, which lives for the whole run, so a plain pointer is enough.
    const char* reason;
};

// The zeros do not switch to base eight, which is why numbers/octal.txt is expected as 10 in the
// value table and not as 8.
const char* const leading_zeros =
    "leading zeros are accepted: the numeral is read as a decimal number";
// For example 1e0x4 reads as 1e0, which is 1.0, and the rest scans as an identifier, so the parse
// succeeds with 1.0.
const char* const text_after_value =
    "nothing checks the text after the top-level value as long as the next "
    "token scans (\".3\" is a number, \"x4\" an identifier)";

// The keys must match the names from suite_cases() exactly, forward slashes included. A misspelt
// key is never looked up and leaves the count at the end of the test one short.
const std::map<std::string, Deviation> deviations = {
    {"numbers/noctal.js", {true, leading_zeros}},
    {"numbers/negative-noctal.js", {true, leading_zeros}},
    {"numbers/positive-noctal.js", {true, leading_zeros}},
    {"numbers/noctal-with-leading-octal-digit.js", {true, leading_zeros}},
    {"numbers/octal.txt", {true, leading_zeros}},
    {"numbers/negative-octal.txt", {true, leading_zeros}},
    {"numbers/positive-octal.txt", {true, leading_zeros}},
    {"numbers/zero-octal.txt", {true, leading_zeros}},
    {"numbers/negative-zero-octal.txt", {true, leading_zeros}},
    {"numbers/positive-zero-octal.txt", {true, leading_zeros}},
    {"numbers/integer-with-float-exponent.txt", {true, text_after_value}},
    {"numbers/integer-with-negative-float-exponent.txt", {true, text_after_value}},
    {"numbers/integer-with-positive-float-exponent.txt", {true, text_after_value}},
    {"numbers/integer-with-hexadecimal-exponent.txt", {true, text_after_value}},
    {"numbers/integer-with-negative-hexadecimal-exponent.txt", {true, text_after_value}},
    {"numbers/integer-with-positive-hexadecimal-exponent.txt", {true, text_after_value}},
    {"misc/valid-whitespace.json5",
     {false,
      "only space, tab, line feed and carriage return are blanks; the form "
      "feed is not"}},
    {"todo/unicode-escaped-unquoted-key.json5",
     {false, "escapes take no part in identifiers"}},
    {"todo/unicode-unquoted-key.json5",
     {false, "identifiers are ASCII only"}},
};


// The value where the reader's rules fix one.
const std::map<std::string, value> expected_values = {
    {"objects/duplicate-keys.json", value{object_type{{"a", true}}}},
    {"objects/unquoted-keys.json5",
     value{object_type{
         {"hello", "world"},
         {"_", "underscore"},
         {"$", "dollar sign"},
         {"one1", "numerals"},
         {"_$_", "multiple symbols"},
         {"$_$hello123world_$_", "mixed"}}}},
    {"arrays/trailing-comma-array.json5", value{array_type{value{}}}},
    {"comments/block-comment-following-array-element.json5", value{array_type{false}}},
    {"new-lines/escaped-cr.json5", value{object_type{{"a", "line 1 line 2"}}}},
    {"new-lines/escaped-crlf.json5", value{object_type{{"a", "line 1 line 2"}}}},
    {"new-lines/escaped-lf.json5", value{object_type{{"a", "line 1 line 2"}}}},
    {"strings/escaped-single-quoted-string.json5", value{"I can't wait"}},
    {"strings/multi-line-string.json5", value{"hello world"}},
    // Numerals without point, exponent or special name are integers.
    {"numbers/integer.json", value{15}},
    {"numbers/negative-integer.json", value{-15}},
    {"numbers/positive-integer.json5", value{15}},
    {"numbers/zero-integer.json", value{0}},
    {"numbers/negative-zero-integer.json", value{0}},
    {"numbers/hexadecimal.json5", value{0xC8}},
    {"numbers/hexadecimal-with-integer-exponent.json5", value{0xC8E4}},
    {"numbers/negative-hexadecimal.json5", value{-0xC8}},
    {"numbers/negative-zero-hexadecimal.json5", value{0}},
    {"numbers/float.json", value{1.2}},
    {"numbers/float-leading-decimal-point.json5", value{0.5}},
    {"numbers/float-trailing-decimal-point.json5", value{5.0}},
    {"numbers/float-trailing-decimal-point-with-integer-exponent.json5", value{5e4}},
    {"numbers/integer-with-integer-exponent.json", value{2e23}},
    {"numbers/integer-with-negative-integer-exponent.json", value{2e-23}},
    {"numbers/zero-integer-with-integer-exponent.json", value{0.0}},
    {"numbers/infinity.json5", value{inf}},
    {"numbers/negative-infinity.json5", value{-inf}},
    {"numbers/positive-infinity.json5", value{inf}},
    // The deviating cases, with what this reader makes of them.
    {"numbers/noctal.js", value{80}},
    {"numbers/negative-noctal.js", value{-98}},
    {"numbers/positive-noctal.js", value{98}},
    {"numbers/noctal-with-leading-octal-digit.js", value{780}},
    {"numbers/octal.txt", value{10}},
    {"numbers/negative-octal.txt", value{-123}},
    {"numbers/positive-octal.txt", value{123}},
    {"numbers/zero-octal.txt", value{0}},
    {"numbers/negative-zero-octal.txt", value{0}},
    {"numbers/positive-zero-octal.txt", value{0}},
    {"numbers/integer-with-float-exponent.txt", value{100.0}},
    {"numbers/integer-with-negative-float-exponent.txt", value{0.01}},
    {"numbers/integer-with-positive-float-exponent.txt", value{100.0}},
    {"numbers/integer-with-hexadecimal-exponent.txt", value{1.0}},
    {"numbers/integer-with-negative-hexadecimal-exponent.txt", value{1.0}},
    {"numbers/integer-with-positive-hexadecimal-exponent.txt", value{1.0}},
};


// Three results: must parse, must fail, or no verdict because the file is not a case.
std::optional<bool> expected_by_extension(const fs::path& path)
{
    // The extension includes its dot and is compared with case, so "a.JSON" would get no verdict.
    const auto ext = path.extension().string();
    if (ext == ".json" || ext == ".json5")
        return true;
    if (ext == ".js" || ext == ".txt")
        return false;
    // Files such as notes beside the cases end here, and suite_cases() leaves them out.
    return std::nullopt;
}


// Reads the file as raw bytes. A file that cannot be opened yields an empty string rather than an
// error, and the parser then reports a missing value.
std::string read_file(const fs::path& path)
{
    // Binary mode keeps CR and CRLF as they are on every platform, which the new-lines cases
    // depend on.
    std::ifstream in{path, std::ios::binary};
    std::ostringstream text;
    // An empty file inserts no characters, which sets failbit on text, but str() still returns the
    // empty string.
    text << in.rdbuf();
    return text.str();
}


// Collects the cases as paths relative to suite_dir, in the form that the two tables use as keys.
std::vector<std::string> suite_cases()
{
    std::vector<std::string> cases;
    for (const auto& entry : fs::recursive_directory_iterator{suite_dir})
    {
        // This tests whether the optional holds a verdict, not what the verdict is: a .js file,
        // whose verdict is false, is still a case.
        if (entry.is_regular_file() && expected_by_extension(entry.path()))
        {
            // The file octal.txt in the numbers directory becomes "numbers/octal.txt".
            // generic_string() gives forward slashes on every platform, so the table lookups work
            // everywhere.
            cases.push_back(
                entry.path().lexically_relative(suite_dir).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting makes the order of failures repeatable.
    std::sort(cases.begin(), cases.end());
    return cases;
}

} // namespace



// Takes each case's verdict from its extension, flips it where a deviation is listed, parses the
// text and compares the value where one is listed. The two counters then prove that no table entry
// went unused.
TEST(Json5Conformance, EveryCaseBehavesAsItsExtensionSaysOrAsListed)
{
    // Without this stop, the directory iterator in suite_cases() would throw on a missing
    // directory.
    ASSERT_TRUE(fs::is_directory(suite_dir)) << suite_dir;
    const auto cases = suite_cases();
    // Reports an empty suite directly, rather than as two wrong counts at the end.
    ASSERT_FALSE(cases.empty());

    std::size_t deviations_seen = 0;
    std::size_t values_checked = 0;
    for (const auto& name : cases)
    {
        SCOPED_TRACE(name);
        // The dereference is valid because suite_cases() keeps only names with a verdict, and a
        // relative name still has its extension.
        bool must_parse = *expected_by_extension(name);
        if (const auto d = deviations.find(name); d != deviations.end())
        {
            // Keeps the list minimal: once the reader follows the extension for a case, its entry
            // has to go. The assertion ends the whole test, so later cases do not run.
            ASSERT_NE(d->second.parses, must_parse) << "listed without need";
            must_parse = d->second.parses;
            ++deviations_seen;
        }

        const auto text = read_file(suite_dir / name);
        // Only syntax_error counts as a refusal. An exception of another type leaves the loop and
        // fails the test.
        try
        {
            const auto v = json5::parse(text);
            EXPECT_TRUE(must_parse) << "parsed, but must fail";
            if (const auto e = expected_values.find(name);
                e != expected_values.end())
            {
                EXPECT_EQ(v, e->second);
                // Reached only after a successful parse, so a listed case that throws leaves this
                // count short as well.
                ++values_checked;
            }
        }
        catch (const json5::syntax_error& e)
        {
            EXPECT_FALSE(must_parse) << "failed: " << e.what();
        }
    }
    // Every listed deviation and expected value names a case of the suite.
    EXPECT_EQ(deviations_seen, deviations.size());
    // Map keys are unique and each file is visited once, so equal counts mean that every entry was
    // met.
    EXPECT_EQ(values_checked, expected_values.size());
}



TEST(Json5Conformance, SpecialNumbers)
{
    const auto nan = json5::parse(read_file(suite_dir / "numbers/nan.json5"));
    // get<double>() throws on any other kind, so the kind is checked first.
    ASSERT_TRUE(nan.is_number());
    EXPECT_TRUE(std::isnan(nan.get<double>()));

    for (const char* name :
         {"numbers/negative-zero-float.json",
          "numbers/negative-zero-float-leading-decimal-point.json5",
          "numbers/negative-zero-float-trailing-decimal-point.json5"})
    {
        const auto v = json5::parse(read_file(suite_dir / name));
        ASSERT_TRUE(v.is_number()) << name;
        // The sign survives only in a floating-point number. The integer case
        // negative-zero-integer.json is expected as a plain 0 in the value table.
        EXPECT_TRUE(std::signbit(v.get<double>())) << name;
    }
}
