/*
 * Checks the conversion of save folders from format 15 up to 21, one step at a time and as a whole
 * chain. A test describes a save once as a legacy Save, writes it in an old format with
 * write_folder, runs _update_save_data for a single step or update_save_data for the full road,
 * and compares the folder with the same Save written directly in the newer format. The log is
 * evidence too: logged looks up the lines a step leaves for converted, emptied or removed data.
 * The last tests cover damaged input, where the folder must stay byte for byte the same, and a
 * load through the game's own save list.
 */
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "app/log.hpp"
#include "app/version.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/title/title_menu.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/migration.hpp"
#include "saves/migration_steps.hpp"
#include "saves/save_game.hpp"
#include "legacy_save_writer.hpp"
#include "save_fixture.hpp"

using namespace quarn;
using quarn::testing::legacy::Bytes;
using quarn::testing::legacy::Chara;
using LItem = quarn::testing::legacy::Item;
using quarn::testing::legacy::Save;

namespace
{

using Folder = std::map<std::string, Bytes>;

// Builds an item with a fresh object id. The first field is the stack size, and 0 there makes the
// slot count as empty; the second is the value the game reads back as `value`.
LItem item_of(int number, int value = 0)
{
    LItem item;
    item.fields[0] = number;
    item.fields[1] = value;
    item.fields[3] = 54;
    return item;
}

// A save with global and map characters, items, a shop sharing its map's
// key, two maps, skills and per-mod files.
Save sample_save()
{
    Save s;
    s.add_charas("cdata.s1");
    s.add_charas("cdata_12.s2");
    s.add_charas("cdata_3.s2");
    auto& player = s.charas["cdata.s1"][0].alive();
    player.portrait = "hero";
    player.god = "core.sea";
    player.body[15] = 77;
    player.status[30] = 3;
    // Links are flat item indexes here, and the writer turns them into each format's own form.
    // Index 3 is written as 3 in format 15, as 4 in formats 16 to 18, and as the item's object id
    // from 19 on.
    player.activity_item = 3;
    player.ai_item = 5;
    // One filled and one empty slot. Format 15 packs them as 2 * 10000 + 0 + 1 = 20001 and 5 *
    // 10000 - 1 + 1 = 50000.
    player.equipment = {{2, 0}, {5, -1}};
    player.growth_buffs = {1, 2};
    player.normal_actions = {-1, 3};
    player.buffs = {{1, 2, 3}};
    player.attribute_adjustments = {4};
    player.flags[7] = '1';
    player.target = {1, 2, 3, 4};
    player.skills[10] = {5, 6, 7, 8};
    s.charas["cdata.s1"][1].equipment = {{3, -1}}; // an empty slot
    auto& wanderer = s.charas["cdata.s1"][2].alive();
    wanderer.ai_item = 1400; // a map item, out of a global character's reach

    auto& local = s.charas["cdata_12.s2"][0].alive();
    local.status[30] = 3;
    // Index 1320 is the first slot of a map's item file, while the AI item 4 below lies in inv.s1.
    // A map character therefore needs both files for its references.
    local.activity_item = 1320;
    local.ai_item = 4;
    local.equipment = {{1, 1321}};
    local.skills[0] = {1, 1, 1, 1};
    // The last skill of the last slot, so a loop that ends one record early shows up in the
    // comparison.
    s.charas["cdata_12.s2"][187].alive().skills[599] = {9, 9, 9, 9};
    // Index 5080 exists both in inv_3.s2 and in shop3.s2, with different ids. The reference has to
    // resolve to the item of inv_3.s2.
    s.charas["cdata_3.s2"][0].alive().equipment = {{1, 5080}};

    s.items["inv.s1"] = {{0, item_of(1, 10)}, {3, item_of(2)}, {4, item_of(1)}, {5, item_of(3)}};
    s.items["inv.s1"][0].enchantments = {{1, 2}};
    s.items["inv_12.s2"] = {{1320, item_of(1)}, {1321, item_of(4)}};
    s.items["inv_3.s2"] = {{5080, item_of(1)}};
    // Slots on both sides of the cut made at format 20: 5079 is dropped, while 5080 and 5479 are
    // the first and last of the 400 that stay.
    s.items["shop3.s2"] = {{5079, item_of(1)}, {5080, item_of(2)}, {5479, item_of(6)}};

    s.maps["map_12.s2"] = {2, 1, {}};
    for (int p = 0; p < 10; ++p)
    {
        // Plane p holds 2p + 1 and 2p + 2 for the two cells, so no value occurs twice and a
        // swapped plane or cell changes the result.
        s.maps["map_12.s2"].planes.push_back(2 * p + 1);
        s.maps["map_12.s2"].planes.push_back(2 * p + 2);
    }
    s.maps["map_.s2"] = {1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    Bytes header;
    // The header begins with width and height. The planes of format 16 carry no size of their own,
    // so the map step depends on this file.
    header.ints(std::array<int, 4>{2, 1, 0, 6});
    s.files["mdata_12.s2"] = header.data;
    Bytes small;
    small.ints(std::array<int, 2>{1, 1});
    s.files["mdata_.s2"] = small.data;
    // These files belong to every format. Their names resemble those of files that steps convert
    // or remove, yet their bytes must come through unchanged.
    s.files["mod_map_12.s2"] = "lua store";
    s.files["cdatan.s1"] = "names\n";
    s.files["g_cdata.s1"] = "gene copy";
    s.mod_files["mod_inv_12.s2"] = "mod items";
    s.mod_files["mod_cdata.s1"] = "mod charas";
    return s;
}

// Tests the form of the 16-byte id starting at `at`: the high half of byte 6 is 4 and the top two
// bits of byte 8 are 10. Bytes 0x4A and 0xB3 pass, since 0x4A >> 4 is 4 and 0xB3 & 0xC0 is 0x80.
bool is_version_4(const std::string& bytes, std::size_t at)
{
    return (static_cast<unsigned char>(bytes[at + 6]) >> 4) == 4 &&
        (static_cast<unsigned char>(bytes[at + 8]) & 0xC0) == 0x80;
}

bool is_nil(const std::string& bytes, std::size_t at)
{
    return bytes.substr(at, 16) == std::string(16, '\0');
}

// Gives each test a log folder of its own inside the scratch folder, which lets the log checks
// read 0.log without lines from another test.
class Migration : public quarn::testing::SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        log::Logger::instance().init(folder.path() / "log");
    }

