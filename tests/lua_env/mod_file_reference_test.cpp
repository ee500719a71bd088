/*
 * Checks the two steps that turn a reference such as "<core>/graphic/x.png" into a path. Parsing
 * splits the text into a mod id and a relative path and fills in the language; joining puts that
 * path under a given folder and refuses whatever would end outside it. Both report a refusal as
 * std::runtime_error quoting the original text, which error_of turns into a string to compare. The
 * joins run against scratch folders with real symbolic links, so the tests need a system that lets
 * them create links.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "lua_env/mod_file_reference.hpp"
#include "lua_env_test_support.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::ScratchDir;

namespace
{

// Runs `f` and returns the message of its std::runtime_error, or a marker text if nothing was
// thrown. Other exceptions are not caught and fail the test.
std::string error_of(const std::function<void()>& f)
{
    try
    {
        f();
        return "<no error>";
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
}

} // namespace

TEST(ModFileReference, Parsing)
{
    // The language is filled in wherever it is marked, in a folder name as well as in a file name.
    const auto ref = parse_mod_file_reference(
        "<core>/locale/<LANGUAGE>/lazy/<LANGUAGE>.txt", "jp");
    EXPECT_EQ(ref.mod_id, "core");
    EXPECT_EQ(ref.relative_path, "locale/jp/lazy/jp.txt");
    // An empty path after the slash is valid and means the folder itself, whereas "<core>" without
    // the slash is refused below.
    EXPECT_EQ(parse_mod_file_reference("<_builtin_>/", "en").relative_path, "");

    for (const char* bad : {"core/x.txt", "<>/x", "<core>x", "<co-re>/x", "", "<core>", " <core>/x"})
    {
        EXPECT_EQ(
            error_of([&] { parse_mod_file_reference(bad, "en"); }),
            std::string{"Invalid filepath syntax: "} + bad);
    }
}

TEST(ModFileReference, StaysInsideTheModFolder)
{
    ScratchDir dir;
    const auto mod = dir.path() / "core-0.2.6";
    boost::filesystem::create_directories(mod / "locale" / "en");
    boost::filesystem::create_directories(dir.path() / "secret");
    // The link sits inside the mod and leads to a sibling folder, so a comparison of the path's
    // text alone would not notice it.
    boost::filesystem::create_directory_symlink(dir.path() / "secret", mod / "link");

    // The text is passed a second time because the error message quotes it as written, before the
    // language is filled in.
    const auto join = [&](const std::string& text) {
        return join_inside_mod_folder(mod, parse_mod_file_reference(text, "en"), text);
    };
    EXPECT_EQ(join("<core>/locale/<LANGUAGE>/board.txt"), mod / "locale" / "en" / "board.txt");
    // The file need not exist, nor its folder.
    EXPECT_EQ(join("<core>/graphic/new/x.png"), mod / "graphic" / "new" / "x.png");

    EXPECT_EQ(
        error_of([&] { join("<core>//etc/passwd"); }),
        "Invalid filepath (an absolute path is not allowed): <core>//etc/passwd");
    EXPECT_EQ(
        error_of([&] { join("<core>/../other-1.0.0/init.lua"); }),
        "Invalid filepath (it leaves the folder of mod 'core'): <core>/../other-1.0.0/init.lua");
    // One step down and two up end beside the mod folder, so a harmless first part must not hide
    // the way out.
    EXPECT_EQ(
        error_of([&] { join("<core>/locale/../../x"); }),
        "Invalid filepath (it leaves the folder of mod 'core'): <core>/locale/../../x");
    // `secret` holds no key.txt; the refusal comes from where the linked folder leads, not from
    // the file.
    EXPECT_EQ(
        error_of([&] { join("<core>/link/key.txt"); }),
        "Invalid filepath (it leaves the folder of mod 'core'): <core>/link/key.txt");
}

TEST(ModFileReference, TheProgramFoldersOwnFoldersMayBeLinks)
{
    // An installation whose graphic folder is a link to the pictures kept
    // elsewhere; inside that folder, a link out is still refused.
    ScratchDir dir;
    const auto program = dir.path() / "program";
    const auto pictures = dir.path() / "shared" / "graphic";
    boost::filesystem::create_directories(program);
    boost::filesystem::create_directories(pictures / "item");
    boost::filesystem::create_directories(dir.path() / "secret");
    boost::filesystem::create_directory_symlink(pictures, program / "graphic");
    boost::filesystem::create_directory_symlink(dir.path() / "secret", pictures / "out");

    // `links` is the allowance under test: with true, a folder directly under `program` may itself
    // be a link.
    const auto join = [&](const std::string& text, bool links) {
        return join_inside_mod_folder(program, parse_mod_file_reference(text, "en"), text, links);
    };
    // The result keeps the path through program/graphic and is not rewritten to the place the link
    // leads to.
    EXPECT_EQ(join("<_builtin_>/graphic/item.bmp", true), program / "graphic" / "item.bmp");
    EXPECT_EQ(join("<_builtin_>/graphic/item/x.bmp", true), program / "graphic" / "item" / "x.bmp");
    EXPECT_EQ(join("<_builtin_>/config.json", true), program / "config.json");

    const std::string leaves = "Invalid filepath (it leaves the folder of mod '_builtin_'): ";
    // The first path meets a link inside the linked folder, which the allowance does not cover.
    // The second ends in the scratch folder's `secret`, whether `graphic` is followed or taken by
    // name.
    for (const char* bad : {"<_builtin_>/graphic/out/key.txt", "<_builtin_>/graphic/../../secret/x"})
    {
        EXPECT_EQ(error_of([&] { join(bad, true); }), leaves + bad);
    }
    // A mod's folders get no such allowance.
    EXPECT_EQ(
        error_of([&] { join("<_builtin_>/graphic/item.bmp", false); }),
        leaves + "<_builtin_>/graphic/item.bmp");
}
