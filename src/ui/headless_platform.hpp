#pragma once

// The tests' platform: the scripted input and its clock (ScriptedInput,
// input/scripted_input.hpp), with every drawing call, sound and piece of
// music recorded as one line of text with its arguments in place of being
// drawn or played. Texts measure 7 pixels a byte by 14, and every asset
// picture 24 x 18 but the `void` background, 640 x 480. It is in use from
// its making to its end.
//
//     HeadlessPlatform screen;
//     screen.press(snail::Key::escape);
//     open_the_window();
//     EXPECT_TRUE(screen.has("sound core.pop2"));
//     EXPECT_EQ(screen.with("mes ").size(), 3u);
//
// A test that wants one part otherwise derives from it: a scripted queue of
// menu actions in place of the keys, a canvas that notes more.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "input/scripted_input.hpp"

namespace quarn::ui
{

class HeadlessPlatform : public ScriptedInput
{
public:
    explicit HeadlessPlatform(int idle_limit = 2000)
        : ScriptedInput(idle_limit)
    {
    }

    /// Every call recorded, in order: "gsel 0", "mes 10 20 [text] 0,0,0,255",
    /// "sound core.ok1", "await 30", ...
    std::vector<std::string> calls;

    /// Records a call with its arguments, space-separated.
    template <typename... A>
    void rec(const std::string& name, const A&... args)
    {
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        calls.push_back(line.str());
    }

    /// The recorded calls that start with `prefix`.
    std::vector<std::string> with(const std::string& prefix) const;
    bool has(const std::string& call) const;

    void gsel(int buffer) override;
    void gsel_part(int buffer, int width, int height) override;
    void buffer(int id, int width, int height) override;
    int current_buffer() override;
    std::pair<int, int> buffer_size(int id) override;
    void gmode(int mode, int alpha) override;
    void gcopy(int source, int src_x, int src_y, int width, int height, int x, int y) override;
    void gcopy_stretched(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int x,
        int y,
        int dst_width,
        int dst_height) override;
    void gcopy_c(int source, int src_x, int src_y, int width, int height, int center_x, int center_y) override;
    void grotate(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int center_x,
        int center_y,
        double radians) override;
    void grotate_stretched(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int center_x,
        int center_y,
        int dst_width,
        int dst_height,
        double radians) override;
    void set_color_mod(int r, int g, int b, int buffer) override;
    void boxf(int x, int y, int width, int height, const snail::Color& color) override;
    void boxl(int x, int y, int width, int height, const snail::Color& color) override;
    void line(int x1, int y1, int x2, int y2, const snail::Color& color) override;
    void font(int size, int style) override;
    void mes(int x, int y, const std::string& text, const snail::Color& color) override;
    void text_with_outline(
        const std::string& text,
        int x,
        int y,
        const snail::Color& color,
        const snail::Color& shadow) override;
    std::pair<int, int> text_size(const std::string& text) override;
    void set_text_alignment(int horizontal, int vertical) override;
    void draw(const std::string& id, int x, int y) override;
    void draw_region(const std::string& id, int x, int y, int src_x, int src_y, int width, int height) override;
    void draw_region(
        const std::string& id,
        int x,
        int y,
        int src_x,
        int src_y,
        int width,
        int height,
        int dst_width,
        int dst_height) override;
    void draw_region_centered(
        const std::string& id,
        int x,
        int y,
        int src_x,
        int src_y,
        int width,
        int height,
        int dst_width,
        int dst_height) override;
    void draw_indexed(const std::string& id, int x, int y, int index) override;
    void draw_bar(const std::string& id, int x, int y, int width, int height, int n) override;
    void draw_rotated(const std::string& id, int x, int y, int width, int height, double degrees) override;
    std::pair<int, int> asset_size(const std::string& id) override;
    void asset_load(const std::string& id) override;
    void asset_copy_from(int source, int x, int y, int width, int height, const std::string& id) override;
    void picload(const std::string& file, int x, int y) override;
    void picload_resized(const std::string& file) override;
    bool load_picture(const std::string& file) override;
    void draw_picture(const std::string& file, int x, int y, int width, int height) override;
    void prepare_item_image(int chip, int color) override;
    void redraw() override;

    void sound(const std::string& id, bool loop, bool allow_duplicate) override;
    void sound_at(const std::string& id, const Position& at, bool loop, bool allow_duplicate) override;
    void stop_loop(int channel) override;
    void set_loop_volume(int channel, int volume) override;
    void music(const std::string& id, bool loop) override;
    void stop_music() override;

    /// Records the wait, then plays the script's frame.
    void await(int ms) override;

private:
    int _buffer = 0;
    // The sizes given to buffer().
    std::map<int, std::pair<int, int>> _buffer_sizes;
};

/// A colour as the record writes it: "r,g,b,a".
std::string colour_text(const snail::Color& c);

} // namespace quarn::ui

namespace quarn
{
using ui::HeadlessPlatform;
}
