#pragma once

// A scratch program folder with an empty tmp/ and a save folder base, the
// shared game state emptied around each test, and small file helpers.

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "app/startup_test_support.hpp"
#include "game/game_state_fixture.hpp"
#include "game/state/variables.hpp"
#include "saves/archive.hpp"
#include "saves/chara_record.hpp"
#include "saves/records.hpp"
#include "saves/save_fs.hpp"

namespace quarn::testing
{

class SaveTest : public GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        filesystem::testing::override_program_folder(folder.path());
        boost::filesystem::create_directories(folder.path() / "tmp");
        boost::filesystem::create_directories(folder.path() / "profile" / "save");
        filesystem::dirs::set_base_save_directory(folder.path() / "profile" / "save");
        playerid = "sav_test";
        mid = "7_101";
        save_fs_clear();
    }

    void TearDown() override
    {
        save_fs_clear();
        eobject::internal::_pending_ids<Item>().clear();
        filesystem::dirs::set_base_save_directory({});
        filesystem::testing::override_program_folder(std::nullopt);
        GameStateTest::TearDown();
    }

    lib::filesystem::path tmp() const
    {
        return folder.path() / "tmp";
    }

    lib::filesystem::path save_dir() const
    {
        return folder.path() / "profile" / "save" / "sav_test";
    }

    static std::string slurp(const lib::filesystem::path& p)
    {
        std::ifstream in{p.native(), std::ios::binary};
        return {std::istreambuf_iterator<char>{in}, {}};
    }

    /// Writes a file as the game does: a new file put in place of the old
    /// one, which may share its data with a file of another folder.
    static void spit(const lib::filesystem::path& p, const std::string& bytes)
    {
        boost::filesystem::create_directories(p.parent_path());
        auto temporary = p;
        temporary += ".spit";
        {
            std::ofstream out{temporary.native(), std::ios::binary};
            out << bytes;
        }
        boost::filesystem::rename(temporary, p);
    }

    /// The bytes a record writes.
    template <typename T>
    static std::string write(T& value)
    {
        std::ostringstream out;
        serialization::binary::OArchive ar{out};
        serialization::serialize(ar, value);
        return out.str();
    }

    static std::set<std::string> names_in(const lib::filesystem::path& dir)
    {
        std::set<std::string> names;
        for (const auto& e : boost::filesystem::directory_iterator{dir})
            names.insert(e.path().filename().string());
        return names;
    }

    TempDir folder;
};

} // namespace quarn::testing
