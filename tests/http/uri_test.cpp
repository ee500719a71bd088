#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "http/uri.hpp"

namespace
{

using spider::http::Uri;
using std::nullopt;

using Piece = std::optional<std::string>;

struct UriCase
{
    const char* text;
    Piece scheme;
    Piece authority;
    Piece host;
    Piece port;
    std::string path;
    Piece query;
    Piece fragment;
};

void PrintTo(const UriCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class UriParts : public ::testing::TestWithParam<UriCase>
{
};

TEST_P(UriParts, TakesTheReferenceApartAsWritten)
{
    const auto& expected = GetParam();
    std::error_code error;
    const auto uri = Uri::parse(expected.text, error);
    ASSERT_FALSE(error) << expected.text << ": " << error.message();
    EXPECT_EQ(uri.scheme(), expected.scheme);
    EXPECT_EQ(uri.authority(), expected.authority);
    EXPECT_EQ(uri.host(), expected.host);
    EXPECT_EQ(uri.port(), expected.port);
    EXPECT_EQ(uri.path(), expected.path);
    EXPECT_EQ(uri.query(), expected.query);
    EXPECT_EQ(uri.fragment(), expected.fragment);
}

// The RFC's own examples, then the shapes the client meets.
INSTANTIATE_TEST_SUITE_P(
    Rfc3986,
    UriParts,
    ::testing::Values(
        UriCase{"foo://example.com:8042/over/there?name=ferret#nose", "foo", "example.com:8042", "example.com", "8042",
                "/over/there", "name=ferret", "nose"},
        UriCase{"urn:example:animal:ferret:nose", "urn", nullopt, nullopt, nullopt, "example:animal:ferret:nose",
                nullopt, nullopt},
        UriCase{"ftp://ftp.is.co.za/rfc/rfc1808.txt", "ftp", "ftp.is.co.za", "ftp.is.co.za", nullopt,
                "/rfc/rfc1808.txt", nullopt, nullopt},
        UriCase{"http://www.ietf.org/rfc/rfc2396.txt", "http", "www.ietf.org", "www.ietf.org", nullopt,
                "/rfc/rfc2396.txt", nullopt, nullopt},
        UriCase{"ldap://[2001:db8::7]/c=GB?objectClass?one", "ldap", "[2001:db8::7]", "[2001:db8::7]", nullopt,
                "/c=GB", "objectClass?one", nullopt},
        UriCase{"mailto:John.Doe@example.com", "mailto", nullopt, nullopt, nullopt, "John.Doe@example.com", nullopt,
                nullopt},
        UriCase{"news:comp.infosystems.www.servers.unix", "news", nullopt, nullopt, nullopt,
                "comp.infosystems.www.servers.unix", nullopt, nullopt},
        UriCase{"tel:+1-816-555-1212", "tel", nullopt, nullopt, nullopt, "+1-816-555-1212", nullopt, nullopt},
        UriCase{"telnet://192.0.2.16:80/", "telnet", "192.0.2.16:80", "192.0.2.16", "80", "/", nullopt, nullopt},
        UriCase{"urn:oasis:names:specification:docbook:dtd:xml:4.1.2", "urn", nullopt, nullopt, nullopt,
                "oasis:names:specification:docbook:dtd:xml:4.1.2", nullopt, nullopt},
        UriCase{"HTTPS://user:pw@h.example:/a%20b?#", "HTTPS", "user:pw@h.example:", "h.example", "", "/a%20b", "",
                ""},
        UriCase{"https://[::ffff:127.0.0.1]:8443", "https", "[::ffff:127.0.0.1]:8443", "[::ffff:127.0.0.1]", "8443",
                "", nullopt, nullopt},
        UriCase{"/only/a/path?q", nullopt, nullopt, nullopt, nullopt, "/only/a/path", "q", nullopt},
        UriCase{"", nullopt, nullopt, nullopt, nullopt, "", nullopt, nullopt}));

TEST(UriParts, UserInformationStandsApartFromTheHost)
{
    std::error_code error;
    const auto uri = Uri::parse("ftp://anna:secret@files.example:21/", error);
    ASSERT_FALSE(error);
    EXPECT_EQ(uri.userinfo(), "anna:secret");
    EXPECT_EQ(uri.host(), "files.example");
    EXPECT_EQ(spider::http::host_for_resolving("[2001:db8::7]"), "2001:db8::7");
    EXPECT_EQ(spider::http::host_for_resolving("files.example"), "files.example");
}

TEST(UriRefusals, TextsOutsideTheGrammarAreRefused)
{
    for (const char* text : {
             "http://exa mple.com/",    // space in the host
             "http://example.com/a b",  // space in the path
             "http://example.com/?a b", // space in the query
             "http://example.com/#a#b", // '#' in the fragment
             "1http://example.com/",    // scheme not led by a letter
             "http://example.com:80a/", // port not all digits
             "http://[2001:db8::7/",    // unclosed literal
             "http://[2001:db8:::7]/",  // three colons
             "http://[1:2:3:4:5:6:7:8:9]/",
             "http://[::1]x/",
             "http://bad%2/",           // short percent-encoding
             "http://a@b@c/",           // '@' in the host
             "a:b:c%zz",
             ":no-scheme",
         })
    {
        std::error_code error;
        Uri::parse(text, error);
        EXPECT_TRUE(error) << text;
    }
}

} // namespace
