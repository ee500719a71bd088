// keybindings.json: written with the defaults when missing, read without
// merging defaults, malformed or unreadable files left whole.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>

#include "app/json5.hpp"
#include "input/keybind_file.hpp"
#include "app/log.hpp"
#include "input_test_support.hpp"

using namespace quarn;
using snail::Key;

namespace
{

// Starts each test with a filled action table but an empty registry, unlike DefaultBindingsTest. A
// binding found after loading therefore came from the file or from the load itself, not from the
// setup.
class KeybindFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        keybind::actions.clear();
        KeybindManager::instance().clear();
        initialize_keybind_actions(keybind::actions);
    }

    lib::filesystem::path file() const
    {
        return folder.path() / "keybindings.json";
    }

    static KeybindManager& manager()
    {
        return KeybindManager::instance();
    }

    /// True when only the permanent keys are bound, for every action but
    /// those named.
    static void expect_only_permanent_keys_except(const std::set<std::string>& except)
    {
        // An action is registered even when the file does not mention it, so this walks the whole
        // registry and the count below stays at 111 for any file.
        for (const auto& [id, binding] : manager().bindings())
        {
            if (except.count(id))
                continue;
            EXPECT_EQ(binding.primary, Keybind{}) << id;
            EXPECT_EQ(binding.alternate, Keybind{}) << id;
            EXPECT_EQ(binding.joystick, Key::none) << id;
        }
        EXPECT_EQ(manager().binding("escape").permanent, Keybind{Key::escape});
        EXPECT_EQ(manager().binding("east").permanent, Keybind{Key::left});
        EXPECT_EQ(manager().bindings().size(), 111u);
    }

    // GoogleTest builds a new fixture object for each test, so every test gets its own empty
    // folder. As a member it exists before SetUp runs and is removed after the test body ends.
    quarn::testing::ScratchProgramFolder folder;
};

TEST_F(KeybindFileTest, MissingFileIsWrittenWithTheDefaultsInTheFixedLayout)
{
    initialize_keybindings();

    const auto text = quarn::testing::read_file(file());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with this prefix.
    EXPECT_EQ(
        text.rfind("{\n  core: {\n    ammo: {\n      primary: \"A\",\n    },\n    autodig: {\n      ", 0),
        0u) << text;
    EXPECT_NE(text.find("\n    wait: {\n      alternate: \"Keypad 5\",\n      primary: \".\",\n    },\n"), std::string::npos);
    EXPECT_NE(text.find("\n    shortcut_11: {\n      alternate: \"Shift+1\",\n      primary: \"Ctrl+1\",\n    },\n"), std::string::npos);
    // Actions are in text order, not number order: "shortcut_10" comes before "shortcut_2" because
    // '1' sorts before '2'.
    EXPECT_LT(text.find("shortcut_10:"), text.find("shortcut_2:"));
    // escape and cancel have no primary, alternate or joystick key by default, so nothing is
    // written for them. That leaves 109 of the 111 actions in the core object below.
    EXPECT_EQ(text.find("escape"), std::string::npos);
    EXPECT_EQ(text.find("cancel"), std::string::npos);
    // The expected ending is 13 characters long: 7 for the first line with its break, 5 for the
    // second and 1 for the last brace, with no line break after it.
    EXPECT_EQ(text.substr(text.size() - 13), "    },\n  },\n}");

    const auto parsed = json5::parse(text);
    const auto& core = parsed.get<json5::object_type>().at("core").get<json5::object_type>();
    EXPECT_EQ(core.size(), 109u);
    EXPECT_EQ(parsed, json5::parse(KeybindSerializer{manager()}.to_text()));

    // The defaults are in the registry, and reading the file again gives
    // the same bindings.
    EXPECT_EQ(manager().binding("wait").primary, Keybind{Key::period});
    const auto before = KeybindSerializer{manager()}.to_text();
    manager().load();
    EXPECT_EQ(KeybindSerializer{manager()}.to_text(), before);
    EXPECT_EQ(quarn::testing::read_file(file()), text);
}

