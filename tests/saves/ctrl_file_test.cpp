/*
 * Drives ctrl_file, the single entry point that saves, loads and deletes game files according to
 * an operation code. The round-trip tests set global game state, write it, wipe it and read it
 * back, so what they compare must come from the files. save_dir() is the folder of the saved game
 * and tmp() the working folder, whose files also have a status that tells whether they were added,
 * removed or never seen. Other tests cover the name patterns that choose files for deletion, the
 * play time and the lock on the working folder.
 */
#include <regex>

#include <gtest/gtest.h>

#include "app/version.hpp"
#include "game/core/eobject_id_table.hpp"
#include "game/state/game_data.hpp"
#include "game/state/vantor_data.hpp"
#include "game/quest/quest.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/save_files.hpp"
#include "saves/tmp_lock.hpp"
#include "save_fixture.hpp"

#include <unistd.h>

using namespace quarn;

namespace
{

class CtrlFile : public quarn::testing::SaveTest
{
};

// The folder must hold these names and no others after a global write, so a new save file has to
// be listed here too.
const std::set<std::string> global_files{
    "header.json", "header.txt", "version.s0", "gdata.s1", "vantor_data.s1",
    "cdata.s1", "spell.s1", "inv.s1", "kitem.s1", "knpc.s1", "adata.s1",
    "spact.s1", "qdata.s1", "mat.s1", "trait.s1", "pcc.s1", "card.s1",
    "card_all.s1", "krecipe.s1", "art.log", "news.log", "cdatan.s1", "qname.s1",
    "deferred_events.s1", "mod.s1"};

} // namespace

TEST_F(CtrlFile, GlobalWriteCreatesExactlyTheSetAndGlobalReadRestoresIt)
{
    // The values sit mostly at the last index of their tables, such as 199, 499 and 1199, where a
    // table saved one entry short would lose them.
    game_data.play_time = 100;
    game_data.game_state_96 = 1220;
    spell(199) = 8;
    mat(3) = 12;
    card(99, 39) = 4;
    // A card id past the legacy file's 40 rows.
    card(0, 500) = 3;
    recipememory(1199) = 2;
    // The empty second entry checks that an empty line at the end survives the round trip.
    artifactlocation = {"a sword was held by someone", ""};
    newsbuff(0) = "line one\nline two\n";
    qname(499) = "last quest";
    quest_data[499].client_index = 120;
    quest_data[499].reward_gold = 1234;
    quest_data[0].deadline_days = -1;
    cdata[56].alias = "the Kept";
    auto sword = put(g_inv.pc(), 54, 1);
    const auto sword_id = sword->object_id;
    // A character's reference to an item is saved as an id, so it needs resolving after the load.
    cdata[0].ai_item = sword;
    // A leftover file that is not in global_files. The comparison after the write only holds if
    // the write removes it.
    spit(save_dir() / "gdatan.s1", "old");

    ctrl_file(FileOperation2::global_write, save_dir());
    EXPECT_EQ(names_in(save_dir()), global_files);
    EXPECT_EQ(slurp(save_dir() / "news.log"), "line one\nline two\n");
    Version v;
    std::istringstream version{slurp(save_dir() / "version.s0")};
    v.read_from(version);
    EXPECT_EQ(v, latest_version);

    reset_state();
    // These tables are emptied by hand in addition to reset_state(), so that old values cannot
    // pass for loaded ones.
    spell(199) = 0;
    mat(3) = 0;
    card(99, 39) = 0;
    card(0, 500) = 0;
    recipememory(1199) = 0;
    artifactlocation.clear();
    newsbuff(0).clear();
    qname(499).clear();
    quest_data.clear();

    ctrl_file(FileOperation2::global_read, save_dir());
    EXPECT_EQ(game_data.game_state_96, 1220);
    EXPECT_EQ(spell(199), 8);
    EXPECT_EQ(mat(3), 12);
    EXPECT_EQ(card(99, 39), 4);
    EXPECT_EQ(recipememory(1199), 2);
    EXPECT_EQ(artifactlocation, (std::vector<std::string>{"a sword was held by someone", ""}));
    EXPECT_EQ(newsbuff(0), "line one\nline two\n");
    EXPECT_EQ(qname(499), "last quest");
    EXPECT_EQ(quest_data[499].client_index, 120);
    EXPECT_EQ(quest_data[499].reward_gold, 1234);
    EXPECT_EQ(quest_data[0].deadline_days, -1);
    EXPECT_EQ(cdata[56].alias, "the Kept");
    EXPECT_EQ(cdata[56].index, 56);
    ASSERT_TRUE(cdata[0].ai_item);
    EXPECT_EQ(cdata[0].ai_item->object_id, sword_id);
    // The reference must lead to the very object registered under the id, not to a second copy of
    // the item.
    EXPECT_EQ(cdata[0].ai_item, eobject::IdTable<Item>::instance().get(sword_id));
    // The player's reference waits for the map's items too: the map read
    // that follows a load resolves it again and empties the queue.
    ASSERT_EQ(eobject::internal::_pending_ids<Item>().size(), 1u);
    EXPECT_EQ(eobject::internal::_pending_ids<Item>().front().first, &cdata[0].ai_item);
    // quest_data is global, so it is emptied for the tests that follow.
    quest_data.clear();
}

