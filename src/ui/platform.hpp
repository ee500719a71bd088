#pragma once

// The machine the game runs on, as the game sees it: one interface for
// drawing through the screen canvas, sound and music, keyboard and mouse
// input, the clock and the waits. Game code never picks an implementation:
// it calls `snd()`, `play_music()`, `redraw()`, `await()`,
// `timeGetTime()`, `yes_no()`, `ui::input::key_check()` and the like, or
// draws with `ui::platform().gmode(2, 255)`, and every one of those ends in
// `platform()`.
//
// The implementations:
// - `SdlPlatform` (ui/sdl_platform.hpp), the game's: the media layer's
//   drawing and mixer, the SDL input layer and real time.
// - `ScriptedInput` (input/scripted_input.hpp): SDL's drawing and sound
//   with the keyboard played from a script into the real input path, on a
//   clock that only the waits move.
// - `HeadlessPlatform` (ui/headless_platform.hpp), the tests': the scripted
//   input and its clock, and a record of every drawing call and sound in
//   place of drawing and playing them.
// A test changes a part by deriving from one of them (a scripted queue of
// menu actions, a clock of its own) and puts it in use for a scope:
//
//     HeadlessPlatform screen;             // in use until destroyed
//     screen.press(snail::Key::enter);
//     run_the_menu();
//     EXPECT_TRUE(screen.has("redraw"));
//
// The map view (its hot path), the picture helpers of game/draw/ and a few
// older screens draw past the canvas, straight into the media layer's
// buffers; every frame is presented through here all the same.

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "media/color.hpp"

namespace quarn
{
struct Position;
}

namespace quarn::snail
{
enum class Key : int;
}

namespace quarn::ui
{

class Platform
{
public:
    virtual ~Platform() = default;

    // ---- Drawing: the screen canvas ----

    virtual void gsel(int buffer) = 0;
    /// Makes buffer `id` width x height pixels, transparent, and selects it.
    virtual void buffer(int id, int width, int height) = 0;
    /// Selects the buffer for drawing that stays within its top-left
    /// width x height, so that a buffer not drawn to yet needs pixels only
    /// there; the same as gsel where nothing is saved by it.
    virtual void gsel_part(int buffer, int width, int height) = 0;
    /// The selected buffer.
    virtual int current_buffer() = 0;
    /// Buffer `id`'s width and height; {0, 0} when it was never made.
    virtual std::pair<int, int> buffer_size(int id) = 0;
    virtual void gmode(int mode, int alpha) = 0;
    virtual void gcopy(int source, int src_x, int src_y, int width, int height, int x, int y) = 0;
    /// The source rectangle stretched to dst_width x dst_height at (x, y).
    virtual void gcopy_stretched(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int x,
        int y,
        int dst_width,
        int dst_height) = 0;
    /// The source rectangle centred on (center_x, center_y).
    virtual void gcopy_c(int source, int src_x, int src_y, int width, int height, int center_x, int center_y) = 0;
    /// The source rectangle turned clockwise by `radians` about its centre,
    /// drawn centred on (center_x, center_y).
    virtual void grotate(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int center_x,
        int center_y,
        double radians) = 0;
    /// As `grotate`, stretched to dst_width x dst_height.
    virtual void grotate_stretched(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int center_x,
        int center_y,
        int dst_width,
        int dst_height,
        double radians) = 0;
    virtual void set_color_mod(int r, int g, int b, int buffer) = 0;
    virtual void boxf(int x, int y, int width, int height, const snail::Color& color) = 0;
    virtual void boxl(int x, int y, int width, int height, const snail::Color& color) = 0;
    virtual void line(int x1, int y1, int x2, int y2, const snail::Color& color) = 0;
    virtual void font(int size, int style) = 0;
    virtual void mes(int x, int y, const std::string& text, const snail::Color& color) = 0;
    /// Text with a one-pixel outline in `shadow`.
    virtual void text_with_outline(
        const std::string& text,
        int x,
        int y,
        const snail::Color& color,
        const snail::Color& shadow) = 0;
    /// Width and height of the text in the current font.
    virtual std::pair<int, int> text_size(const std::string& text) = 0;
    /// Horizontal: 0 left, 1 centre; vertical: 0 top, 2 bottom.
    virtual void set_text_alignment(int horizontal, int vertical) = 0;

