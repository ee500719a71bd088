/*
 * Checks how a text file is read line by line: the lines it yields, the byte order mark skipped at
 * its start, and the errors for a path that cannot be read. The fixture gives each test a folder
 * of its own, writes exact bytes into it and removes it afterwards.
 */
#include "app/fileutil.hpp"
#include "app/range.hpp"

#include <filesystem>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using Lines = std::vector<std::string>;

class ByLineReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device device;
        // Two random numbers in the name keep test runs at the same time out of each other's
        // folders.
        _dir = std::filesystem::temp_directory_path() /
            ("quarn_fileutil_" + std::to_string(device()) + "_" +
             std::to_string(device()));
        std::filesystem::create_directories(_dir);
    }

    void TearDown() override
    {
        std::error_code ec;
        // With an error code the removal does not throw a filesystem error, so a failed cleanup
        // does not fail the test.
        std::filesystem::remove_all(_dir, ec);
    }

    boost::filesystem::path write(const std::string& bytes)
    {
        const auto path = _dir / ("file" + std::to_string(_count++) + ".txt");
        // Binary mode keeps "\r\n" and the mark as given on every platform. The stream closes on
        // return, so the bytes are written before a reader opens the file.
        std::ofstream out{path, std::ios::binary};
        out << bytes;
        return boost::filesystem::path{path.string()};
    }

    Lines read_all(const boost::filesystem::path& path)
    {
        fileutil::ByLineReader reader{path};
        Lines lines;
        range::copy(reader, std::back_inserter(lines));
        return lines;
    }

    std::filesystem::path _dir;
    int _count = 0;
};

} // namespace

TEST_F(ByLineReaderTest, LinesOfFiles)
{
    const std::string bom = "\xEF\xBB\xBF";
    struct Case
    {
        const char* name;
        std::string bytes;
        Lines expected;
    };
    // A line end closes a line and does not open another: "x\n" gives one line, while "a\n\n\nb"
    // gives four, two of them empty.
    const Case cases[] = {
        {"empty", "", {}},
        {"only the mark", bom, {}},
        {"no line end", "x", {"x"}},
        {"two bytes", "x\n", {"x"}},
        {"short, no mark", "ab", {"ab"}},
        {"mark and lines", bom + "a\nb\n", {"a", "b"}},
        {"carriage returns stay", bom + "a\r\nb\r\n", {"a\r", "b\r"}},
        {"empty lines kept", "a\n\n\nb", {"a", "", "", "b"}},
        {"a partial mark is text", "\xEF\xBBx\n", {"\xEF\xBBx"}},
        {"a mark later is text", "a\n" + bom + "b", {"a", bom + "b"}},
        {"Japanese", bom + "冒険者\n名前", {"冒険者", "名前"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(read_all(write(c.bytes)), c.expected) << c.name;
    }
}

TEST_F(ByLineReaderTest, RangeForAndStreamUse)
{
    // The literal is split because a hex escape takes every hex digit that follows; joined,
    // "\xBF10" would be read as one escape.
    const auto path = write("\xEF\xBB\xBF" "10 20\nthird\n");
    Lines lines;
    for (const auto& line : fileutil::ByLineReader{path})
    {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (Lines{"10 20", "third"}));

    // Read as a plain stream, after the skipped mark.
    fileutil::ByLineReader reader{path};
    std::istream& in = reader;
    int a = 0;
    int b = 0;
    in >> a >> b;
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 20);
}

TEST_F(ByLineReaderTest, FileThatCannotBeOpened)
{
    const auto missing = boost::filesystem::path{(_dir / "missing.txt").string()};
    try
    {
        fileutil::ByLineReader reader{missing};
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string{e.what()}, "Could not open file " + missing.string());
    }

    // A folder is no text file either.
    const auto folder = boost::filesystem::path{_dir.string()};
    // On Linux a folder can be opened for reading and fails only at the first read, so a
    // successful open alone is not enough.
    EXPECT_THROW(fileutil::ByLineReader{folder}, std::runtime_error);
}
