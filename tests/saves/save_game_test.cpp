#include <climits>
#include <cstring>
#include <map>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/wizard.hpp"
#include "support/default_options.hpp"
#include "app/version.hpp"
#include "config/config.hpp"
#include "game/state/game_data.hpp"
#include "game/state/vantor_data.hpp"
#include "game/item/item_verbs.hpp"
#include "game/map/area_data.hpp"
#include "game/quest/quest.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/seams.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_env.hpp"
#include "lua_env/mod_store_record.hpp"
#include "saves/archive.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/migration.hpp"
#include "saves/save_files.hpp"
#include "saves/save_game.hpp"
#include "support/printed_messages.hpp"
#include "ui/english_core_mod.hpp"
#include "text/message.hpp"
#include "text/message_log.hpp"
#include "game/title/title_menu.hpp"
#include "save_fixture.hpp"

using namespace quarn;

namespace
{

class SaveGame : public quarn::testing::SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // The save's messages go to the real message window and its log,
        // in the program's font; a load draws the party's sprites into the
        // window's buffers.
        boost::filesystem::create_symlink(
            lib::filesystem::get_executable_path()->parent_path() / "font", folder.path() / "font");
        quarn_test::prepare_message_window();
        message_log.clear();
        game_data.current_map = 7;
        map_data.width = 3;
        map_data.height = 3;
        cell_data.init(3, 3);
    }

    void TearDown() override
    {
        serialization::binary::file_step_hook() = nullptr;
        quarn_test::forget_message_window();
        SaveTest::TearDown();
    }

    static void write_version(const lib::filesystem::path& dir, int serial)
    {
        Version v = latest_version;
        v.serial_id = serial;
        std::ostringstream out;
        v.write_to(out);
        spit(dir / "version.s0", out.str());
    }

    static std::string load_error()
    {
        try
        {
            load_save_data();
        }
        catch (const std::runtime_error& e)
        {
            return e.what();
        }
        return "loaded";
    }

    /// Every file of the save folder with its bytes, and the folders
    /// beside it.
    std::map<std::string, std::string> snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : boost::filesystem::directory_iterator{save_dir()})
            files[e.path().filename().string()] = slurp(e.path());
        for (const auto& name : names_in(save_dir().parent_path()))
            files["../" + name] = "";
        return files;
    }

    /// Replaces the int32 at `word` of a save file.
    void poke(const std::string& file, std::size_t word, std::int32_t value) const
    {
        auto bytes = slurp(save_dir() / file);
        ASSERT_LE((word + 1) * 4, bytes.size()) << file;
        std::memcpy(bytes.data() + word * 4, &value, 4);
        spit(save_dir() / file, bytes);
    }

    /// The colour of every text the message log holds, one entry a
    /// message (the chunks of one message share their colour).
    static std::vector<snail::Color> printed_colors()
    {
        std::vector<snail::Color> colors;
        for (std::size_t i = 0; i < message_log.size(); ++i)
        {
            for (const auto& span : message_log.line(i).spans)
            {
                if (span.text.find_first_not_of(' ') == std::string::npos)
                    continue;
                if (colors.empty() || !(colors.back() == span.color))
                    colors.push_back(span.color);
            }
        }
        return colors;
    }
};

} // namespace

TEST_F(SaveGame, SaveThenLoadRestoresTheGame)
{
    cdata[0].gold = 1234;
    spell(5) = 3;
    cell_data.at(2, 2).chip = 9;
    auto gem = put(g_inv.pc(), 54, 2);
    cdata[0].equipment_slots[1] = {3, gem};
    ASSERT_TRUE(save_game(false, true));
    // "core.ui.save" in orange, and nothing else.
    EXPECT_EQ(printed_colors(), std::vector<snail::Color>{text_color(ColorIndex::orange)});
    EXPECT_TRUE(boost::filesystem::exists(save_dir() / "header.json"));
    EXPECT_TRUE(boost::filesystem::exists(save_dir() / "map_7_101.s2"));
    EXPECT_EQ(names_in(save_dir().parent_path()), std::set<std::string>{"sav_test"});

    cdata[0].gold = 1;
    spell(5) = 0;
    g_inv.pc().clear();
    load_save_data();
    EXPECT_EQ(cdata[0].gold, 1234);
    EXPECT_EQ(spell(5), 3);
    ASSERT_TRUE(cdata[0].equipment_slots[1].equipment);
    EXPECT_EQ(cdata[0].equipment_slots[1].equipment->number, 2);
    // The map comes back through the working folder on entry.
    ctrl_file(FileOperation::map_read);
    EXPECT_EQ(cell_data.at(2, 2).chip, 9);
}