// The game data, the player and the inventories are required although
// their rows call them optional: read as optional, a load would keep the
// game played before under this save's name (corrupted data). The record
// of the autodig switch is optional as written: a save without it keeps
// the switch as it was.
TEST_F(CtrlFile, GlobalReadRefusesASaveWithoutARequiredFile)
{
    vantor_data.is_autodig_enabled = true;
    ctrl_file(FileOperation2::global_write, save_dir());
    boost::filesystem::remove(save_dir() / "vantor_data.s1");
    // Changed after the write, so that a value restored from somewhere would differ from the one
    // in memory.
    vantor_data.is_autodig_enabled = false;
    EXPECT_NO_THROW(ctrl_file(FileOperation2::global_read, save_dir()));
    EXPECT_FALSE(vantor_data.is_autodig_enabled);
    // Writes the complete set again, including the file removed above, so that each round of the
    // loop lacks exactly one file.
    ctrl_file(FileOperation2::global_write, save_dir());
    for (const auto* name : required_global_files)
    {
        SCOPED_TRACE(name);
        const auto kept = slurp(save_dir() / name);
        boost::filesystem::remove(save_dir() / name);
        try
        {
            ctrl_file(FileOperation2::global_read, save_dir());
            ADD_FAILURE() << "loaded without " << name;
        }
        catch (const std::runtime_error& e)
        {
            // The message has to contain the file's name, which is how the player learns what is
            // missing.
            EXPECT_NE(std::string{e.what()}.find(name), std::string::npos) << e.what();
        }
        // Put back before the next round; otherwise the load could stop at this file again and the
        // next name would not be tested.
        spit(save_dir() / name, kept);
    }
    // A record file cut short is refused, naming it.
    const auto inv = slurp(save_dir() / "inv.s1");
    // One byte short is the smallest possible damage at the end of the file.
    spit(save_dir() / "inv.s1", inv.substr(0, inv.size() - 1));
    EXPECT_THROW(ctrl_file(FileOperation2::global_read, save_dir()), std::runtime_error);
}

TEST_F(CtrlFile, FilePatternsSelectByWholeName)
{
    struct Case
    {
        const char* name;
        bool temp;
        bool area7;
    };
    // Areas 17 and 71 contain the digit 7 and must not count as area 7. The temporary pattern
    // needs a dot in the name, which "lock" and "7_101" do not have.
    const Case cases[] = {
        {"mdata_7_101.s2", true, true},
        {"mod_map_7_103.s2", true, true},
        {"inv_7_101.s2", true, true},
        {"cdata_7_102.s2", true, true},
        {"mdata_17_101.s2", true, false},
        {"inv_71_101.s2", true, false},
        {"deck_0.s2", true, false},
        {"cdata.s1", true, false},
        {"lock", false, false},
        {"7_101", false, false},
    };
    const std::regex temp{temp_file_pattern};
    const std::regex area7{area_file_pattern(7)};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // regex_match has to cover the whole name; regex_search would accept a name that merely
        // contains the pattern.
        EXPECT_EQ(std::regex_match(c.name, temp), c.temp);
        EXPECT_EQ(std::regex_match(c.name, area7), c.area7);
    }
}

