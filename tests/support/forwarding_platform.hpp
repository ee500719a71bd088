/*
 * Hands each call to a second platform held by reference, with the arguments in the same order and
 * units, and returns that platform's answer. Nothing is remembered here between calls, so a
 * derived class that needs an earlier argument has to note it itself. A derived class sees the
 * calls made on the wrapper, but not those the inner platform makes on itself. As the inner
 * platform is known only by its base type, it may be another wrapper, and the outermost then sees
 * a call first.
 */
#pragma once

// A platform that passes every call to another: a test or the robot player
// derives from it to note or change some calls of the platform that was in
// use (a layout check over the drawing, a list input of its own) and
// leaves the rest as they were.

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "ui/platform.hpp"

namespace quarn_test
{

// Each forwarding method is marked override, so a changed signature in Platform stops the build
// here. A new virtual method with a body in Platform is not caught that way: on a wrapper it would
// run that body and not reach the inner platform until it is forwarded here too.
class ForwardingPlatform : public quarn::ui::Platform
{
public:
    // Takes no ownership: the inner platform has to outlive this object. Building the wrapper only
    // stores the reference and does not put it in use.
    explicit ForwardingPlatform(quarn::ui::Platform& inner)
        : _inner(inner)
    {
    }

    /// The platform every call goes to.
    quarn::ui::Platform& inner()
    {
        // Calls made through this reference go past a derived class's overrides, so an override
        // can do the original work without calling itself.
        return _inner;
    }

    void gsel(int buffer) override
    {
        _inner.gsel(buffer);
    }

    void buffer(int id, int width, int height) override
    {
        _inner.buffer(id, width, height);
    }

    void gsel_part(int buffer, int width, int height) override
    {
        _inner.gsel_part(buffer, width, height);
    }

    int current_buffer() override
    {
        return _inner.current_buffer();
    }

    std::pair<int, int> buffer_size(int id) override
    {
        return _inner.buffer_size(id);
    }

    void gmode(int mode, int alpha) override
    {
        _inner.gmode(mode, alpha);
    }

    void gcopy(int source, int src_x, int src_y, int width, int height, int x, int y) override
    {
        _inner.gcopy(source, src_x, src_y, width, height, x, y);
    }

    void gcopy_stretched(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int x,
        int y,
        int dst_width,
        int dst_height) override
    {
        // The target position goes before the target size. All nine arguments are ints, so a
        // swapped pair would still compile.
        _inner.gcopy_stretched(source, src_x, src_y, width, height, x, y, dst_width, dst_height);
    }

    void gcopy_c(int source, int src_x, int src_y, int width, int height, int center_x, int center_y) override
    {
        _inner.gcopy_c(source, src_x, src_y, width, height, center_x, center_y);
    }

    void grotate(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int center_x,
        int center_y,
        double radians) override
    {
        // The angle is in radians here but in degrees in draw_rotated, and neither is converted: a
        // quarter turn is about 1.5708 here and 90 there.
        _inner.grotate(source, src_x, src_y, width, height, center_x, center_y, radians);
    }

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
        double radians) override
    {
        _inner.grotate_stretched(source, src_x, src_y, width, height, center_x, center_y, dst_width, dst_height, radians);
    }

    void set_color_mod(int r, int g, int b, int buffer) override
    {
        _inner.set_color_mod(r, g, b, buffer);
    }

    void boxf(int x, int y, int width, int height, const quarn::snail::Color& color) override
    {
        _inner.boxf(x, y, width, height, color);
    }

    void boxl(int x, int y, int width, int height, const quarn::snail::Color& color) override
    {
        _inner.boxl(x, y, width, height, color);
    }

    void line(int x1, int y1, int x2, int y2, const quarn::snail::Color& color) override
    {
        _inner.line(x1, y1, x2, y2, color);
    }

    void font(int size, int style) override
    {
        _inner.font(size, style);
    }

    void mes(int x, int y, const std::string& text, const quarn::snail::Color& color) override
    {
        _inner.mes(x, y, text, color);
    }

    void text_with_outline(
        const std::string& text,
        int x,
        int y,
        const quarn::snail::Color& color,
        const quarn::snail::Color& shadow) override
    {
        // Goes on as one call and does not pass through this object's mes, so a check over all
        // drawn text has to override both.
        _inner.text_with_outline(text, x, y, color, shadow);
    }

    std::pair<int, int> text_size(const std::string& text) override
    {
        return _inner.text_size(text);
    }

    void set_text_alignment(int horizontal, int vertical) override
    {
        _inner.set_text_alignment(horizontal, vertical);
    }

    void draw(const std::string& id, int x, int y) override
    {
        _inner.draw(id, x, y);
    }