    void TearDown() override
    {
        log::Logger::instance().init(folder.path() / "log_after");
        SaveTest::TearDown();
    }

    // Adds to the save folder and does not clear it, so a test that writes several saves in a row
    // has to remove the folder first.
    void write_folder(const Folder& files, int serial)
    {
        boost::filesystem::create_directories(save_dir());
        for (const auto& [name, bytes] : files)
            spit(save_dir() / name, bytes.data);
        // Only the serial number differs from the current version; it is what names the save
        // format.
        Version v = latest_version;
        v.serial_id = serial;
        std::ostringstream out;
        v.write_to(out);
        spit(save_dir() / "version.s0", out.str());
    }

    // Leaves out version.s0 by default, because Save::write does not produce that file and a
    // comparison with its result would fail on it. Checks for an untouched folder ask for it.
    std::map<std::string, std::string> read_folder(bool with_version = false) const
    {
        std::map<std::string, std::string> files;
        for (const auto& name : names_in(save_dir()))
        {
            if (with_version || name != "version.s0")
                files[name] = slurp(save_dir() / name);
        }
        return files;
    }

    std::string log_text() const
    {
        return slurp(folder.path() / "log" / "0.log");
    }

    // Matches a whole line: the tag fixes its start and the newline its end, so "12 -> 1" is not
    // found in "12 -> 13".
    bool logged(const std::string& line) const
    {
        return log_text().find("[save.update] " + line + "\n") != std::string::npos;
    }