TEST_F(CtrlFile, DeletionsTouchOnlyTheirFiles)
{
    for (const auto* name : {"mdata_7_101.s2", "inv_7_101.s2", "cdata_7_102.s2", "inv_17_101.s2", "inv_71_101.s2", "deck_0.s2", "lock"})
        spit(tmp() / name, "x");
    // A game that was never saved has no save folder yet.
    boost::filesystem::create_directories(tmp() / "sub.dir");
    // area_delete takes the area from this global: it picks the files of area 7 and leaves those
    // of 17 and 71.
    area = 7;
    ctrl_file(FileOperation::area_delete);
    EXPECT_EQ(save_fs_status("inv_7_101.s2"), FileStatus::removed);
    EXPECT_EQ(save_fs_status("cdata_7_102.s2"), FileStatus::removed);
    // Unseen rather than removed: the deletion never touched the entry.
    EXPECT_EQ(save_fs_status("inv_17_101.s2"), FileStatus::unseen);
    EXPECT_EQ(save_fs_status("inv_71_101.s2"), FileStatus::unseen);

    ctrl_file(FileOperation::temp_delete);
    // "lock" stays because it has no dot. "sub.dir" has one but is a folder, and only files are
    // deleted.
    EXPECT_EQ(names_in(tmp()), (std::set<std::string>{"lock", "sub.dir"}));

    // Without the map's cell file nothing of the map is removed.
    save_fs_clear();
    // Only the character file exists here, not map_7_101.s2, which map_delete looks for first.
    spit(save_dir() / "cdata_7_101.s2", "x");
    ctrl_file(FileOperation::map_delete);
    EXPECT_NE(save_fs_status("cdata_7_101.s2"), FileStatus::removed);

    spit(save_dir() / "map_7_101.s2", "x");
    spit(save_dir() / "mdata_7_101.s2", "x");
    // Removes the map's cells and its data but keeps its characters, so the layout can be made
    // anew.
    ctrl_file(FileOperation::map_delete_layout);
    EXPECT_FALSE(save_fs_exists("map_7_101.s2"));
    EXPECT_FALSE(save_fs_exists("mdata_7_101.s2"));
    EXPECT_TRUE(save_fs_exists("cdata_7_101.s2"));
    ctrl_file(FileOperation::map_delete);
    EXPECT_TRUE(save_fs_exists("cdata_7_101.s2")); // map_ already gone
}

TEST_F(CtrlFile, EveryOperationBringsThePlayTimeUpToDate)
{
    game_data.play_time = 10;
    // The time since time_begin is added to play_time, and time_begin moves up to now. If the
    // clock reads 2, play_time becomes 10 + 2 + 5 = 17 and time_begin 2, so both sides of the last
    // check are 7.
    time_begin = -5;
    ctrl_file(static_cast<FileOperation>(3));
    EXPECT_GE(game_data.play_time, 15);
    EXPECT_EQ(game_data.play_time - 10, time_begin + 5);
}

TEST_F(CtrlFile, OneGameHoldsTheWorkingFolder)
{
    // The lock lasts as long as this descriptor is open. Closing it below is what lets the last
    // acquire_folder_lock succeed.
    const int fd = acquire_folder_lock(tmp());
    try
    {
        // Must fail even within the same process, while the first descriptor is still open.
        acquire_folder_lock(tmp());
        ADD_FAILURE() << "locked twice";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string{e.what()}.find("already running"), std::string::npos);
    }
    ::close(fd);
    ::close(acquire_folder_lock(tmp()));
    // The lock file has no dot: the clean-up of tmp/ leaves it.
    EXPECT_FALSE(std::regex_match(working_folder_lock_name, std::regex{temp_file_pattern}));
}

TEST_F(CtrlFile, GeneFilesRoundTripWithoutPendingReferences)
{
    boost::filesystem::create_directories(save_dir());
    genetemp(805) = 4000;
    spell(3) = 9;
    card(0, 321) = 2;
    auto ring = put(g_inv.pc(), 54, 1);
    cdata[0].ai_item = ring;
    const auto ring_id = ring->object_id;
    // Writes the g_ files to tmp() and puts the same header text in gene_header.txt and
    // playerheader(0).
    ctrl_file(FileOperation::gene_write);
    EXPECT_EQ(slurp(tmp() / "gene_header.txt"), "(Lv0)の遺伝子");
    EXPECT_EQ(playerheader(0), "(Lv0)の遺伝子");
    for (const auto* name : {"g_cdata.s1", "g_spell.s1", "g_inv.s1", "g_spact.s1", "g_mat.s1", "g_card.s1", "g_card_all.s1", "g_genetemp.s1"})
    {
        EXPECT_EQ(save_fs_status(name), FileStatus::added) << name;
        // gene_read takes its files from a save folder, not from tmp(), so the test copies them
        // there itself.
        boost::filesystem::copy_file(tmp() / name, save_dir() / name);
    }
    reset_state();
    genetemp(805) = 0;
    spell(3) = 0;
    card(0, 321) = 0;
    // Names the save folder that gene_read loads from.
    geneuse = "sav_test";
    ctrl_file(FileOperation::gene_read);
    EXPECT_EQ(genetemp(805), 4000);
    EXPECT_EQ(spell(3), 9);
    EXPECT_EQ(card(0, 321), 2);
    // Unlike global_read, which leaves the player's reference queued for the map read, gene_read
    // has no later step and must leave the queue empty.
    EXPECT_TRUE(eobject::internal::_pending_ids<Item>().empty());
    ASSERT_TRUE(cdata[0].ai_item);
    EXPECT_EQ(cdata[0].ai_item->object_id, ring_id);
    // The loaded item must also point back to the inventory that holds it.
    EXPECT_EQ(cdata[0].ai_item->inventory, &g_inv.pc());
}
