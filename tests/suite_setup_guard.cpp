// A failure in a test suite's set-up (an exception out of SetUpTestSuite,
// say) leaves every test of the suite marked as skipped, and CTest counts a
// skipped test as no failure, so broken shared fixtures would pass unseen.
// This listener, linked into every test program, ends the program with a
// failure instead, before the first test of such a suite reports itself
// skipped.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace
{

class SuiteSetUpGuard : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        const auto* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        if (suite && suite->ad_hoc_test_result().Failed())
        {
            std::fflush(stdout);
            std::fprintf(
                stderr,
                "The set-up of test suite %s failed, so its tests did not run.\n",
                info.test_suite_name());
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
};

[[maybe_unused]] const bool suite_set_up_guard_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SuiteSetUpGuard);
    return true;
}();

} // namespace