TEST_F(KeybindFileTest, ExistingFileIsNotMergedWithTheDefaultsNorRewritten)
{
    // "Keypad 5" is wait's default alternate. Giving it as the primary shows that the file alone
    // decides: the default "." is gone and the alternate stays empty.
    const std::string text = "{ core: { wait: { primary: \"Keypad 5\" } } }";
    quarn::testing::write_file(file(), text);
    initialize_keybindings();

    EXPECT_EQ(manager().binding("wait").primary, Keybind{Key::keypad_5});
    EXPECT_EQ(manager().binding("wait").alternate, Keybind{});
    expect_only_permanent_keys_except({"wait"});
    EXPECT_EQ(quarn::testing::read_file(file()), text);
}

TEST_F(KeybindFileTest, UnusableMembersAreSkippedAndNamedInTheLog)
{
    const auto log_dir = folder.path() / "log";
    boost::filesystem::create_directories(log_dir);
    // The logger has to point into the scratch folder before load() runs, or the messages about
    // skipped entries would not be in the 0.log read below.
    log::Logger::instance().init(log_dir);
    // Reads the log again at each call, so the text includes what was written since the last one.
    const auto log_text = [&] { return quarn::testing::read_file(log_dir / "0.log"); };
    quarn::testing::write_file(
        file(),
        R"({
  core: {
    wait: { primary: "Shift+Ctrl+a", alternate: 5 },
    get: { primary: "A", alternate: "Ctrl+Tab", other: "x" },
    no_such: { primary: "a" },
    drop: ".",
    look: { joystick: "a" },
    read: { joystick: "no key" },
  },
  other: 1,
})");
    manager().load();
    // "Shift+Ctrl+a" is refused because modifiers have a fixed order, with Ctrl before Shift, and
    // the number 5 is refused because it is not a text. Both fields stay empty, while the good
    // fields of other actions in the same file still load.
    EXPECT_EQ(manager().binding("wait").primary, Keybind{});
    EXPECT_EQ(manager().binding("wait").alternate, Keybind{});
    // "A" is the shifted name of the a key, so it is read as key_a with modifier 2.
    EXPECT_EQ(manager().binding("get").primary, (Keybind{Key::key_a, 2}));
    EXPECT_EQ(manager().binding("get").alternate, (Keybind{Key::tab, 1}));
    EXPECT_EQ(manager().binding("look").joystick, Key::key_a);
    EXPECT_FALSE(manager().is_registered("no_such"));
    expect_only_permanent_keys_except({"get", "look"});
    for (const char* skipped :
         {"Skipped the entry core.wait.primary: no such key",
          "Skipped the entry core.wait.alternate: not a text",
          "Skipped the entry core.get.other: not a field of a binding",
          "Skipped the entry core.no_such: no such action",
          "Skipped the entry core.drop: not an object",
          "Skipped the entry core.read.joystick: no such key",
          "Skipped the entry other: only core holds bindings"})
    {
        // Each line names the file it came from.
        const auto line = lib::filesystem::to_u8string(file()) + ": " + skipped;
        EXPECT_NE(log_text().find(line), std::string::npos) << line << "\n" << log_text();
    }

    // No key counts as a joystick key, so the next save drops it.
    const auto saved = json5::parse(KeybindSerializer{manager()}.to_text());
    const auto& core = saved.get<json5::object_type>().at("core").get<json5::object_type>();
    // Only get is left to write. wait and read lost their fields on loading, and look held nothing
    // but a joystick key.
    EXPECT_EQ(core.size(), 1u);
    EXPECT_EQ(core.count("get"), 1u);
}

TEST_F(KeybindFileTest, MalformedFileEndsLoadingNamingTheFileAndStaysWhole)
{
    // In turn: text that breaks off, an array at the root, a core that is not an object, no core
    // at all, and an empty file. Only the first and last fail as syntax; the others parse but have
    // the wrong shape.
    const std::vector<std::string> files{
        "{ core: { wait: ",
        "[1, 2]",
        "{ core: \"wait\" }",
        "{ other: {} }",
        "",
    };
    for (const auto& text : files)
    {
        quarn::testing::write_file(file(), text);
        // EXPECT_THROW cannot look at the message, so the exception is caught by hand to check
        // that it names the file.
        try
        {
            initialize_keybindings();
            ADD_FAILURE() << "accepted: " << text;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string{e.what()}.find(lib::filesystem::to_u8string(file())), std::string::npos) << e.what();
        }
        EXPECT_EQ(quarn::testing::read_file(file()), text);
        // The failed load still leaves all actions registered with their permanent keys, so the
        // registry can be queried afterwards.
        expect_only_permanent_keys_except({});
    }
    quarn::testing::write_file(file(), "{ core: { wait: ");
    EXPECT_THROW(manager().load(), json5::syntax_error);
}

