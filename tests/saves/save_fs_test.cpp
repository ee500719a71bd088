/*
 * Tests the bookkeeping between the working folder tmp/ and the save folder: looking a name up
 * brings the saved file into tmp/, and a commit carries back the names marked as added or removed.
 */
#include <gtest/gtest.h>

#include "saves/save_fs.hpp"
#include "save_fixture.hpp"

using namespace quarn;

namespace
{

class SaveFs : public quarn::testing::SaveTest
{
};

} // namespace

TEST_F(SaveFs, FirstReadCopiesFromTheSaveFolder)
{
    spit(save_dir() / "map_7_101.s2", "v1");
    // A failed lookup leaves the name unseen, not remembered as absent.
    EXPECT_FALSE(save_fs_exists("map_9_101.s2"));
    EXPECT_EQ(save_fs_status("map_9_101.s2"), FileStatus::unseen);

    EXPECT_TRUE(save_fs_exists("map_7_101.s2"));
    EXPECT_EQ(slurp(tmp() / "map_7_101.s2"), "v1");
    // The rename in spit leaves v1 intact in tmp/ even if both names shared one file, so v2 there
    // could only come from a second copy.
    spit(save_dir() / "map_7_101.s2", "v2");
    EXPECT_TRUE(save_fs_exists("map_7_101.s2"));
    EXPECT_EQ(slurp(tmp() / "map_7_101.s2"), "v1"); // copied once

    save_fs_clear();
    EXPECT_TRUE(save_fs_exists("map_7_101.s2"));
    EXPECT_EQ(slurp(tmp() / "map_7_101.s2"), "v2");
}

TEST_F(SaveFs, CommitCopiesAddedAndDeletesRemovedFiles)
{
    spit(save_dir() / "read.s2", "saved");
    spit(save_dir() / "gone.s2", "saved");
    EXPECT_TRUE(save_fs_exists("read.s2"));
    // Without save_fs_add this change stays in tmp/; the commit must leave "saved" in place.
    spit(tmp() / "read.s2", "changed but never marked");
    spit(tmp() / "new.s2", "new");
    save_fs_add("new.s2");
    save_fs_remove("gone.s2");
    // No such file exists in either folder, so the commit must cope with having nothing to copy or
    // delete.
    save_fs_add("never_saved.s2");
    save_fs_remove("never_saved.s2");
    // The mark alone hides the file, which stays in the save folder until the commit.
    EXPECT_FALSE(save_fs_exists("gone.s2"));

    // A file linked from another folder is replaced, not written into.
    spit(folder.path() / "other" / "new.s2", "old");
    boost::filesystem::create_hard_link(folder.path() / "other" / "new.s2", save_dir() / "new.s2");

    save_fs_save(save_dir());
    EXPECT_EQ(slurp(save_dir() / "new.s2"), "new");
    EXPECT_EQ(slurp(folder.path() / "other" / "new.s2"), "old");
    EXPECT_EQ(slurp(save_dir() / "read.s2"), "saved");
    EXPECT_FALSE(boost::filesystem::exists(save_dir() / "gone.s2"));
    // The commit does not reset the mark.
    EXPECT_EQ(save_fs_status("new.s2"), FileStatus::added);
}