    virtual void draw(const std::string& id, int x, int y) = 0;
    virtual void draw_region(const std::string& id, int x, int y, int src_x, int src_y, int width, int height) = 0;
    virtual void draw_region(
        const std::string& id,
        int x,
        int y,
        int src_x,
        int src_y,
        int width,
        int height,
        int dst_width,
        int dst_height) = 0;
    virtual void draw_region_centered(
        const std::string& id,
        int x,
        int y,
        int src_x,
        int src_y,
        int width,
        int height,
        int dst_width,
        int dst_height) = 0;
    /// Frame `index` (modulo the frame count) of the asset's first row.
    virtual void draw_indexed(const std::string& id, int x, int y, int index) = 0;
    /// A gauge: the rightmost `n` pixels of the asset stretched to w x h.
    virtual void draw_bar(const std::string& id, int x, int y, int width, int height, int n) = 0;
    /// The asset at w x h turned clockwise by `degrees` about its centre,
    /// which lies at (x, y).
    virtual void draw_rotated(const std::string& id, int x, int y, int width, int height, double degrees) = 0;
    /// The asset's size.
    virtual std::pair<int, int> asset_size(const std::string& id) = 0;
    /// Loads the asset's picture; its buffer stays selected.
    virtual void asset_load(const std::string& id) = 0;
    virtual void asset_copy_from(int source, int x, int y, int width, int height, const std::string& id) = 0;
    /// Loads a picture of the program's graphic folder into the selected
    /// buffer.
    virtual void picload(const std::string& file, int x, int y) = 0;
    /// Loads a picture of the graphic folder at (0, 0) of the selected
    /// buffer, which takes the picture's size.
    virtual void picload_resized(const std::string& file) = 0;
    /// Reads a picture file from outside the graphic folder (a mod's own
    /// picture) for `draw_picture`, in place of the one read before. False
    /// when it cannot be read; the log names the file and the reason.
    virtual bool load_picture(const std::string& file) = 0;
    /// The picture `load_picture` read from `file`, stretched to
    /// width x height at (x, y) of the selected buffer; nothing when it was
    /// not read.
    virtual void draw_picture(const std::string& file, int x, int y, int width, int height) = 0;
    /// Item chip `chip` tinted by colour index `color` at (0, 960) of buffer 1.
    virtual void prepare_item_image(int chip, int color) = 0;
    /// Presents buffer 0 (with the frame-rate figures when the option asks
    /// for them).
    virtual void redraw() = 0;

    // ---- Sound and music ----

    /// A sound by its id, centred (`snd`). `loop` repeats it until its
    /// channel is stopped; without `allow_duplicate` a sound still playing
    /// is started again on its own channel.
    virtual void sound(const std::string& id, bool loop, bool allow_duplicate) = 0;
    /// A sound placed by its map cell, as the player hears it (`snd_at`).
    virtual void sound_at(const std::string& id, const Position& at, bool loop, bool allow_duplicate) = 0;
    /// Stops the looping sound of an ambience channel: 13 the weather, 14
    /// the sea, 15 the town, 16 a fire.
    virtual void stop_loop(int channel) = 0;
    /// The volume (0 to 128) of an ambience channel's sound.
    virtual void set_loop_volume(int channel, int volume) = 0;
    /// Starts a track by its id in place of the one playing; `loop`
    /// repeats it forever.
    virtual void music(const std::string& id, bool loop) = 0;
    /// Stops the music (and resets the synthesiser).
    virtual void stop_music() = 0;

    // ---- Keyboard and mouse ----
    // What the menus and prompts read (ui/ui_input.hpp); the game's own
    // key checks read the input layer that `await` fills.

    virtual std::string cursor_check_ex(int& cursor) = 0;
    virtual std::string key_check(int delay) = 0;
    virtual void input_halt_input(int halt) = 0;
    virtual snail::Key selection_key_from_index(int index) = 0;
    virtual std::string key_short_name(snail::Key key) = 0;
    virtual void open_text_box(std::string& target) = 0;
    virtual void close_text_box() = 0;
    virtual const std::set<snail::Key>& keys_of_last_check() = 0;
    virtual void wait_key_pressed() = 0;

    // ---- The clock and the waits ----

    /// One frame's wait: the window's key, mouse and text events are taken
    /// into the input layer, the top text-input box is updated, and the
    /// clock moves on by `ms` since the previous wait.
    virtual void await(int ms) = 0;
    /// Milliseconds on the platform's clock (`timeGetTime`).
    virtual std::uint32_t now() = 0;
};

/// The platform in use: the SDL platform unless a `ScopedPlatform` put
/// another in use.
Platform& platform();

/// Puts a platform in use for its own lifetime; the platform in use before
/// is in use again when it ends. Scopes may end in any order: the platform
/// of the newest scope still alive is the one in use. The caller keeps the
/// platform alive while the scope lives.
class ScopedPlatform
{
public:
    explicit ScopedPlatform(Platform& platform);
    ~ScopedPlatform();

    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    Platform& _platform;
    ScopedPlatform* _older;

    friend Platform& platform();
};

/// `bmes`: text with a one-pixel outline, in the current font.
void bmes(
    const std::string& text,
    int x,
    int y,
    const snail::Color& color = {255, 255, 255, 255},
    const snail::Color& shadow = {0, 0, 0, 255});

} // namespace quarn::ui

namespace quarn
{
using ui::bmes;
}
