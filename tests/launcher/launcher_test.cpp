/*
 * Exercises the launcher's profile menu in process: listing profile folders, moving the cursor,
 * making a profile, starting the game program and drawing the window. The launcher keeps its menu
 * in two globals, `profiles` and `cursor`, which a test sets directly before it calls
 * `handle_event` or `draw`. Keys reach it as made-up SDL events put into the shared `Input`
 * instance, one call of `_update` per frame. The file system side runs in scratch folders, where
 * shell scripts take the game's place and leave a marker file that shows what was started. The
 * drawing test reads the rendered pixels back instead.
 */
#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include <boost/filesystem/operations.hpp>

#include "app/startup_test_support.hpp"
#include "launcher/launcher.hpp"
#include "media/application.hpp"
#include "media/font.hpp"
#include "media/input.hpp"
#include "media/media_support.hpp"
#include "media/renderer.hpp"

namespace fs = boost::filesystem;
namespace launcher = quarn::launcher;
namespace snail = quarn::snail;
using quarn::testing::read_file;
using quarn::testing::ScratchProgramFolder;
using quarn::testing::write_file;

namespace
{

// One frame in which the keys go down, as the event pump would leave it.
void press(std::initializer_list<SDL_Keycode> keys)
{
    auto& input = snail::Input::instance();
    for (const auto key : keys)
        input._handle_event(quarn_test::key_event(key, true));
    // The events have to be in before this call, which turns them into the state of one frame. A
    // further `_update` without new events makes the same keys count as held rather than newly
    // pressed.
    input._update();
}

// Ends a key press in a frame of its own. The `Input` instance is shared by all tests here, so a
// key left down would carry over into the next case.
void release(std::initializer_list<SDL_Keycode> keys)
{
    auto& input = snail::Input::instance();
    for (const auto key : keys)
        input._handle_event(quarn_test::key_event(key, false));
    input._update();
}

// The answer of one frame in which the keys are pressed.
bool frame_with(std::initializer_list<SDL_Keycode> keys)
{
    press(keys);
    const bool keep_running = launcher::handle_event();
    release(keys);
    return keep_running;
}

// A stand-in for the game program: a script that writes its own path and
// its arguments, one a line, into "<its path>.started".
void write_fake_game(const lib::filesystem::path& program)
{
    // The output goes to a temporary name and is then renamed, so the marker appears only with its
    // full content and can be read as soon as it exists. The argument count comes before the
    // arguments, so an extra or a split argument shows.
    write_file(program, "#!/bin/sh\n{ echo \"$0\"; echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$0.started.tmp\"\n"
                        "mv \"$0.started.tmp\" \"$0.started\"\n");
    fs::permissions(program, fs::owner_all);
}

// What the stand-in wrote, once it has; empty when it did not start within
// a few seconds.
std::string wait_for_start(const lib::filesystem::path& program)
{
    const auto marker = program.string() + ".started";
    // 100 rounds of 50 ms give at most 5 seconds; the loop ends early once the marker is there.
    for (int i = 0; i < 100 && !fs::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(marker) ? read_file(marker) : "";
}

class Launcher : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directory(root());
        // The launcher's globals outlive a test, so entries and cursor left by the one before are
        // reset here.
        launcher::profiles.clear();
        launcher::cursor = 0;
    }

    lib::filesystem::path root() const
    {
        return program.path() / "profile";
    }

    void make_profiles(std::initializer_list<const char*> ids)
    {
        for (const char* id : ids)
            fs::create_directory(root() / id);
    }

    ScratchProgramFolder program;
};

} // namespace

TEST_F(Launcher, ListsValidProfileFoldersInNaturalOrderThenNew)
{
    make_profiles({"profile_10", "profile_2", "alpha", "Zed", "_x", "default", "has space", "con", "nul.txt"});
    write_file(root() / "profile_3", "a file, not a profile");
    const quarn::testing::TempDir elsewhere;
    fs::create_symlink(elsewhere.path(), root() / "linked");
    fs::create_symlink(root() / "gone", root() / "broken");

    // Capitals and the underscore sort before small letters, and digits compare as numbers, so 2
    // comes before 10. A link to a folder counts as a profile, while a plain file, a broken link,
    // a name with a space and the Windows device names `con` and `nul.txt` are left out.
    const std::vector<std::string> expected{
        "Zed", "_x", "alpha", "default", "linked", "profile_2", "profile_10", "+ NEW"};
    EXPECT_EQ(launcher::list_profiles(), expected);
}

TEST_F(Launcher, AMissingProfileFolderIsMadeAndAFileInItsPlaceIsAnError)
{
    fs::remove(root());
    EXPECT_EQ(launcher::list_profiles(), std::vector<std::string>{"+ NEW"});
    EXPECT_TRUE(fs::is_directory(root()));

    // `fs::remove` deletes a folder only when it is empty, so this also relies on the listing
    // having put nothing into the new one.
    fs::remove(root());
    write_file(root(), "");
    EXPECT_THROW(launcher::list_profiles(), fs::filesystem_error);
}

