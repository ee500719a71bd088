// The title screen: the title picture with the version and credit lines,
// the window of the seven entries and the rain that rings over the picture.

#include <memory>
#include <utility>
#include <vector>

#include "app/filesystem.hpp"
#include "game/title/program_end.hpp"
#include "app/random.hpp"
#include "app/version.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "app/position.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/input_prompts.hpp"
#include "media/application.hpp"
#include "media/hsp_routines.hpp"
#include "media/image.hpp"
#include "media/input.hpp"
#include "media/renderer.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_input.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"
#include "game/menu/option_menu.hpp"

namespace quarn
{

namespace
{

// The name under which the chosen row is remembered between visits to the title.
const char* const cursor_key = "core.main_title_menu";

struct Entry
{
    const char* label;
    const char* key;
};

// The position of an entry is its row, its key and its case in the switch of main_title_menu, so a
// change of order or number must be made there and in entry_count too.
constexpr Entry entries[] = {
    {"Restore an Adventurer", "core.main_menu.title_menu.continue"},
    {"Generate an Adventurer", "core.main_menu.title_menu.new"},
    {"Incarnate an Adventurer", "core.main_menu.title_menu.incarnate"},
    {"About", "core.main_menu.title_menu.about"},
    {"Options", "core.main_menu.title_menu.options"},
    {"Mods", "core.main_menu.title_menu.mods"},
    {"Exit", "core.main_menu.title_menu.exit"},
};
constexpr int entry_count = 7;

// A spot on the screen that sends out ripples while it lives; it is not drawn itself.
struct Drop
{
    int age;
    int x;
    int y;
};

struct Ripple
{
    // Counts the frames lived, which also sets the size drawn.
    int age;
    int kind;
    Position position;
};

// Holds the drops and ripples of the title's rain and advances them one step per frame. Ages count
// frames, not time, so the rain runs at the pace of the loop that calls it.
class Rain
{
public:
    explicit Rain(std::unique_ptr<snail::Image> picture)
        : _picture(std::move(picture))
    {
    }