    void draw_region(const std::string& id, int x, int y, int src_x, int src_y, int width, int height) override
    {
        _inner.draw_region(id, x, y, src_x, src_y, width, height);
    }

    // Shares its name with the shorter draw_region. A derived class that overrides just one of
    // them hides the other from calls made on the derived type, though calls through Platform
    // still find both.
    void draw_region(
        const std::string& id,
        int x,
        int y,
        int src_x,
        int src_y,
        int width,
        int height,
        int dst_width,
        int dst_height) override
    {
        _inner.draw_region(id, x, y, src_x, src_y, width, height, dst_width, dst_height);
    }

    void draw_region_centered(
        const std::string& id,
        int x,
        int y,
        int src_x,
        int src_y,
        int width,
        int height,
        int dst_width,
        int dst_height) override
    {
        _inner.draw_region_centered(id, x, y, src_x, src_y, width, height, dst_width, dst_height);
    }

    void draw_indexed(const std::string& id, int x, int y, int index) override
    {
        _inner.draw_indexed(id, x, y, index);
    }

    void draw_bar(const std::string& id, int x, int y, int width, int height, int n) override
    {
        _inner.draw_bar(id, x, y, width, height, n);
    }

    void draw_rotated(const std::string& id, int x, int y, int width, int height, double degrees) override
    {
        _inner.draw_rotated(id, x, y, width, height, degrees);
    }

    std::pair<int, int> asset_size(const std::string& id) override
    {
        return _inner.asset_size(id);
    }

    void asset_load(const std::string& id) override
    {
        _inner.asset_load(id);
    }

    void asset_copy_from(int source, int x, int y, int width, int height, const std::string& id) override
    {
        _inner.asset_copy_from(source, x, y, width, height, id);
    }

    void picload(const std::string& file, int x, int y) override
    {
        _inner.picload(file, x, y);
    }

    void picload_resized(const std::string& file) override
    {
        _inner.picload_resized(file);
    }

    bool load_picture(const std::string& file) override
    {
        return _inner.load_picture(file);
    }

    void draw_picture(const std::string& file, int x, int y, int width, int height) override
    {
        _inner.draw_picture(file, x, y, width, height);
    }

    void prepare_item_image(int chip, int color) override
    {
        _inner.prepare_item_image(chip, color);
    }

    void redraw() override
    {
        _inner.redraw();
    }

    // No default arguments are given here, and an override does not inherit them, so a call on
    // this type has to spell out both flags.
    void sound(const std::string& id, bool loop, bool allow_duplicate) override
    {
        _inner.sound(id, loop, allow_duplicate);
    }

    void sound_at(const std::string& id, const quarn::Position& at, bool loop, bool allow_duplicate) override
    {
        _inner.sound_at(id, at, loop, allow_duplicate);
    }

    void stop_loop(int channel) override
    {
        _inner.stop_loop(channel);
    }

    void set_loop_volume(int channel, int volume) override
    {
        _inner.set_loop_volume(channel, volume);
    }

    void music(const std::string& id, bool loop) override
    {
        _inner.music(id, loop);
    }

    void stop_music() override
    {
        _inner.stop_music();
    }

    // The caller's own cursor is passed by reference, so a change made by the inner platform
    // reaches the caller.
    std::string cursor_check_ex(int& cursor) override
    {
        return _inner.cursor_check_ex(cursor);
    }

    std::string key_check(int delay) override
    {
        return _inner.key_check(delay);
    }

    void input_halt_input(int halt) override
    {
        _inner.input_halt_input(halt);
    }

    quarn::snail::Key selection_key_from_index(int index) override
    {
        return _inner.selection_key_from_index(index);
    }

    std::string key_short_name(quarn::snail::Key key) override
    {
        return _inner.key_short_name(key);
    }

    void open_text_box(std::string& target) override
    {
        _inner.open_text_box(target);
    }

    void close_text_box() override
    {
        _inner.close_text_box();
    }

    // Returns the inner platform's own set, not a copy. A derived class that answers key_check
    // without asking the inner platform should override this too, or the keys reported here will
    // not belong to its answer.
    const std::set<quarn::snail::Key>& keys_of_last_check() override
    {
        return _inner.keys_of_last_check();
    }

    void wait_key_pressed() override
    {
        _inner.wait_key_pressed();
    }

    // Belongs with now: a derived class that replaces the waiting with a clock of its own has to
    // override both, or the time read will not follow the waits.
    void await(int ms) override
    {
        _inner.await(ms);
    }

    std::uint32_t now() override
    {
        return _inner.now();
    }

private:
    // A reference can't be pointed elsewhere later, so a wrapper keeps the same inner platform for
    // life.
    quarn::ui::Platform& _inner;
};

} // namespace quarn_test