    // The folder holds exactly the expected files. With `random_ids` the
    // object ids written in the expected files are taken from the folder
    // after checking their form: nil where nil is expected, else version 4.
    void expect_folder(Folder expected, bool random_ids = false)
    {
        const auto actual = read_folder();
        std::set<std::string> names;
        for (const auto& [name, bytes] : expected)
            names.insert(name);
        std::set<std::string> actual_names;
        for (const auto& [name, bytes] : actual)
            actual_names.insert(name);
        // Comparing the names first reports missing and surplus files alike; the loop below can
        // then skip a missing one.
        EXPECT_EQ(actual_names, names);
        for (auto& [name, bytes] : expected)
        {
            SCOPED_TRACE(name);
            const auto found = actual.find(name);
            if (found == actual.end())
                continue;
            const auto& got = found->second;
            // The ids are read at offsets taken from the expected file, so a file of another
            // length ends the comparison here, before those offsets are used.
            ASSERT_EQ(got.size(), bytes.data.size());
            if (random_ids)
            {
                for (const auto at : bytes.id_offsets)
                {
                    if (is_nil(bytes.data, at))
                        EXPECT_TRUE(is_nil(got, at)) << "at " << at;
                    else
                        EXPECT_TRUE(is_version_4(got, at)) << "at " << at;
                    // Once its form is checked, the random id is copied into the expected bytes,
                    // so the comparison below still covers the rest of the file exactly.
                    bytes.data.replace(at, 16, got.substr(at, 16));
                }
            }
            // Compared as a plain condition, so that a failure does not print two large binary
            // strings.
            EXPECT_TRUE(got == bytes.data);
        }
    }
};

} // namespace



TEST_F(Migration, EachStepWritesTheNextFormat)
{
    const auto save = sample_save();
    for (int serial = 15; serial <= 20; ++serial)
    {
        SCOPED_TRACE(serial);
        // Each round starts from an empty folder, so a step is judged on freshly written input and
        // not on the output of the step before it.
        boost::filesystem::remove_all(save_dir());
        write_folder(save.write(serial), serial);
        _update_save_data(save_dir(), serial);
        auto expected = save.write(serial + 1);
        if (serial == 20)
        {
            EXPECT_FALSE(boost::filesystem::exists(save_dir() / "sdata.s1"));
        }
        // Step 17 is the one that creates object ids. In the other steps ids already in the files
        // must be carried over unchanged, so there the bytes are compared as they are.
        expect_folder(expected, serial == 17);
    }
    // The two removals come from different steps and are logged differently: step 17 gives the
    // whole path, step 20 just the file name.
    EXPECT_TRUE(logged("Remove " + lib::filesystem::to_u8string(save_dir() / "mod_inv_12.s2")));
    EXPECT_TRUE(logged("Remove sdata_12.s2"));
}