TEST_F(SaveGame, ALitTorchStaysLitOverSaveAndLoad)
{
    auto torch = put(g_inv.pc(), 54, 1);
    run_use_function(torch, 13);
    ASSERT_TRUE(player_torch_lit());
    ASSERT_TRUE(save_game(false, true));
    run_use_function(torch, 13);
    ASSERT_FALSE(player_torch_lit());
    load_save_data();
    EXPECT_TRUE(player_torch_lit());
}

TEST_F(SaveGame, TheUserMapRefusesToBeSaved)
{
    // The refusal updates the screen.
    const quarn::testing::DefaultOptions options;
    quarn::testing::prepare_screen_update();
    game_data.current_map = 35;
    EXPECT_FALSE(save_game(false, false));
    // The refusal in red, nothing else.
    EXPECT_EQ(printed_colors(), std::vector<snail::Color>{text_color(ColorIndex::red)});
    EXPECT_FALSE(boost::filesystem::exists(save_dir()));

    // Autosave requests in map 40 or in wizard mode are dropped, not
    // postponed.
    g_config.autosave = true;
    save_set_autosave();
    game_data.current_map = 40;
    save_autosave_if_needed();
    EXPECT_FALSE(save_autosave_requested());
    debug_enable_wizard();
    game_data.current_map = 7;
    save_set_autosave();
    save_autosave_if_needed();
    debug_disable_wizard();
    save_autosave_if_needed();
    EXPECT_FALSE(boost::filesystem::exists(save_dir()));
    save_set_autosave();
    save_autosave_if_needed();
    EXPECT_TRUE(boost::filesystem::exists(save_dir()));
    g_config.autosave = false;
}

TEST_F(SaveGame, OldAndNewerSavesAreRefused)
{
    const auto ints = [](std::initializer_list<std::int32_t> v) {
        return std::string(reinterpret_cast<const char*>(v.begin()), v.size() * 4);
    };
    EXPECT_NE(load_error().find("No save folder"), std::string::npos);
    boost::filesystem::create_directories(save_dir());
    EXPECT_EQ(load_error(), "Please update your save in v0.2.7 first.");
    spit(save_dir() / "vantor_data.s1", ints({0, 2, 6}));
    EXPECT_EQ(load_error(), "Please update your save in v0.2.7 first.");

    spit(save_dir() / "vantor_data.s1", ints({0, 2, 7}));
    EXPECT_EQ(load_error(), "Too old save! Please update the save in v0.5.0 first.");
    // The version record 0.2.8 went into the copy that was to be migrated;
    // the refused save is left as it was.
    EXPECT_FALSE(boost::filesystem::exists(save_dir() / "version.s0"));
    EXPECT_EQ(names_in(save_dir().parent_path()), std::set<std::string>{"sav_test"});

    write_version(save_dir(), 22);
    EXPECT_EQ(load_error(), "Incompatible save data!");
}

TEST_F(SaveGame, AFailedLoadLeavesTheGameAsItWas)
{
    cdata[0].gold = 10;
    ASSERT_TRUE(save_game(true, true));
    const auto inv = slurp(save_dir() / "inv.s1");
    spit(save_dir() / "inv.s1", inv.substr(0, inv.size() - 3));
    cdata[0].gold = 99;
    spell(1) = 4;
    EXPECT_THROW(load_save_data(), std::runtime_error);
    EXPECT_EQ(cdata[0].gold, 99);
    EXPECT_EQ(spell(1), 4);
}

