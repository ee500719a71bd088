/*
 * Checks how command-line arguments become a map from long option names to values, and how the
 * help text is laid out. Most tests start from the parser built by game_parser and compare the
 * whole result, so an unexpected extra entry fails as well.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/tinyargparser.hpp"

using tinyargparser::ArgParser;

namespace
{

ArgParser game_parser()
{
    ArgParser parser{"Quarn vantor"};
    // Only two options are added here; -h/--help comes with the parser itself, as the expected
    // results show.
    parser.add('v', "version", "Show version.").add('p', "profile", "Specify profile.");
    return parser;
}

} // namespace

// A long name must match in full, while a short option is decided by its one letter. The character
// after that letter is dropped as the separator whatever it is, so "-profile=x" gives "ofile=x". A
// value must sit in the same argument, and the last of repeated options wins. Unknown arguments
// are passed over without an error.
TEST(ArgParser, MatchesShortAndLongFormsWithTheirValues)
{
    struct Case
    {
        std::vector<std::string> args;
        ArgParser::Result expected;
    };
    const Case cases[] = {
        {{"game"}, {}},
        {{"--help"}, {}},  // the program path is never parsed
        {{"game", "--profile=foo"}, {{"profile", "foo"}}},
        {{"game", "-p=foo"}, {{"profile", "foo"}}},
        {{"game", "--profile"}, {{"profile", ""}}},
        {{"game", "-p"}, {{"profile", ""}}},
        {{"game", "--profile:bar"}, {{"profile", "bar"}}},
        {{"game", "-p:bar"}, {{"profile", "bar"}}},
        {{"game", "-profile=x"}, {{"profile", "ofile=x"}}},
        {{"game", "--prof=foo", "-x", "profile", "", "-", "--"}, {}},
        {{"game", "--profile=a", "--profile=b"}, {{"profile", "b"}}},
        {{"game", "--help=anything"}, {{"help", "anything"}}},
        {{"game", "-p", "name"}, {{"profile", ""}}},
        {{"game", "-h", "-v", "--profile="}, {{"help", ""}, {"version", ""}, {"profile", ""}}},
    };
    const auto parser = game_parser();
    for (const auto& c : cases)
    {
        // The brackets keep empty arguments visible in a failure message.
        std::string joined;
        for (const auto& a : c.args)
        {
            joined += "[" + a + "]";
        }
        EXPECT_EQ(parser.parse(c.args), c.expected) << joined;
    }
}

TEST(ArgParser, ParsesArgcArgv)
{
    const char* argv[] = {"game", "--version", "-p=t1"};
    const auto result = game_parser().parse(3, argv);
    EXPECT_EQ(result, (ArgParser::Result{{"version", ""}, {"profile", "t1"}}));
}

// The longest option name sets the description column, four spaces after it: "--profile" in the
// first parser, "--help" in the second.
TEST(ArgParser, HelpListsOptionsSortedByTheirColumn)
{
    EXPECT_EQ(
        game_parser().help(),
        "Quarn vantor [OPTIONS]\n"
        "\n"
        "OPTIONS:\n"
        "    -h, --help       Show help.\n"
        "    -p, --profile    Specify profile.\n"
        "    -v, --version    Show version.\n");

    ArgParser other{"tool"};
    other.add('a', "all", "Everything.");
    EXPECT_EQ(
        other.help(),
        "tool [OPTIONS]\n\nOPTIONS:\n"
        "    -a, --all     Everything.\n"
        "    -h, --help    Show help.\n");
}

TEST(ArgParser, CopiesAreIndependent)
{
    ArgParser a{"a"};
    ArgParser b = a;
    b.add('x', "extra", "More.");
    EXPECT_TRUE(a.parse({"a", "--extra"}).empty());
    EXPECT_EQ(b.parse({"b", "--extra"}).count("extra"), 1u);
}
