/*
 * Shows a small window listing the profiles and starts the game with the chosen one. The list and
 * the cursor are shared state: run() fills them, draw() shows them, and handle_event() moves the
 * cursor or acts on the selected entry. The last entry is not a profile but the command to create
 * one, and code throughout relies on that position. The loop in run() goes on until handle_event()
 * returns false, which happens after a launch attempt.
 */
#include "launcher/launcher.hpp"

#include <algorithm>
#include <array>

#include <boost/filesystem/operations.hpp>
#include <boost/process/args.hpp>
#include <boost/process/exe.hpp>
#include <boost/process/spawn.hpp>

#include "app/log.hpp"
#include "app/natural_order.hpp"
#include "app/profile.hpp"
#include "app/version.hpp"
#include "media/application.hpp"
#include "media/color.hpp"
#include "media/font.hpp"
#include "media/input.hpp"
#include "media/renderer.hpp"

namespace fs = boost::filesystem;

namespace quarn::launcher
{

const char* const new_profile_entry = "+ NEW";

// Filled by list_profiles() and replaced whole when a profile is created, so an index into it is
// stale after that.
std::vector<std::string> profiles;
// Index into `profiles`, kept between 0 and last_index().
int cursor = 0;

namespace
{

constexpr int window_width = 400;
constexpr int window_height = 560;
constexpr int frame_ms = 30;

const snail::Color bg_color{160, 145, 128, 255};
const snail::Color fg_color{71, 64, 55, 255};

// Looked for in the launcher's folder in this order.
constexpr std::array<const char*, 4> game_program_names{
    "Quarn vantor.exe",
    "Quarn vantor",
    "Quarn_vantor.exe",
    "Quarn_vantor",
};

lib::filesystem::path font_path()
{
    return filesystem::path("font") / "Bitstream Sans Vera Mono" / "Bitstream Sans Vera Mono.ttf";
}

// Also the index of the "+ NEW" entry. It is -1 while the list is empty, so list_profiles() has to
// run before the cursor is used.
int last_index()
{
    return static_cast<int>(profiles.size()) - 1;
}

// A frame two pixels wide: the rectangle from (x1, y1) to (x2, y2) and the
// one a pixel further out.
void draw_frame(snail::Renderer& renderer, int x1, int y1, int x2, int y2)
{
    // With the corners (50, 50) and (349, 469), the first pass draws exactly there and the second
    // from (49, 49) to (350, 470).
    for (int out = 0; out < 2; ++out)
    {
        const int left = x1 - out;
        const int top = y1 - out;
        const int right = x2 + out;
        const int bottom = y2 + out;
        renderer.render_line(left, top, right, top);
        renderer.render_line(right, top, right, bottom);
        renderer.render_line(right, bottom, left, bottom);
        renderer.render_line(left, bottom, left, top);
    }
}

} // namespace

std::vector<std::string> list_profiles()
{
    const auto root = filesystem::dirs::profile_root();
    // The first run on a fresh program folder finds no profile/ yet.
    fs::create_directory(root);

    std::vector<std::string> ids;
    for (const auto& entry : filesystem::glob_dirs(root))
    {
        auto id = lib::filesystem::to_u8string(entry.path().filename());
        // Folders whose name is not a valid profile id are left out of the menu.
        if (profile::is_valid_id(id))
            ids.push_back(std::move(id));
    }
    std::sort(ids.begin(), ids.end(), lib::basic_natural_order_comparator<std::string>{});
    // Appended after sorting so that it stays last whatever the profiles are called;
    // handle_event() recognises it by position, not by text.
    ids.emplace_back(new_profile_entry);
    return ids;
}

void draw(snail::Renderer& renderer)
{
    renderer.clear();
    renderer.set_draw_color(bg_color);
    renderer.fill_rect(0, 0, window_width, window_height);

    renderer.set_draw_color(fg_color);
    // Leaves 50 pixels free on the left and right: the window's columns run from 0 to 399, and 399
    // - 349 is 50.
    draw_frame(renderer, 50, 50, 349, 469);

    for (int i = 0; i < static_cast<int>(profiles.size()); ++i)
    {
        // Rows are 20 pixels apart: entry 0 is at 75, entry 1 at 95. The marker sits 20 pixels
        // left of the names, so they do not shift when the cursor moves.
        const int y = 75 + 20 * i;
        if (i == cursor)
            renderer.render_text(">", 70, y, fg_color, 1.0);
        renderer.render_text(profiles[static_cast<std::size_t>(i)], 90, y, fg_color, 1.0);
    }

    renderer.render_text("UP/DOWN: Select", 60, 489, fg_color, 1.0);
    renderer.render_text("ENTER/SPACE: Launch Game", 60, 509, fg_color, 1.0);

    renderer.present();
}

// Handles at most one key per call, with up checked before down and down before enter or space.
// The result tells run() whether to keep going.
bool handle_event()
{
    const auto& input = snail::Input::instance();
    if (input.was_pressed_just_now(snail::Key::up))
    {
        // Wraps around: with two profiles the list has three entries, and up from 0 leads to 2,
        // the "+ NEW" entry.
        cursor = cursor == 0 ? last_index() : cursor - 1;
        return true;
    }
    if (input.was_pressed_just_now(snail::Key::down))
    {
        cursor = cursor == last_index() ? 0 : cursor + 1;
        return true;
    }
    if (input.was_pressed_just_now(snail::Key::enter) || input.was_pressed_just_now(snail::Key::space))
    {
        if (cursor == last_index())
        {
            // Creating a profile keeps the launcher open, so the player can select the new entry
            // next.
            make_new_profile();
            return true;
        }
        start_game(profiles[static_cast<std::size_t>(cursor)]);
        return false;
    }
    return true;
}

std::optional<lib::filesystem::path> find_game_program()
{
    // The first name that exists wins, so the order of the table decides when several are present.
    for (const char* name : game_program_names)
    {
        auto candidate = filesystem::dirs::exe() / name;
        // Any kind of entry counts, links followed; a status that cannot be
        // read throws.
        if (fs::exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

void start_game(const std::string& id)
{
    const auto program = find_game_program();
    if (!program)
        return;
    namespace bp = boost::process;
    // spawn starts the game detached and does not wait for it, so the launcher can close while the
    // game runs. The option and the id travel as one argument, for example "--profile=abc" for the
    // id "abc".
    bp::spawn(bp::exe = program->string(), bp::args = {"--profile=" + id});
}

void make_new_profile()
{
    auto& manager = profile::ProfileManager::instance();
    manager.create(manager.generate_new_id());
    // The new profile sorts to its own place among the others, so the list is built again instead
    // of appended to.
    profiles = list_profiles();
    // Puts the cursor on "+ NEW", which has moved down, and not on the profile just created.
    cursor = last_index();
}

int run()
{
    log::Logger::instance().init();
    // Must come before the loop, as draw() and handle_event() index this list.
    profiles = list_profiles();
    cursor = 0;

    auto& app = snail::Application::instance();
    app.initialize("Quarn vantor Launcher v" + latest_version.short_string());
    app.set_window_size(window_width, window_height);
    // Everything is drawn straight to the window; there are no off-screen
    // buffers to show again.
    app.set_redraw_on_expose(false);
    auto& renderer = *app.get_renderer();
    renderer.set_text_quality(true);

    snail::Font font{font_path().string(), 16, snail::Font::normal};
    renderer.set_font(font);

    while (true)
    {
        // Events are taken in before handle_event() asks for newly pressed keys. Drawing comes in
        // between, so a cursor move shows up on the next pass.
        app.proc_event();
        draw(renderer);
        // Leaves before the wait, so closing is not held up by another frame.
        if (!handle_event())
            break;
        app.wait(frame_ms);
    }

    // The renderer's copy shares the open font; both go here.
    renderer.set_font(snail::Font{});
    return 0;
}

} // namespace quarn::launcher