TEST_F(Migration, StepFifteenConvertsEachReferenceByItsOwnRule)
{
    Save s;
    s.add_charas("cdata.s1");
    auto& c = s.charas["cdata.s1"];
    struct Case
    {
        // `kind` goes into status[30], `old_activity` is the raw format-15 number, and `activity`
        // is the item link expected after the step, -1 for none.
        int slot, kind, old_activity, activity, logged_as;
    };
    // logged_as: the new value in the log line, -2 for no line.
    const Case cases[] = {
        {0, 3, 0, 0, 1},  // the player's first item
        {1, 3, 0, -1, -2}, // nobody else's
        {2, 3, 12, 12, 13},
        {3, 0, 7, -1, 0},
        {4, 11, 7, -1, 0},
        {5, 3, -1, -1, 0},
    };
    for (const auto& k : cases)
    {
        // An index survives with kind 3 and is dropped with kinds 0 and 11: 12 becomes the
        // reference 13, but 7 becomes 0. Index 0 is ambiguous in format 15 and is kept for slot 0
        // alone.
        c[k.slot].status[30] = k.kind;
        c[k.slot].activity15 = k.old_activity;
        c[k.slot].activity_item = k.activity;
    }
    c[6].activity15 = 0;
    // For the AI item 0 already means none, so 5 becomes 6, -1 becomes 0, and the 0 of slot 8
    // stays 0 without a log line.
    c[6].ai15 = 5;
    c[6].ai_item = 5;
    c[7].activity15 = 0;
    c[7].ai15 = -1;
    c[8].activity15 = 0;
    // The packed number splits into type and index plus one: 20012 gives type 2 and reference 12,
    // which is link 11. The entry 12 gives type 0 with the same reference, and 0 gives an empty
    // slot.
    c[8].equipment15 = std::vector<int>{20012, 12, 0};
    c[8].equipment = {{2, 11}, {0, 11}, {0, -1}};

    write_folder(s.write(15), 15);
    _update_save_data(save_dir(), 15);
    expect_folder(s.write(16));

    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.slot);
        const auto line = "cdata[" + std::to_string(k.slot) + "].activity.item: ";
        if (k.logged_as == -2)
            EXPECT_EQ(log_text().find(line), std::string::npos);
        else
            EXPECT_TRUE(logged(line + std::to_string(k.old_activity) + " -> " + std::to_string(k.logged_as)));
    }
    EXPECT_TRUE(logged("cdata[6].ai_item: 5 -> 6"));
    EXPECT_TRUE(logged("cdata[7].ai_item: -1 -> 0"));
    EXPECT_EQ(log_text().find("cdata[8].ai_item"), std::string::npos);
    EXPECT_TRUE(logged("cdata[8].equipment_slots[0]: 20012 -> (2, 12)"));
    EXPECT_EQ(log_text().find("cdata[8].equipment_slots[1]"), std::string::npos);
}

TEST_F(Migration, StepSixteenRegroupsThePlanesAndKeepsTheHeader)
{
    const auto save = sample_save();
    write_folder(save.write(16), 16);
    _update_save_data(save_dir(), 16);
    constexpr auto heaped = 0xF000000000000000ULL;
    // Spelled out by hand instead of with Save::map_file, so the cell layout is checked
    // independently of the writer.
    Bytes cells;
    cells.i32(2);
    cells.i32(1);
    cells.u64(2);
    // Each cell gathers planes 0, 2, 1 and 6 to 9, while planes 3 to 5 are not carried over. The
    // first cell holds 2p + 1 for each of these, so plane 2 gives 5 and plane 6 gives 13.
    for (const auto& cell : {std::array<int, 7>{1, 5, 3, 13, 15, 17, 19}, std::array<int, 7>{2, 6, 4, 14, 16, 18, 20}})
    {
        cells.ints(std::array<int, 3>{cell[0], cell[1], cell[2]});
        cells.u64(heaped);
        cells.u64(heaped);
        cells.ints(std::array<int, 4>{cell[3], cell[4], cell[5], cell[6]});
    }
    EXPECT_TRUE(slurp(save_dir() / "map_12.s2") == cells.data);
    EXPECT_EQ(slurp(save_dir() / "mdata_12.s2"), save.files.at("mdata_12.s2"));
    EXPECT_EQ(slurp(save_dir() / "mod_map_12.s2"), "lua store");
    // The 1 by 1 map: 16 bytes for width, height and cell count, then one cell of 12 + 16 + 16 =
    // 44 bytes.
    EXPECT_EQ(slurp(save_dir() / "map_.s2").size(), 16u + 44u);
}

