/*
 * Checks that an address merely equal in text to a built-in one is refused, and that a detached
 * program gets its arguments unsplit by a shell.
 */
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include "app/browser.hpp"
#include "startup_test_support.hpp"

namespace fs = boost::filesystem;

TEST(OpenBrowser, OnlyTheBuiltInAddressesAreOpened)
{
    // Same characters at another place in memory, so the expected exception shows that the pointer
    // decides and not the text.
    const std::string copy = quarn::homepage_url;
    try
    {
        quarn::open_browser(copy.c_str());
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Try to open unknown URL!");
    }
    for (const char* url :
         {quarn::homepage_url, quarn::classic_homepage_url_jp, quarn::classic_homepage_url_en})
    {
        EXPECT_EQ(std::string{url}.rfind("https://", 0), 0u) << url;
    }
    EXPECT_STRNE(quarn::homepage_url, quarn::classic_homepage_url_jp);
    EXPECT_STRNE(quarn::classic_homepage_url_jp, quarn::classic_homepage_url_en);
}

TEST(SpawnDetached, PassesEachArgumentAsItIsWithoutAShell)
{
    quarn::testing::TempDir tmp;
    // A shell would act on the blanks, the semicolon, the substitution and the quotes, so a file
    // of exactly this name can only come from an untouched argument.
    const auto target = tmp.path() / "a b; touch c $(echo d) 'e'";
    ASSERT_TRUE(lib::spawn_detached({"touch", target.string()}));

    // The program runs on its own; give it a moment.
    for (int i = 0; i < 200 && !fs::exists(target); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    EXPECT_TRUE(fs::exists(target));
    int entries = 0;
    for (fs::directory_iterator it{tmp.path()}, end; it != end; ++it)
    {
        ++entries;
    }
    EXPECT_EQ(entries, 1);

    // No program name, so nothing to start.
    EXPECT_FALSE(lib::spawn_detached({}));
}