    void frame(int counter)
    {
        // A new drop falls every 20 frames, the first at frame 0, with a margin kept from the
        // window's edges.
        if (counter % 20 == 0)
            _drops.push_back({0, rnd(windoww - 20) + 10, rnd(windowh - 20) + 10});
        for (auto& drop : _drops)
        {
            // A drop sends out a ripple at ages 0, 5, 10 and so on. The new ripple is drawn and
            // aged in this same frame.
            if (drop.age % 5 == 0)
            {
                // The nested draw favours the low kinds: with rnd(n) giving 0 to n - 1, kind 0
                // comes up 11 times in 18, kind 1 five times and kind 2 twice.
                const int kind = rnd(rnd(3) + 1);
                // x's two draws, then y's, each pair in order.
                const int x_minus = rnd(256);
                // The difference of two draws scatters ripples to both sides of the drop, mostly
                // close to it. Separate statements fix the order of the draws, which C++ leaves
                // open within one expression.
                const int x = drop.x - x_minus + rnd(256);
                const int y_minus = rnd(256);
                const int y = drop.y - y_minus + rnd(256);
                _ripples.push_back({0, kind, Position{x, y}});
            }
            ++drop.age;
        }
        auto* renderer = snail::Application::instance().get_renderer();
        for (auto& ripple : _ripples)
        {
            // Drawn anew for each ripple in each frame, so the ripples flicker; the mode is set
            // back to 255 after each one.
            gmode(2, 100 + 20 * rnd(6));
            // The side in pixels grows by 1.5 a frame, so a ripple of age 64 is 96 wide. Taking
            // half of it off the position keeps the centre still.
            const double s = ripple.age * 1.5;
            // Without a picture or renderer only the drawing is skipped; ages still advance, so
            // the lists keep being emptied.
            if (_picture && renderer)
            {
                renderer->render_image(
                    *_picture,
                    256 * ripple.kind,
                    0,
                    256,
                    256,
                    static_cast<int>(ripple.position.x - s / 2),
                    static_cast<int>(ripple.position.y - s / 2),
                    static_cast<int>(s),
                    static_cast<int>(s));
            }
            gmode(2, 255);
            ++ripple.age;
        }
        // The limit of 15, 20 or 25 is drawn again in each frame, so a drop may go from age 15 and
        // is gone by 25.
        std::erase_if(_drops, [](const Drop& d) { return d.age >= 15 + 5 * rnd(3); });
        std::erase_if(_ripples, [](const Ripple& r) {
            const int t = rnd(256);
            const int u = rnd(t);
            return r.age >= 64 + u + rnd(256);
        });
    }

private:
    // Null when the picture could not be loaded.
    std::unique_ptr<snail::Image> _picture;
    std::vector<Drop> _drops;
    std::vector<Ripple> _ripples;
};

// The still layer in buffer 4: picture, credit lines, window, decoration.
void compose_still_layer()
{
    auto& c = ui::platform();
    c.gmode(0, 255);
    c.asset_load("title");
    const auto [w, h] = c.asset_size("title");
    c.draw_region("title", 0, 0, 0, 0, w, h, windoww, windowh);
    c.gmode(2, 255);
    c.font(13 - en * 2, 0);
    const snail::Color white{255, 255, 255, 255};
    c.mes(20, 20, "Quarn version 1.22  Developed by Tessaly Orm", white);
    c.mes(20, 38, "  Variant vantor version " + latest_version.short_string() + "  Developed by the vantor workshop",
          white);
    if (jp)
    {
        c.mes(20, 56, "Contributor Miro Hane / View the credits for more", white);
    }
    else
    {
        c.mes(20, 56, "Contributor Miro Hane, Oskar Lune, Pell Adrin, Rue Sato / View the credits for more", white);
        c.mes(20, 76, "English text by the vantor workshop's translators", white);
        c.mes(20, 96, "Cutscenes translator: Aya Brenn", white);
    }

    windowshadow(0) = 1;
    // The decoration below and draw_entries are placed by wx, wy, ww and wh, so the window comes
    // before them.
    ui_display_window(jp ? "冒険の道標" : "Starting Menu", strhint1, 80, winposy(308, 1), 320, 355);
    cmbg = 4;
    x(0) = ww / 5 * 4;
    y(0) = wh - 80;
    gmode(2, 50);
    // Decoration 4 is the 180 by 300 cell at x = 4 / 2 * 180 = 360, y = 4 % 2 * 300 = 0 of buffer
    // 2, laid faintly into the window.
    gcopy_c(2, cmbg / 2 * 180, cmbg % 2 * 300, 180, 300, wx + 160, wy + wh / 2, x(0), y(0));
    gmode(2, 255);
}

// Draws the rows 35 pixels apart. In English a row is one line; otherwise the small English label
// stands above the translated text.
void draw_entries()
{
    auto& c = ui::platform();
    cs_listbk();
    for (int i = 0; i < entry_count; ++i)
    {
        x(0) = wx + 40;
        y(0) = wy + 50 + 35 * i;
        display_customkey(key_select(i), x(0), y(0));
        const auto text = i18n::s.get(entries[i].key);
        if (en)
        {
            c.font(12, 0);
            cs_list(i == cs, text, x(0) + 40, y(0) + 1, 0, {10, 10, 10, 255});
        }
        else
        {
            c.font(11, 0);
            c.mes(x(0) + 40, y(0) - 4, entries[i].label, {0, 0, 0, 255});
            c.font(13, 0);
            cs_list(i == cs, text, x(0) + 40, y(0) + 8, 0, {10, 10, 10, 255});
        }
    }
    cs_bk = cs;
}

} // namespace



// Composes the still layer once, then in each frame copies it to the screen and draws rain and
// entries on top until an entry is chosen.
MainMenuResult main_title_menu()
{
    auto& c = ui::platform();
    // The key that came back here (Escape, Enter on "Back") chooses nothing
    // here while it is held.
    ui::input::hold_back_held_keys();
    mode = 10;
    ruvidueaster = 0;
    play_music(true);

    cs = 0;
    cs_bk = -1;
    pagesize = 0;
    // A row remembered from an earlier visit replaces row 0.
    if (const auto remembered = ui::MenuCursorHistory::instance().get(cursor_key))
        cs = *remembered;

    load_background_variants(2);
    compose_still_layer();
    keyrange = entry_count;
    c.asset_load("deco_blend");
    c.gsel(0);
    c.gmode(0, 255);
    c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
    c.gmode(2, 255);

    std::unique_ptr<snail::Image> ripple_picture;
    try
    {
        ripple_picture = std::make_unique<snail::Image>(filesystem::dirs::graphic() / "water_ripple.png");
    }
    catch (const std::exception&)
    {
        // Without the picture the rain is not drawn; the menu still works.
    }
    Rain rain{std::move(ripple_picture)};
    if (g_config.autodisable_numlock)
        snail::Input::instance().disable_numlock();

    int chosen = -1;
    for (int frame = 0;; ++frame)
    {
        // The copy wipes the last frame's ripples and entries, so nothing has to be erased one by
        // one.
        c.gmode(0, 255);
        c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
        c.gmode(2, 255);
        if (g_config.title_effect)
            rain.frame(frame);
        draw_entries();
        c.redraw();
        // Start-up ends with the title screen's first presented frame. Keys
        // pressed before the program's first title showed were meant for
        // something else (the launcher's Enter, say): they choose nothing.
        if (frame == 0)
        {
            // Does not return when the environment variable asks for the end; it stands after
            // redraw so that the frame has been presented by then.
            end_of_startup_reached();
            // Static, so keys are dropped once per process and not on each return to the title.
            static bool first_title = true;
            if (std::exchange(first_title, false))
                ignore_keys_pressed_until_now();
        }
        int cursor = -1;
        ui::input::cursor_check_ex(cursor);
        if (cursor != -1)
        {
            ui::MenuCursorHistory::instance().save(cursor_key, cs);
            // A cursor value outside the seven entries chooses nothing and the loop goes on.
            if (cursor >= 0 && cursor < entry_count)
            {
                chosen = cursor;
                break;
            }
        }
        // Repeated in each frame, so NumLock switched on while the title shows is turned off
        // again; finish_quarn gives it back at the end.
        if (g_config.autodisable_numlock)
            snail::Input::instance().disable_numlock();
    }

    snd("core.ok1");
    switch (chosen)
    {
    case 0: return main_menu::continue_;
    case 1: geneuse = ""; return main_menu::new_game;
    case 2: return main_menu::incarnate;
    case 3: return main_menu::about;
    // The option menu runs to its end here, and the title step then starts over and composes its
    // layer anew.
    case 4: show_option_menu(); return main_menu::title;
    case 5: return main_menu::mods;
    // Only entry 6, Exit, gets here, as the loop lets through no number outside 0 to 6.
    default: return main_menu::quit;
    }
}

} // namespace quarn
