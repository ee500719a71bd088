#pragma once

// The game's platform: drawing through the media layer (ui/sdl_platform.cpp
// forwards to it and to the asset helpers), sounds and music on SDL_mixer's
// channels, the SDL input layer's keys and text box, and real time. It is
// the platform in use unless another is put in use; a test or the robot
// player derives from it to change one part (the clock, the keys).

#include <memory>
#include <string>

#include "ui/platform.hpp"

namespace quarn::snail
{
class Image;
}

namespace quarn::ui
{

class SdlPlatform : public Platform
{
public:
    SdlPlatform();
    ~SdlPlatform() override;

    // Drawing: the media layer's buffers, the renderer and the asset pictures.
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

    // Sound and music: the mixer's channels and music stream, by the
    // options' volumes.
    void sound(const std::string& id, bool loop, bool allow_duplicate) override;
    void sound_at(const std::string& id, const Position& at, bool loop, bool allow_duplicate) override;
    void stop_loop(int channel) override;
    void set_loop_volume(int channel, int volume) override;
    void music(const std::string& id, bool loop) override;
    void stop_music() override;

    // Keyboard and mouse: the menu input context, the key bindings and the
    // text box.
    std::string cursor_check_ex(int& cursor) override;
    std::string key_check(int delay) override;
    void input_halt_input(int halt) override;
    snail::Key selection_key_from_index(int index) override;
    std::string key_short_name(snail::Key key) override;
    void open_text_box(std::string& target) override;
    void close_text_box() override;
    const std::set<snail::Key>& keys_of_last_check() override;
    void wait_key_pressed() override;

    // The clock and the waits: real time, the frames paced.
    void await(int ms) override;
    std::uint32_t now() override;

private:
    // The picture of `load_picture` and the file it came from.
    std::string _picture_file;
    std::unique_ptr<snail::Image> _picture;
};

} // namespace quarn::ui