TEST_F(Migration, StepSeventeenGivesFreshIdsToLiveRecordsOnly)
{
    const auto save = sample_save();
    auto old = save.write(17);
    std::string first_id;
    // The same input is converted twice, because a single run could not tell random ids from ids
    // derived from the data.
    for (int run = 0; run < 2; ++run)
    {
        boost::filesystem::remove_all(save_dir());
        write_folder(old, 17);
        _update_save_data(save_dir(), 17);
        struct Growth
        {
            const char* file;
            std::size_t bytes;
        };
        // Every slot grows by the 16 bytes of an id, empty ones included: 57 characters give 912,
        // 188 give 3008, 1320 items give 21120 and 4160 items give 66560.
        for (const auto& g : {Growth{"cdata.s1", 912}, Growth{"cdata_12.s2", 3008}, Growth{"inv.s1", 21120}, Growth{"inv_12.s2", 66560}, Growth{"shop3.s2", 66560}})
        {
            SCOPED_TRACE(g.file);
            EXPECT_EQ(slurp(save_dir() / g.file).size(), old.at(g.file).data.size() + g.bytes);
        }
        const auto cdata = slurp(save_dir() / "cdata.s1");
        // The id leads the record, so offset 0 is the player's.
        EXPECT_TRUE(is_version_4(cdata, 0));
        if (run == 0)
            first_id = cdata.substr(0, 16);
        else
            EXPECT_NE(cdata.substr(0, 16), first_id);
    }
    EXPECT_TRUE(logged("cdata[1].obj_id: <nil>"));
    EXPECT_TRUE(logged("g_inv[1].obj_id: <nil>"));
    EXPECT_FALSE(boost::filesystem::exists(save_dir() / "mod_cdata.s1"));
}

TEST_F(Migration, StepEighteenLooksReferencesUpInTheItemFilesOfTheirMap)
{
    auto save = sample_save();
    const LItem item = save.items["inv_12.s2"][1320];
    // The outer key is the part of the file name that a map's files share, empty for the global
    // ones; the inner key is the flat item index.
    const MigrationItemIdTable table{
        {"", {{4, save.items["inv.s1"][4].id}}},
        {"12.s2", {{1320, item.id}}},
    };
    struct Case
    {
        const char* key;
        std::int64_t ref;
        eobject::Id id;
    };
    // References are index plus one, so 1321 looks up 1320. Reference 5 is index 4, a global item
    // that a map character may hold. The others give nil: a map item asked for by a global
    // character, no reference at all, an index with no entry, and a map with no items.
    for (const auto& k : {Case{"12.s2", 1321, item.id}, Case{"12.s2", 5, table.at("").at(4)},
                          Case{"", 1321, {}}, Case{"12.s2", 0, {}}, Case{"12.s2", 1331, {}},
                          Case{"9.s2", 1321, {}}, Case{"12.s2", 6, {}}})
    {
        SCOPED_TRACE(std::to_string(k.ref) + " in " + k.key);
        EXPECT_EQ(_update_save_data_18_convert_item_index_to_object_id(table, k.key, k.ref), k.id);
    }

    // An empty slot shrinks to one byte even when the rest is not zero;
    // the shop's item at 5080 does not replace the one of inv_3.s2.
    LItem stale = item_of(0, 99);
    // The stack size 0 alone makes this slot empty, although it has a value of 99 and an id. It is
    // erased before the expected files are written, since format 19 should keep nothing of it.
    save.items["inv.s1"][1] = stale;
    auto old = save.write(18);
    save.items["inv.s1"].erase(1);
    write_folder(old, 18);
    _update_save_data(save_dir(), 18);
    expect_folder(save.write(19));
    EXPECT_TRUE(logged("item(1): nil"));
    EXPECT_TRUE(logged("chara(1): nil"));
    // 5081 is index 5080 plus one, and the id in the line tells which of the two items at that
    // index was chosen.
    EXPECT_TRUE(logged("  equipment_slots[0].equipment: 5081 -> " + save.items["inv_3.s2"][5080].id.to_string()));
}