TEST_F(Launcher, ArrowsMoveTheCursorWrappingAndOtherKeysDoNothing)
{
    // A start would show: the game program is there.
    write_fake_game(program.path() / "Quarn_vantor");
    struct Case
    {
        int from;
        std::initializer_list<SDL_Keycode> keys;
        int to;
    };
    // With three entries the indexes run from 0 to 2: Up from 0 wraps to 2, and Down from 2 wraps
    // to 0.
    const Case cases[] = {
        {0, {SDLK_UP}, 2},
        {2, {SDLK_DOWN}, 0},
        {1, {SDLK_DOWN}, 2},
        {1, {SDLK_UP}, 0},
        // Up wins over Return pressed in the same frame.
        {1, {SDLK_UP, SDLK_RETURN}, 0},
        {1, {SDLK_KP_ENTER}, 1},
        {1, {SDLK_KP_8}, 1},
        {1, {SDLK_KP_2}, 1},
        {1, {SDLK_ESCAPE}, 1},
        {1, {SDLK_a}, 1},
    };
    for (const auto& c : cases)
    {
        launcher::profiles = {"alpha", "beta", "+ NEW"};
        launcher::cursor = c.from;
        EXPECT_TRUE(frame_with(c.keys)) << "from " << c.from;
        EXPECT_EQ(launcher::cursor, c.to) << "from " << c.from;
    }
    EXPECT_TRUE(fs::is_empty(root()));
    EXPECT_FALSE(fs::exists(program.path() / "Quarn_vantor.started"));
}

TEST_F(Launcher, HoldingAnArrowMovesOneEntryOnly)
{
    launcher::profiles = {"alpha", "beta", "gamma", "+ NEW"};
    press({SDLK_DOWN});
    launcher::handle_event();
    // Six calls of `handle_event` see the key down. If each one moved the cursor, it would end on
    // 6 mod 4 = 2, not on 1.
    for (int frame = 0; frame < 5; ++frame)
    {
        snail::Input::instance()._update();
        launcher::handle_event();
    }
    release({SDLK_DOWN});
    EXPECT_EQ(launcher::cursor, 1);
}

TEST_F(Launcher, ReturnOnNewMakesTheNextProfileAndStaysOnNew)
{
    launcher::profiles = launcher::list_profiles();
    // The folder is empty, so "+ NEW" is the only entry and both arrows wrap back to index 0.
    EXPECT_TRUE(frame_with({SDLK_UP}));
    EXPECT_TRUE(frame_with({SDLK_DOWN}));
    EXPECT_EQ(launcher::cursor, 0);

    EXPECT_TRUE(frame_with({SDLK_RETURN}));
    EXPECT_EQ(launcher::profiles, (std::vector<std::string>{"profile_1", "+ NEW"}));
    EXPECT_EQ(launcher::cursor, 1);
    EXPECT_EQ(
        read_file(root() / "profile_1" / "script" / "console.lua"),
        "-- Code here will be executed in the console on startup.\n");
}

TEST_F(Launcher, SpaceOnNewSkipsNamesThatAnyEntryTakes)
{
    make_profiles({"profile_1", "profile_3"});
    // A plain file is not listed but still takes its name, so with 1 and 3 also in use the next
    // free number is 4.
    write_file(root() / "profile_2", "");
    launcher::profiles = launcher::list_profiles();
    launcher::cursor = 2;

    EXPECT_TRUE(frame_with({SDLK_SPACE}));
    EXPECT_EQ(launcher::profiles, (std::vector<std::string>{"profile_1", "profile_3", "profile_4", "+ NEW"}));
    EXPECT_EQ(launcher::cursor, 3);
}

TEST_F(Launcher, ReturnOnAProfileStartsTheFirstGameProgramFoundAndEnds)
{
    struct Case
    {
        std::vector<const char*> present;
        const char* started;  // nullptr: none
    };
    const Case cases[] = {
        {{"Quarn_vantor"}, "Quarn_vantor"},
        {{"Quarn vantor", "Quarn_vantor"}, "Quarn vantor"},
        {{"Quarn_vantor.exe", "Quarn_vantor"}, "Quarn_vantor.exe"},
        {{}, nullptr},
    };
    for (const auto& c : cases)
    {
        // A new folder for each case keeps programs and markers of earlier cases out of the checks
        // below.
        const quarn::testing::TempDir folder;
        quarn::filesystem::testing::override_program_folder(folder.path());
        fs::create_directory(folder.path() / "profile");
        fs::create_directory(folder.path() / "profile" / "alpha");
        for (const char* name : c.present)
            write_fake_game(folder.path() / name);
        launcher::profiles = launcher::list_profiles();
        launcher::cursor = 0;

        // Return on a profile ends the launcher even in the last case, where there is no program
        // to start.
        EXPECT_FALSE(frame_with({SDLK_RETURN}));
        if (c.started)
        {
            const auto program = folder.path() / c.started;
            EXPECT_EQ(wait_for_start(program), program.string() + "\n1\n--profile=alpha\n");
        }
        for (const char* name : c.present)
        {
            // The null check comes first because comparing a `std::string` with a null pointer is
            // undefined.
            if (!c.started || std::string{name} != c.started)
            {
                EXPECT_FALSE(fs::exists(folder.path() / (std::string{name} + ".started"))) << name;
            }
        }
    }
    quarn::filesystem::testing::override_program_folder(program.path());
}

