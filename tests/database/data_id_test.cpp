/*
 * Checks that ids with equal text compare equal, hash alike and return the same stored string,
 * across both id types.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "lua_env/data_id.hpp"

using namespace quarn::data;

TEST(DataId, EqualTextsShareOneInternedCopy)
{
    const InstanceId a{"core.putit"};
    // Joined at run time, so its text starts as a separate string.
    const InstanceId b{std::string{"core."} + "putit"};
    const InstanceId c{"core.chicken"};
    EXPECT_EQ(a, b);
    EXPECT_EQ(&a.get(), &b.get());
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_TRUE(InstanceId{}.empty());
    EXPECT_EQ(InstanceId{}, InstanceId{""});
    // Prototype and instance ids share the pool.
    EXPECT_EQ(&PrototypeId{"core.putit"}.get(), &a.get());

    std::unordered_set<InstanceId> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
}