TEST_F(Migration, StepNineteenKeepsTheShopsLastFourHundredSlots)
{
    Save save;
    save.items["shop.s2"] = {{5080, item_of(2)}};
    write_folder(save.write(19), 19);
    // Neither file holds item records. They show that a name which merely starts with "shop" is
    // not converted.
    spit(save_dir() / "shoptmp.s2", "tmp");
    spit(save_dir() / "shop_3.s2", "other");
    _update_save_data(save_dir(), 19);

    Bytes record;
    Save::item_record(record, save.items["shop.s2"][5080], true);
    const auto shop = slurp(save_dir() / "shop.s2");
    // The kept range starts at 5080, so the item comes first: presence byte 1, its record, then
    // one zero byte for each of the other 399 slots.
    EXPECT_TRUE(shop == "\x01" + record.data + std::string(399, '\0'));
    EXPECT_EQ(slurp(save_dir() / "shoptmp.s2"), "tmp");
    EXPECT_EQ(slurp(save_dir() / "shop_3.s2"), "other");
    EXPECT_TRUE(logged("inv[5079]: nil"));
    EXPECT_TRUE(logged("  skipping"));
}

TEST_F(Migration, StepTwentyGivesCharactersWithoutASkillFileNoSkills)
{
    auto save = sample_save();
    auto old = save.write(20);
    old.erase("sdata_12.s2");
    // Added to the old folder only, so the comparison below also proves that the step deletes it.
    old["g_sdata.s1"].data = "gene skills";
    write_folder(old, 20);
    _update_save_data(save_dir(), 20);

    // No skills means 600 zeroed records and not an empty list, so the character records keep
    // their usual length.
    for (auto& c : save.charas["cdata_12.s2"])
        c.skills.assign(600, {});
    auto expected = save.write(21);
    expect_folder(expected);
    EXPECT_TRUE(logged("No skill file for " + lib::filesystem::to_u8string(save_dir() / "cdata_12.s2") + "; its characters get no skills."));
    EXPECT_TRUE(logged("skill data[10]: l=5 b=6 e=7 p=8"));
    EXPECT_TRUE(logged("Remove g_sdata.s1"));
}

TEST_F(Migration, ADamagedFileStopsTheMigrationAndLeavesTheSaveAsItWas)
{
    const auto save = sample_save();
    const auto ints = [](std::initializer_list<int> v) {
        Bytes b;
        for (int x : v)
            b.i32(x);
        return b.data;
    };
    struct Case
    {
        int serial;
        const char* file;
        std::optional<std::string> bytes; // nullopt: the file is missing
        const char* named;
    };
    // Drops the last n bytes of a file as the given format writes it, which keeps its beginning
    // readable.
    const auto cut = [&](int serial, const char* file, std::size_t n) {
        const auto bytes = save.write(serial).at(file).data;
        return bytes.substr(0, bytes.size() - n);
    };
    // Besides truncated files, the map header is missing, too short to hold a height, or negative
    // in width. Each row names the file the error has to mention, which for the cut map is the map
    // itself and not its header.
    const Case cases[] = {
        {15, "cdata_12.s2", cut(15, "cdata_12.s2", 10), "cdata_12.s2"},
        {16, "mdata_12.s2", std::nullopt, "mdata_12.s2"},
        {16, "mdata_12.s2", ints({2}), "mdata_12.s2"},
        {16, "mdata_12.s2", ints({-1, 1}), "mdata_12.s2"},
        {16, "map_12.s2", cut(16, "map_12.s2", 4), "map_12.s2"},
        {17, "inv.s1", cut(17, "inv.s1", 1), "inv.s1"},
        {18, "inv_12.s2", cut(18, "inv_12.s2", 1), "inv_12.s2"},
        {19, "shop3.s2", cut(19, "shop3.s2", 1), "shop3.s2"},
        {20, "sdata_12.s2", cut(20, "sdata_12.s2", 16), "sdata_12.s2"},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(std::string{k.file} + " at " + std::to_string(k.serial));
        boost::filesystem::remove_all(save_dir());
        auto files = save.write(k.serial);
        if (k.bytes)
            files[k.file].data = *k.bytes;
        else
            files.erase(k.file);
        write_folder(files, k.serial);
        // Taken with version.s0, so a failed conversion that had already raised the format number
        // would be noticed.
        const auto before = read_folder(true);
        try
        {
            // Runs the whole chain from the serial in version.s0, unlike the single steps above.
            update_save_data(save_dir());
            ADD_FAILURE() << "converted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string{e.what()}.find(k.named), std::string::npos) << e.what();
        }
        EXPECT_EQ(read_folder(true), before);
        // The save is again alone in its parent folder, so no half-converted copy stays behind
        // next to it.
        EXPECT_EQ(names_in(save_dir().parent_path()), std::set<std::string>{"sav_test"});
    }
}