TEST_F(Launcher, AGameProgramThatCannotBeStartedIsAnError)
{
    make_profiles({"alpha"});
    write_file(program.path() / "Quarn vantor", "not a program");
    launcher::profiles = launcher::list_profiles();
    // `frame_with` would not do here: the exception would skip its release and leave Return down
    // for later tests.
    press({SDLK_RETURN});
    EXPECT_ANY_THROW(launcher::handle_event());
    release({SDLK_RETURN});
}

namespace
{

// The window's 400 x 560 pixels as the renderer holds them.
struct WindowPixels
{
    explicit WindowPixels(snail::Renderer& renderer)
        : data(400 * 560)
    {
        const SDL_Rect rect{0, 0, 400, 560};
        // The last argument is the length of a row in bytes, four for each of the 400 pixels.
        SDL_RenderReadPixels(renderer.ptr(), &rect, SDL_PIXELFORMAT_ARGB8888, data.data(), 400 * 4);
    }

    snail::Color at(int x, int y) const
    {
        // Pixels lie row by row, so (5, 5) is element 2005. Alpha is in the top byte: 0xFFA09180
        // becomes red 160, green 145, blue 128, alpha 255.
        const std::uint32_t p = data.at(static_cast<std::size_t>(y * 400 + x));
        return {
            static_cast<std::uint8_t>((p >> 16) & 0xFF),
            static_cast<std::uint8_t>((p >> 8) & 0xFF),
            static_cast<std::uint8_t>(p & 0xFF),
            static_cast<std::uint8_t>((p >> 24) & 0xFF)};
    }

    // True when some pixel of the rectangle differs from the background.
    bool has_ink(int x, int y, int width, int height) const
    {
        const snail::Color background{160, 145, 128, 255};
        for (int py = y; py < y + height; ++py)
            for (int px = x; px < x + width; ++px)
                if (!(at(px, py) == background))
                    return true;
        return false;
    }

    std::vector<std::uint32_t> data;
};

} // namespace

TEST(LauncherDrawing, FrameEntriesCursorAndHelpLinesLandWhereTheyBelong)
{
    auto& app = snail::Application::instance();
    app.initialize("Quarn vantor Launcher test");
    app.set_window_size(400, 560);
    auto& renderer = *app.get_renderer();
    renderer.set_text_quality(true);
    const auto built = lib::filesystem::get_executable_path()->parent_path();
    renderer.set_font(snail::Font{
        (built / "font" / "Bitstream Sans Vera Mono" / "Bitstream Sans Vera Mono.ttf").string(), 16, 0});

    launcher::profiles = {"alpha", "+ NEW"};
    launcher::cursor = 1;
    launcher::draw(renderer);
    const WindowPixels pixels{renderer};

    const snail::Color bg{160, 145, 128, 255};
    const snail::Color fg{71, 64, 55, 255};
    EXPECT_EQ(pixels.at(5, 5), bg);
    EXPECT_EQ(pixels.at(399, 559), bg);
    // The frame is two pixels wide: 49 and 50 on the left and top, 349 and
    // 350 on the right, 469 and 470 at the bottom.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {49, 49}, {50, 50}, {350, 470}, {349, 469}, {200, 49}, {200, 470}, {49, 300}, {350, 300}})
        EXPECT_EQ(pixels.at(x, y), fg) << x << ", " << y;
    // These points lie just outside and just inside two corners, so a thicker or shifted frame
    // would fail.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{48, 48}, {51, 51}, {351, 471}, {348, 468}})
        EXPECT_EQ(pixels.at(x, y), bg) << x << ", " << y;

    EXPECT_TRUE(pixels.has_ink(90, 75, 60, 20));   // "alpha"
    // The two entries are probed 20 pixels apart, at y 75 and 95; with `cursor` at 1 only the
    // second may have the mark to its left.
    EXPECT_FALSE(pixels.has_ink(66, 75, 20, 20));  // no cursor on it
    EXPECT_TRUE(pixels.has_ink(66, 95, 20, 20));   // the cursor on "+ NEW"
    EXPECT_TRUE(pixels.has_ink(90, 95, 60, 20));   // "+ NEW"
    // The rest of the frame's inside, from y 120 to 459, must stay empty below the last entry.
    EXPECT_FALSE(pixels.has_ink(60, 120, 280, 340));
    EXPECT_TRUE(pixels.has_ink(60, 489, 150, 18));  // the help lines
    EXPECT_TRUE(pixels.has_ink(60, 509, 240, 18));

    renderer.set_font(snail::Font{});
}