// A file refused late in the reading: what the files before it hold
// (arrays, characters, name and text lines) has changed nothing either.
TEST_F(SaveGame, ALoadThatFailsLateGivesBackEveryFileItRead)
{
    cdata[0].gold = 10;
    cdata[0].alias = "the saved";
    spell(1) = 1;
    qname(3) = "saved quest";
    newsbuff(0) = "saved news\n";
    artifactlocation = {"saved artifact"};
    ASSERT_TRUE(save_game(true, true));
    // The events file, read after all of those, is cut short.
    const auto events = slurp(save_dir() / "deferred_events.s1");
    spit(save_dir() / "deferred_events.s1", events.substr(0, 5));
    cdata[0].gold = 99;
    cdata[0].alias = "the running";
    spell(1) = 4;
    qname(3) = "running quest";
    newsbuff(0) = "running news\n";
    artifactlocation = {"running artifact", "\xEF\xBB\xBFsecond"};
    const auto error = load_error();
    EXPECT_NE(error.find("deferred_events.s1"), std::string::npos) << error;
    EXPECT_EQ(cdata[0].gold, 99);
    EXPECT_EQ(cdata[0].alias, "the running");
    EXPECT_EQ(spell(1), 4);
    EXPECT_EQ(qname(3), "running quest");
    EXPECT_EQ(newsbuff(0), "running news\n");
    EXPECT_EQ(artifactlocation, (std::vector<std::string>{"running artifact", "\xEF\xBB\xBFsecond"}));
}

// Each global file damaged in turn, each way its reader refuses: the load
// fails naming the file, and every global file the running game would write
// (but the headers, and the play time, which each file operation brings up
// to date) is as it was.
TEST_F(SaveGame, ADamagedGlobalFileChangesNothingOfTheRunningGame)
{
    // A Lua environment, so that the mods' stores are read too.
    const quarn::testing::DefaultOptions options;
    game_data.game_state_96 = 1220; // the recipes' file is read
    cdata[0].gold = 10;
    ASSERT_TRUE(save_game(true, true));

    // The running game differs from the save in every file.
    game_data.play_turns = 321;
    vantor_data.is_autodig_enabled = !vantor_data.is_autodig_enabled;
    cdata[0].gold = 99;
    cdata[0].alias = "the running";
    spell(1) = 4;
    put(g_inv.pc(), 54, 2);
    itemmemory(1, 5) = 1;
    npcmemory(1, 5) = 1;
    area_data[5].quest_town_id = 1;
    spact(2) = 1;
    quest_data[2].client_index = 70;
    mat(3) = 7;
    trait(4) = 1;
    pcc(1, 2) = 3;
    card(0, 3) = 2;
    card(2, 900) = 1;
    recipememory(5) = 1;
    artifactlocation = {"running artifact"};
    newsbuff(0) = "running news\n";
    qname(3) = "running quest";
    event_add(12, 3, 4);

    const auto global_state = [] {
        auto files = SaveFileSet::in_memory(filesystem::dirs::tmp() / "state");
        ctrl_file(FileOperation2::global_write, files);
        std::map<std::string, std::string> state;
        for (const auto* name : current_format_global_files)
            state[name] = files.read(name);
        for (const auto* name : required_global_files)
            state[name] = files.read(name);
        for (const auto* name : {"vantor_data.s1", "card_all.s1", "krecipe.s1"})
            state[name] = files.read(name);
        // Brought up to date by every file operation.
        const std::size_t play_time_word = 805;
        state["gdata.s1"].replace(play_time_word * 4, 4, 4, '\0');
        return state;
    };
    const auto running = global_state();

    enum class Damage
    {
        cut_short,
        bytes_left_over,
        removed
    };
    struct Case
    {
        const char* file;
        Damage damage;
    };
    std::vector<Case> cases;
    for (const auto* name : {"gdata.s1", "vantor_data.s1", "cdata.s1", "spell.s1", "inv.s1", "kitem.s1",
                             "knpc.s1", "adata.s1", "spact.s1", "qdata.s1", "mat.s1", "trait.s1",
                             "pcc.s1", "card.s1", "card_all.s1", "krecipe.s1", "deferred_events.s1"})
    {
        cases.push_back({name, Damage::cut_short});
        cases.push_back({name, Damage::bytes_left_over});
    }
    // The mods' record is read as far as it goes; the name and text lines
    // take whatever the file holds.
    cases.push_back({"mod.s1", Damage::cut_short});
    for (const auto* name : {"gdata.s1", "cdata.s1", "inv.s1", "krecipe.s1"})
        cases.push_back({name, Damage::removed});
    for (const auto* name : current_format_global_files)
        cases.push_back({name, Damage::removed});

    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string{c.file} + " " + std::to_string(static_cast<int>(c.damage)));
        const auto path = save_dir() / c.file;
        const auto good = slurp(path);
        ASSERT_FALSE(good.empty());
        switch (c.damage)
        {
        case Damage::cut_short: spit(path, good.substr(0, good.size() - 1)); break;
        case Damage::bytes_left_over: spit(path, good + std::string(4, '\0')); break;
        case Damage::removed: boost::filesystem::remove(path); break;
        }
        const auto error = load_error();
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        if (c.damage == Damage::removed)
            EXPECT_NE(error.find(std::string{c.file} + " is missing"), std::string::npos) << error;
        EXPECT_TRUE(eobject::internal::_pending_ids<Item>().empty());
        const auto after = global_state();
        for (const auto& [name, bytes] : running)
            EXPECT_TRUE(after.at(name) == bytes) << name << " changed";
        spit(path, good);
    }

    // The save itself loads.
    load_save_data();
    EXPECT_EQ(cdata[0].gold, 10);
    EXPECT_FALSE(event_has_pending_events());
}

