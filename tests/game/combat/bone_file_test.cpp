/*
 * Tests how records of dead characters are ranked, saved and loaded. bone_add sorts a record into
 * a vector and returns its index, bone_write stores the vector as JSON, and bone_read returns the
 * usable records together with a flag saying whether the file may be written again. A file with
 * unusable content is renamed, not overwritten, and much of the code checks those names. Every
 * test works in a temporary folder of its own, so renamed files cannot affect another test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "game/combat/bone_file.hpp"

using namespace quarn;

namespace
{

namespace fs = boost::filesystem;

class BoneFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // unique_path replaces each percent sign with a random hexadecimal digit, so runs at the
        // same time do not share a folder.
        folder = fs::temp_directory_path() / fs::unique_path("bone-%%%%-%%%%");
        fs::create_directories(folder);
        file = folder / "bone.json";
    }

    void TearDown() override
    {
        fs::remove_all(folder);
    }

    void write(const std::string& text) const
    {
        // Binary mode keeps the bytes as given, so a file moved aside can be compared exactly with
        // the text written.
        std::ofstream{file.native(), std::ios::binary} << text;
    }

    static std::string read(const fs::path& path)
    {
        std::ifstream in{path.native(), std::ios::binary};
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Only score and date vary, the two fields by which a record is sorted in and found again.
    static Bone bone(int score, const std::string& date = "517/8/12")
    {
        return Bone{score, "the Wanderer", "Mira", "\"Farewell.\"", date, "Slain by a rat in the Crypt.", 1017};
    }

    fs::path folder;
    fs::path file;
};

// The image is a number inside a string: "3" is read as 3, while a bare 3 or "3x" makes the record
// unusable.
const std::string good_element = R"({"score": 10, "alias": "a", "name": "n", "last_words": "w",
    "date": "d", "cause": "c", "image": "3"})";

TEST_F(BoneFileTest, RecordsGoThroughTheFileAsPrettifiedJson5)
{
    std::vector<Bone> bones;
    EXPECT_EQ(bone_add(bones, bone(120)), 0u);
    ASSERT_TRUE(bone_write(file, bones));
    const auto text = read(file);
    EXPECT_EQ(text.front(), '[');
    EXPECT_EQ(text.back(), '\n');
    // Shows both the indent of four spaces and that the numeric image is written in quotes.
    EXPECT_NE(text.find("\n    \"image\": \"1017\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"score\": 120"), std::string::npos) << text;

    const auto contents = bone_read(file);
    ASSERT_EQ(contents.bones.size(), 1u);
    EXPECT_TRUE(contents.may_write);
    EXPECT_EQ(contents.bones[0].image, 1017);
    EXPECT_EQ(contents.bones[0].cause, "Slain by a rat in the Crypt.");
    EXPECT_FALSE(fs::exists(file.string() + ".broken"));
}

TEST_F(BoneFileTest, ANewRecordIsSortedInAndFoundByScoreAndDate)
{
    std::vector<Bone> bones{bone(500), bone(300), bone(100)};
    EXPECT_EQ(bone_add(bones, bone(200, "1/1/1")), 2u);
    EXPECT_EQ(bones[2].date, "1/1/1");
    // The list is now 900, 500, 300, 200, 100, so adding 300 with the same date again reports
    // index 2, where the older record stands.
    EXPECT_EQ(bone_add(bones, bone(900, "2/2/2")), 0u);
    // The first record with the same score and date is the one marked.
    EXPECT_EQ(bone_add(bones, bone(300)), 2u);
}

TEST_F(BoneFileTest, TheRankingShowsEightRowsAroundTheNewRecord)
{
    struct Case
    {
        std::size_t highlight;
        std::size_t count;
        std::size_t first;
    };
    // Four rows are kept above the new record where possible: 10 of 20 starts at 10 - 4 = 6. The
    // start is held between 0 and count - 8, so 18 of 20 gives 12, not 14.
    for (const auto& c : {Case{0, 1, 0}, Case{10, 20, 6}, Case{18, 20, 12}, Case{2, 20, 0}, Case{3, 20, 0},
                          Case{4, 20, 0}, Case{7, 8, 0}, Case{19, 20, 12}})
        EXPECT_EQ(bone_ranking_first_row(c.highlight, c.count), c.first) << c.highlight << " of " << c.count;
}

TEST_F(BoneFileTest, UnreadableFilesAreMovedAsideBeforeANewOneIsWritten)
{
    // In turn: broken syntax, an object in place of the list, a score that is not an integer, an
    // image that is not a string, and an image with trailing text.
    for (const std::string& text : {
             std::string{"[{ broken"},
             std::string{R"({"score": 1})"},
             std::string{R"([{"score": 1.0, "alias": "a", "name": "n", "last_words": "w", "date": "d", "cause": "c", "image": "3"}])"},
             std::string{R"([{"score": 1, "alias": "a", "name": "n", "last_words": "w", "date": "d", "cause": "c", "image": 3}])"},
             std::string{R"([{"score": 1, "alias": "a", "name": "n", "last_words": "w", "date": "d", "cause": "c", "image": "3x"}])"},
         })
    {
        write(text);
        const auto contents = bone_read(file);
        EXPECT_TRUE(contents.bones.empty()) << text;
        EXPECT_TRUE(contents.may_write) << text;
        EXPECT_FALSE(fs::exists(file)) << text;
        EXPECT_EQ(read(file.string() + ".broken"), text);
        // Frees the name for the next round, which would otherwise be moved to a numbered one.
        fs::remove(file.string() + ".broken");
    }
}

TEST_F(BoneFileTest, GoodRecordsOfAFileWithBadOnesAreKept)
{
    // Two good records surround one that lacks most fields and one that is no object; the good
    // ones keep their order.
    write("[" + good_element + R"(, {"score": 5}, "text", )" + good_element + "]");
    write(read(file));
    // An earlier broken file keeps its name; this one takes the next.
    std::ofstream{(file.string() + ".broken"), std::ios::binary} << "older";
    const auto contents = bone_read(file);
    ASSERT_EQ(contents.bones.size(), 2u);
    EXPECT_EQ(contents.bones[1].image, 3);
    EXPECT_EQ(read(file.string() + ".broken"), "older");
    EXPECT_TRUE(fs::exists(file.string() + ".broken.1"));
}

TEST_F(BoneFileTest, AMissingFileIsAnEmptyListAndAFailedWriteKeepsTheOldFile)
{
    // A missing file is no error, so nothing is moved aside.
    EXPECT_TRUE(bone_read(file).bones.empty());
    EXPECT_FALSE(fs::exists(file.string() + ".broken"));

    // The parent folder does not exist, so the write reports false.
    EXPECT_FALSE(bone_write(folder / "no such folder" / "bone.json", {bone(1)}));
    write("[" + good_element + "]");
    fs::create_directory(folder / "blocker");
    // Here the target name is taken by a directory, which the write cannot replace.
    EXPECT_FALSE(bone_write(folder / "blocker", {bone(1)}));
    EXPECT_EQ(bone_read(file).bones.size(), 1u);
}

} // namespace