// Whether a step or the reading after the steps meets the first file that
// does not read, the error is told of the save the player chose, not of
// the copy being converted.
TEST_F(Migration, AnOlderVersionOverCurrentFilesNamesTheSaveAndTheMismatch)
{
    game_data.current_map = 7;
    map_data.width = 3;
    map_data.height = 3;
    cell_data.init(3, 3);
    cdata[0].set_state(Character::State::alive);
    ASSERT_TRUE(save_game(true, true));
    // Both ways into the conversion have to report the same error, whether it is called directly
    // or through loading.
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"the migration", [&] { update_save_data(save_dir()); }},
        {"the game's load", [] { load_save_data(); }},
    };
    for (const auto& [road, run] : roads)
    {
        for (const int serial : {15, 16})
        {
            SCOPED_TRACE(std::string{road} + ", format " + std::to_string(serial));
            Version v = latest_version;
            // Only the version file is changed; the other files keep the current format. The
            // rounds can share one folder because each of them has to leave it as it was.
            v.serial_id = serial;
            std::ostringstream out;
            v.write_to(out);
            spit(save_dir() / "version.s0", out.str());
            const auto before = read_folder(true);
            // Stays in place if nothing is thrown, so the checks below then fail with a readable
            // text.
            std::string error = "<converted>";
            try
            {
                run();
            }
            catch (const std::runtime_error& e)
            {
                error = e.what();
            }
            const auto expected = "Damaged save " + lib::filesystem::to_u8string(save_dir()) +
                ": its version.s0 gives the save format #" + std::to_string(serial) + ", but ";
            // Searching backwards from position 0 can match only at the very start, so this tests
            // a prefix.
            EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
            EXPECT_NE(error.find(" does not read as a file of that format ("), std::string::npos) << error;
            EXPECT_EQ(error.find("staging"), std::string::npos) << error;
            EXPECT_EQ(read_folder(true), before);
            EXPECT_EQ(names_in(save_dir().parent_path()), std::set<std::string>{"sav_test"});
        }
    }
}