TEST_F(SaveGame, KillingASaveAtAnyStepLeavesAPreviousSaveLoadable)
{
    cdata[0].gold = 100;
    ASSERT_TRUE(save_game(true, true));
    cdata[0].gold = 200;
    int steps = 0;
    serialization::binary::file_step_hook() = [&] { ++steps; };
    ASSERT_TRUE(save_game(true, true));
    serialization::binary::file_step_hook() = nullptr;
    ASSERT_GT(steps, 10);

    for (int n = 1; n <= steps; ++n)
    {
        SCOPED_TRACE(n);
        cdata[0].gold = 100;
        ASSERT_TRUE(save_game(true, true));
        cdata[0].gold = 200;
        // The previous save's folder is removed on a thread of its own; a
        // forked copy must not start while it runs (the copy would inherit
        // the locks it holds). Recovery waits for it.
        recover_save_folders();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            int count = 0;
            serialization::binary::file_step_hook() = [&] {
                if (++count == n)
                    ::_exit(0);
            };
            save_game(true, true);
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);

        // The next start: recovery runs as start-up's own stage, before the
        // save list or the default save is looked at; the list then shows
        // the one save, which loads.
        recover_save_folders();
        EXPECT_EQ(names_in(save_dir().parent_path()), std::set<std::string>{"sav_test"});
        const auto listed = list_saves();
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].folder, "sav_test");
        cdata[0].gold = 0;
        save_fs_clear();
        load_save_data();
        EXPECT_TRUE(cdata[0].gold == 100 || cdata[0].gold == 200) << cdata[0].gold;
    }
}

TEST_F(SaveGame, AFileOnceSavedNeverChangesWhateverIsWrittenLater)
{
    // Saving and entering a map share files between folders (hard links)
    // instead of copying them: the save folder with the working copies and
    // with the save it replaces. A witness folder holding a link to every
    // saved file stands for any of them: its files must keep their bytes
    // through everything that follows.
    cell_data.at(2, 2).chip = 9;
    cdata[0].gold = 100;
    ASSERT_TRUE(save_game(true, true));
    const auto witness = save_dir().parent_path().parent_path() / "witness";
    boost::filesystem::create_directories(witness);
    std::map<std::string, std::string> saved;
    for (const auto& e : boost::filesystem::directory_iterator{save_dir()})
    {
        boost::filesystem::create_hard_link(e.path(), witness / e.path().filename());
        saved[e.path().filename().string()] = slurp(e.path());
    }
    ASSERT_TRUE(saved.count("map_7_101.s2"));

    const auto unchanged = [&] {
        for (const auto& [name, bytes] : saved)
            EXPECT_EQ(slurp(witness / name), bytes) << name;
    };
    // The map is entered again (its files come into the working folder),
    // changed and written there: the save keeps the old map.
    load_save_data();
    ctrl_file(FileOperation::map_read);
    EXPECT_EQ(cell_data.at(2, 2).chip, 9);
    cell_data.at(2, 2).chip = 4;
    ctrl_file(FileOperation::map_write);
    EXPECT_EQ(slurp(save_dir() / "map_7_101.s2"), saved.at("map_7_101.s2"));
    unchanged();

    // The next save writes every file anew; the old ones stay as they were.
    cdata[0].gold = 200;
    ASSERT_TRUE(save_game(true, true));
    unchanged();
    EXPECT_NE(slurp(save_dir() / "map_7_101.s2"), saved.at("map_7_101.s2"));
    cell_data.at(2, 2).chip = 0;
    cdata[0].gold = 0;
    load_save_data();
    ctrl_file(FileOperation::map_read);
    EXPECT_EQ(cell_data.at(2, 2).chip, 4);
    EXPECT_EQ(cdata[0].gold, 200);
    unchanged();
    boost::filesystem::remove_all(witness);
}