// An empty core is a valid file that binds nothing, while a file without core is refused as
// malformed.
TEST_F(KeybindFileTest, EmptyCoreLeavesOnlyPermanentKeys)
{
    quarn::testing::write_file(file(), "{ core: {} }");
    manager().load();
    expect_only_permanent_keys_except({});
    EXPECT_EQ(quarn::testing::read_file(file()), "{ core: {} }");
}

TEST_F(KeybindFileTest, ExistingFileThatCannotBeOpenedIsNeverReplaced)
{
    // A link to nothing: the file exists but cannot be opened.
    boost::filesystem::create_symlink(folder.path() / "elsewhere.json", file());
    // The link counts as an existing file, so the defaults go into the registry but not to disk.
    // Writing them would either replace the link or create its target, and the two checks on the
    // link and on elsewhere.json rule out both.
    manager().load();
    EXPECT_EQ(manager().binding("wait").primary, Keybind{Key::period});
    EXPECT_TRUE(boost::filesystem::is_symlink(file()));
    EXPECT_FALSE(boost::filesystem::exists(folder.path() / "elsewhere.json"));
    // The link must go first: write_file would follow it and create elsewhere.json in place of a
    // plain file.
    boost::filesystem::remove(file());

    // Root may open a file whatever its mode, so taking the permissions away proves nothing when
    // the test runs as root.
    if (::geteuid() != 0)
    {
        quarn::testing::write_file(file(), "{ core: {} }");
        ::chmod(file().c_str(), 0);
        manager().load();
        ::chmod(file().c_str(), S_IRUSR | S_IWUSR);
        // The mode is given back before this point because read_file has to open the file too.
        EXPECT_EQ(manager().binding("wait").primary, Keybind{Key::period});
        EXPECT_EQ(quarn::testing::read_file(file()), "{ core: {} }");
    }
}

TEST_F(KeybindFileTest, FailedSaveThrowsAndLeavesNoPartialFile)
{
    manager().load_default_bindings(keybind::actions);

    // The target is a folder: the rename fails.
    boost::filesystem::create_directory(file());
    EXPECT_THROW(manager().save(), std::runtime_error);
    EXPECT_TRUE(boost::filesystem::is_directory(file()));
    // Removes the folder that blocked the rename, so that anything still counted below would be a
    // temporary file left by the failed save.
    boost::filesystem::remove(file());
    std::size_t entries = 0;
    for (auto it = boost::filesystem::directory_iterator{folder.path()}; it != boost::filesystem::directory_iterator{}; ++it)
        ++entries;
    EXPECT_EQ(entries, 0u);

    // The folder is missing: the temporary file cannot be opened.
    const auto missing = folder.path() / "gone";
    filesystem::testing::override_program_folder(missing);
    try
    {
        manager().save();
        // ADD_FAILURE lets the test carry on, where FAIL would return before the program folder is
        // set back.
        ADD_FAILURE();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string{e.what()}.rfind("Failed to open: ", 0), 0u) << e.what();
    }
    filesystem::testing::override_program_folder(folder.path());
}

TEST_F(KeybindFileTest, QuotesAndBackslashesAreEscapedAndReadBack)
{
    // binding() throws for an action that is not registered, and the registry is empty after
    // SetUp, so the actions are registered first.
    manager().initialize_known_actions(keybind::actions);
    manager().binding("wait").primary = Keybind{Key::backslash};
    manager().binding("wait").alternate = Keybind{Key::quote, 2};
    manager().save();

    const auto text = quarn::testing::read_file(file());
    // In the file itself the alternate reads "\"" and the primary "\\". Without the escapes the
    // quote would end its string early and the backslash would swallow the closing quote.
    EXPECT_NE(text.find("alternate: \"\\\"\",\n      primary: \"\\\\\",\n"), std::string::npos) << text;
    manager().load();
    EXPECT_EQ(manager().binding("wait").primary, Keybind{Key::backslash});
    EXPECT_EQ(manager().binding("wait").alternate, (Keybind{Key::quote, 2}));
}

} // namespace