TEST_F(Migration, AFormatFifteenSaveLoadsFromTheSaveList)
{
    // A real save gives the files that no step changes.
    game_data.current_map = 7;
    map_data.width = 3;
    map_data.height = 3;
    cell_data.init(3, 3);
    ASSERT_TRUE(save_game(true, true));

    Save save;
    save.add_charas("cdata.s1");
    save.add_charas("cdata_7_101.s2");
    auto& player = save.charas["cdata.s1"][0].alive();
    player.portrait = "hero";
    player.body[15] = 77; // gold
    player.status[30] = 3;
    player.activity_item = 3;
    player.ai_item = 5;
    player.equipment = {{2, 0}, {5, -1}};
    // The flags are stored as text with the highest number first: character 1596 of 1600 is flag
    // 3.
    player.flags[1599 - 3] = '1';
    player.skills[10] = {5, 6, 7, 8};
    auto& local = save.charas["cdata_7_101.s2"][0].alive();
    local.equipment = {{1, 1320}};
    local.skills[20] = {3, 3, 0, 100};
    save.items["inv.s1"] = {{0, item_of(1, 10)}, {3, item_of(2)}, {5, item_of(3)}};
    save.items["inv_7_101.s2"] = {{1320, item_of(4)}};
    save.items["shop5.s2"] = {{5100, item_of(5)}};
    auto& m = save.maps["map_7_101.s2"];
    m = {3, 3, std::vector<int>(90)};
    // Plane 0, row 2 of a map 3 cells wide: 2 * 3 + 2 = 8.
    m.planes[8] = 9; // chip of (2, 2)
    save.mod_files["mod_cdata_7_101.s2"] = "old";
    // Overwrites the files of the real save that have the same names and leaves the rest, so old
    // and unchanged files lie side by side.
    for (const auto& [name, bytes] : save.write(15))
        spit(save_dir() / name, bytes.data);
    Version v = latest_version;
    v.serial_id = 15;
    std::ostringstream out;
    v.write_to(out);
    spit(save_dir() / "version.s0", out.str());

    const auto saves = list_saves();
    ASSERT_EQ(saves.size(), 1u);
    // The folder name comes from the list, as when a player picks the save, and load_save_data
    // then works on that folder.
    playerid = saves[0].folder;
    load_save_data();
    for (int s = 15; s <= 20; ++s)
        EXPECT_TRUE(logged("Update save data from #" + std::to_string(s) + " to #" + std::to_string(s + 1) + "."));

    auto& pc = cdata[0];
    EXPECT_EQ(pc.portrait, "hero");
    EXPECT_EQ(pc.gold, 77);
    EXPECT_TRUE(pc.flags[3]);
    ASSERT_EQ(pc.equipment_slots.size(), 2u);
    EXPECT_EQ(pc.equipment_slots[0].type, 2);
    ASSERT_TRUE(pc.equipment_slots[0].equipment);
    // The value 10 marks item 0 of inv.s1. The link went from 20001 to reference 1, then to an
    // object id, and is now a pointer.
    EXPECT_EQ(pc.equipment_slots[0].equipment->value, 10);
    EXPECT_FALSE(pc.equipment_slots[1].equipment);
    ASSERT_TRUE(pc.activity.item);
    EXPECT_EQ(pc.activity.item->number, 2);
    ASSERT_TRUE(pc.ai_item);
    EXPECT_EQ(pc.ai_item->number, 3);
    EXPECT_EQ(pc.skills.records()[10].level, 5);
    EXPECT_EQ(pc.skills.records()[10].potential, 8);
    EXPECT_FALSE(boost::filesystem::exists(save_dir() / "sdata.s1"));
    EXPECT_FALSE(boost::filesystem::exists(save_dir() / "mod_cdata_7_101.s2"));
    // 400 presence bytes and one record: 32 fields of 4 bytes, a 16-byte id and the 8-byte count
    // of its enchantments, 552 in all.
    EXPECT_EQ(slurp(save_dir() / "shop5.s2").size(), 400u + LItem{}.fields.size() * 4 + 16 + 8);

    ctrl_file(FileOperation::map_read);
    ctrl_file(FileOperation2::map_items_read, "inv_7_101.s2");
    EXPECT_EQ(cell_data.at(2, 2).chip, 9);
    // Global characters take slots 0 to 56, so the first record of the map's character file lands
    // in slot 57. Its equipment link 1320 is the first item of inv_7_101.s2.
    ASSERT_TRUE(cdata[57].equipment_slots.size() == 1u && cdata[57].equipment_slots[0].equipment);
    EXPECT_EQ(cdata[57].equipment_slots[0].equipment->number, 4);
    EXPECT_EQ(cdata[57].skills.records()[20].potential, 100);
}