TEST_F(SaveGame, TheSaveListNeverShowsTheFoldersOfASaveInProgress)
{
    ASSERT_TRUE(save_game(true, true));
    lib::filesystem::copy_recursively(save_dir(), save_dir().parent_path() / "sav_test.~staging");
    lib::filesystem::copy_recursively(save_dir(), save_dir().parent_path() / "sav_test.~backup");
    const auto listed = list_saves();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].folder, "sav_test");
}

TEST_F(SaveGame, ALoadReadsTheSaveWithoutWritingIntoIt)
{
    cdata[0].gold = 5;
    ASSERT_TRUE(save_game(true, true));
    // A record of the running program with other build texts: a load must
    // not rewrite it either.
    Version v = latest_version;
    v.revision = "older build";
    std::ostringstream out;
    v.write_to(out);
    spit(save_dir() / "version.s0", out.str());
    const auto before = snapshot();
    cdata[0].gold = 1;
    load_save_data();
    EXPECT_EQ(cdata[0].gold, 5);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SaveGame, AValueOutOfRangeFailsTheLoadNamingFileAndField)
{
    struct Case
    {
        const char* file;
        std::size_t word;
        std::int32_t value;
        const char* field;
    };
    const Case cases[] = {
        {"gdata.s1", 183, 100000, "mount (word 183) is 100000, outside 0 to 244"},
        {"gdata.s1", 183, -5, "mount (word 183) is -5"},
        {"gdata.s1", 20, 100000, "current_map (word 20)"},
        {"gdata.s1", 10, INT_MIN, "date.year (word 10)"},
        {"adata.s1", 3 * 40 + 30, 123456789, "area 3 outer_map"},
        {"adata.s1", 9 * 40 + 10, -1017302992, "area 9 deepest_level"},
        {"qdata.s1", 2 * 20 + 0, 999, "quest 2 client_index"},
        {"adata.s1", 499 * 40 + 2, 1000, "area 499 position.y is 1000"},
        {"qdata.s1", 499 * 20 + 1, 500, "quest 499 client_area is 500"},
    };
    cdata[0].gold = 10;
    ASSERT_TRUE(save_game(true, true));
    const auto good = snapshot();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        poke(c.file, c.word, c.value);
        const auto before = snapshot();
        cdata[0].gold = 99;
        const auto error = load_error();
        EXPECT_NE(error.find("Damaged save file"), std::string::npos) << error;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_EQ(cdata[0].gold, 99);
        EXPECT_EQ(game_data.mount, 0);
        EXPECT_EQ(snapshot(), before);
        spit(save_dir() / c.file, good.at(c.file));
    }

    // A character record whose slot numbers point past the slots.
    cdata[3].set_state(Character::State::alive);
    cdata[3].enemy_id = 777;
    ASSERT_TRUE(save_game(true, true));
    cdata[3].enemy_id = 0;
    const auto error = load_error();
    EXPECT_NE(error.find("cdata.s1"), std::string::npos) << error;
    EXPECT_NE(error.find("character 3 enemy_id is 777"), std::string::npos) << error;
    EXPECT_EQ(cdata[3].enemy_id, 0);
}

TEST_F(SaveGame, AMapOutOfRangeFailsItsReadNamingFileAndField)
{
    ASSERT_TRUE(save_game(true, true));
    load_save_data();
    const auto name = [](const char* prefix) { return std::string{prefix} + mid + ".s2"; };
    // Reading the map back fails with an error naming the file and the value.
    const auto expect_map_read_to_name = [](const std::string& file, const std::string& what) {
        save_fs_clear();
        try
        {
            ctrl_file(FileOperation::map_read);
            ADD_FAILURE() << "read";
        }
        catch (const std::runtime_error& e)
        {
            const std::string text = e.what();
            EXPECT_NE(text.find(file), std::string::npos) << text;
            EXPECT_NE(text.find(what), std::string::npos) << text;
        }
    };
    const auto good_header = slurp(save_dir() / name("mdata_"));
    poke(name("mdata_"), 16, INT_MIN);
    expect_map_read_to_name(name("mdata_"), "next_restock_date (word 16)");
    spit(save_dir() / name("mdata_"), good_header);

    // A chip past the chip table, and a map without its map store file.
    cell_data.at(1, 2).chip = 825;
    ASSERT_TRUE(save_game(true, true));
    cell_data.at(1, 2).chip = 4;
    expect_map_read_to_name(name("map_"), "cell (1, 2) chip is 825, outside 0 to 824");
    EXPECT_EQ(cell_data.at(1, 2).chip, 4);
    ASSERT_TRUE(save_game(true, true));
    boost::filesystem::remove(save_dir() / name("mod_map_"));
    save_fs_clear();
    try
    {
        ctrl_file(FileOperation::map_read);
        ADD_FAILURE() << "read";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string{e.what()}.find(name("mod_map_") + " is missing"), std::string::npos)
            << e.what();
    }
}

