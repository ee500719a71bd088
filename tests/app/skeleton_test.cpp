/*
 * Checks by content that quarn::program_name() returns the expected name.
 */
#include <gtest/gtest.h>

namespace quarn
{
const char* program_name();
}

TEST(Skeleton, ProgramName)
{
    EXPECT_STREQ(quarn::program_name(), "Quarn vantor");
}