// A name file whose first word is 65536 begins with a zero byte: the map's
// name (and a character's or a quest's) would be a text that cannot be
// drawn. Each is refused as a damaged file, and the save stays as it was.
TEST_F(SaveGame, ANameFileWithAControlCharacterIsADamagedFile)
{
    mdatan(0) = "North Tyris";
    cdata[0].set_state(Character::State::alive);
    cdata[0].basename = "Kyra";
    qname(3) = "saved quest";
    ASSERT_TRUE(save_game(true, true));
    const auto map_names = "mdatan_" + mid + ".s2";
    struct Case
    {
        std::string file;
        bool read_by_the_map;
    };
    const Case cases[] = {{map_names, true}, {"cdatan.s1", false}, {"qname.s1", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const auto good = slurp(save_dir() / c.file);
        poke(c.file, 0, 65536);
        const auto before = snapshot();
        std::string error = "read";
        try
        {
            load_save_data();
            if (c.read_by_the_map)
                ctrl_file(FileOperation::map_read);
        }
        catch (const std::runtime_error& e)
        {
            error = e.what();
        }
        EXPECT_NE(error.find("Damaged save file"), std::string::npos) << error;
        EXPECT_NE(error.find(c.file + ": line 1 holds the control character 0x00"), std::string::npos) << error;
        EXPECT_EQ(snapshot(), before);
        spit(save_dir() / c.file, good);
    }
    load_save_data();
    ctrl_file(FileOperation::map_read);
    EXPECT_EQ(mdatan(0), "North Tyris");
}

// A mod's store holds a handle to a character: one whose uuid is no
// object id fails the load naming the file, the store and the mod, and
// loses nothing; one of an object the save does not hold (a character
// gone since) loads, and the next save writes the store as it was.
TEST_F(SaveGame, AModStoreHandleOfNoObjectIsToldOrKept)
{
    const quarn::testing::DefaultOptions options;
    auto& core = quarn_test::add_core_mod();
    cdata[0].set_state(Character::State::alive);
    const auto uuid = cdata[0].obj_id.to_string();
    core.set_store(lua::ModEnv::StoreType::global,
        lua::lua->get_state()
            ->safe_script("return { partner = { __handle = true, __kind = 'LuaCharacter', __uuid = '" + uuid +
                "' }, note = 'kept' }")
            .get<lua::Object>());
    ASSERT_TRUE(save_game(true, true));
    const auto saved = slurp(save_dir() / "mod.s1");
    const auto with_partner = [&](const std::string& partner) {
        std::istringstream in{saved};
        auto entries = lua::read_mod_store_record(in);
        EXPECT_EQ(entries.size(), 1u);
        auto& data = entries.at(0).data;
        const auto at = data.find(uuid);
        EXPECT_NE(at, std::string::npos) << data;
        data.replace(at, uuid.size(), partner);
        std::ostringstream out;
        lua::write_mod_store_record(out, entries);
        return out.str();
    };

    spit(save_dir() / "mod.s1", with_partner("../../../etc/passwd"));
    const auto before = snapshot();
    const auto error = load_error();
    for (const auto* part : {"Damaged save file ", "mod.s1: ", "the global store data of mod 'core' cannot be read",
                             "damaged handle entry"})
        EXPECT_NE(error.find(part), std::string::npos) << error;
    EXPECT_EQ(snapshot(), before);

    const auto gone = with_partner("0123abcd-0000-4000-8000-00000000dead");
    spit(save_dir() / "mod.s1", gone);
    load_save_data();
    ASSERT_TRUE(save_game(true, true));
    EXPECT_TRUE(slurp(save_dir() / "mod.s1") == gone);
}

TEST_F(SaveGame, AFileEverySaveHasIsRequired)
{
    cdata[0].gold = 10;
    game_data.game_state_96 = 1220;
    ASSERT_TRUE(save_game(true, true));
    std::vector<std::string> required{"krecipe.s1"};
    for (const auto* name : current_format_global_files)
        required.emplace_back(name);
    for (const auto& name : required)
    {
        SCOPED_TRACE(name);
        const auto kept = slurp(save_dir() / name);
        boost::filesystem::remove(save_dir() / name);
        const auto before = snapshot();
        cdata[0].gold = 99;
        const auto error = load_error();
        EXPECT_NE(error.find(name + " is missing"), std::string::npos) << error;
        EXPECT_EQ(cdata[0].gold, 99);
        EXPECT_EQ(snapshot(), before);
        spit(save_dir() / name, kept);
    }
    load_save_data();
    EXPECT_EQ(cdata[0].gold, 10);
}

TEST_F(SaveGame, RecoveryRestoresTheBackupOfAnInterruptedSave)
{
    spit(save_dir().parent_path() / "sav_test.~backup" / "gdata.s1", "kept");
    spit(save_dir().parent_path() / "sav_test.~staging" / "gdata.s1", "half");
    spit(save_dir().parent_path() / "other" / "x", "x");
    spit(save_dir().parent_path() / "other.~backup" / "x", "stale");
    recover_save_folders();
    EXPECT_EQ(names_in(save_dir().parent_path()), (std::set<std::string>{"sav_test", "other"}));
    EXPECT_EQ(slurp(save_dir() / "gdata.s1"), "kept");
    EXPECT_EQ(slurp(save_dir().parent_path() / "other" / "x"), "x");
    EXPECT_TRUE(is_save_work_folder("a.~staging"));
    EXPECT_FALSE(is_save_work_folder("sav_a"));
}

TEST_F(SaveGame, InheritanceFollowsThePreviousCharacter)
{
    struct Case
    {
        int attributes;
        int skills;
        int gold;
        int platinum_got;
        int bonus_got;
        int gold_got;
    };
    const Case cases[] = {
        {250, 250, 50000, 5, 5, 1000},
        {600, 600, 20000000, 50, 40, 100000},
        {320, 410, 300000, 10, 20, 3000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        reset_state();
        auto& previous = cdata[56];
        previous.skills[10].base_level = c.attributes;
        previous.skills[100].base_level = c.skills;
        previous.gold = c.gold;
        mat(7) = 10;
        get_inheritance();
        EXPECT_EQ(cdata[0].platinum, c.platinum_got);
        EXPECT_EQ(cdata[0].skill_bonus, c.bonus_got);
        EXPECT_EQ(cdata[0].gold, c.gold_got);
        EXPECT_EQ(mat(7), 3);
    }
}

TEST_F(SaveGame, GeneFilesCarryThePreviousCharacterIntoANewGame)
{
    boost::filesystem::create_directories(save_dir());
    cdata[0].basename = "Mira";
    cdata[0].level = 12;
    cdata[0].gold = 777;
    genetemp(805) = 5000;
    auto kept = put(g_inv.pc(), 54, 4);
    kept->body_part = 105;
    auto precious = put(g_inv.pc(), 54, 1);
    precious->set_flag(ItemFlag::is_precious);
    auto special = put(g_inv.pc(), 55, 1);
    special->quality = Quality::special;
    save_gene();
    EXPECT_EQ(slurp(tmp() / "gene_header.txt"), "Mira(Lv12)の遺伝子");
    ASSERT_TRUE(save_game(true, true)); // commits the gene files
    EXPECT_TRUE(boost::filesystem::exists(save_dir() / "g_cdata.s1"));

    reset_state();
    geneuse = "sav_test";
    load_gene_files();
    EXPECT_EQ(cdata[56].gold, 777);
    EXPECT_EQ(cdata[56].index, 56);
    EXPECT_EQ(cdata[0].gold, 0);
    EXPECT_EQ(game_data.play_time, 5000);
    EXPECT_EQ(inv_count(g_inv.tmp()), 1);
    for (const auto& item : g_inv.tmp())
    {
        EXPECT_EQ(item->number, 4);
        EXPECT_EQ(item->body_part, 0);
    }
    EXPECT_TRUE(eobject::internal::_pending_ids<Item>().empty());
}
