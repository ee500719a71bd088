#pragma once

// The screen tests' fakes: a canvas that records every drawing call as one
// line of text with its arguments, and a scripted queue of input actions in
// place of the input layer. Both are installed for the lifetime of a
// fixture object.

#include "game/map/position.hpp"
#include "ui/list_action.hpp"
#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/state/variables.hpp"
#include "media/input.hpp"
#include "ui/canvas.hpp"
#include "ui/platform.hpp"

namespace quarn_test
{

inline std::string colour_text(const quarn::snail::Color& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

class RecordingCanvas : public quarn::ui::Canvas
{
public:
    std::vector<std::string> calls;
    int buffer = 0;
    /// Runs at every wait.
    std::function<void()> on_await;

    template <typename... A>
    void rec(const std::string& name, const A&... args)
    {
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        calls.push_back(line.str());
    }

    /// The recorded calls that start with `prefix`.
    std::vector<std::string> with(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const auto& call : calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }
    bool has(const std::string& call) const
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    void gsel(int id) override
    {
        buffer = id;
        rec("gsel", id);
    }
    int current_buffer() override
    {
        return buffer;
    }
    void gmode(int mode, int alpha) override
    {
        rec("gmode", mode, alpha);
    }
    void gcopy(int source, int sx, int sy, int w, int h, int x, int y) override
    {
        rec("gcopy", source, sx, sy, w, h, x, y);
    }
    void gcopy_stretched(int source, int sx, int sy, int w, int h, int x, int y, int dw, int dh) override
    {
        rec("gcopy_stretched", source, sx, sy, w, h, x, y, dw, dh);
    }
    void gcopy_c(int source, int sx, int sy, int w, int h, int cx, int cy) override
    {
        rec("gcopy_c", source, sx, sy, w, h, cx, cy);
    }
    void grotate(int source, int sx, int sy, int w, int h, int cx, int cy, double radians) override
    {
        rec("grotate", source, sx, sy, w, h, cx, cy, radians);
    }
    void set_color_mod(int r, int g, int b, int id) override
    {
        rec("color_mod", r, g, b, id);
    }
    void boxf(int x, int y, int w, int h, const quarn::snail::Color& c) override
    {
        rec("boxf", x, y, w, h, colour_text(c));
    }
    void boxl(int x, int y, int w, int h, const quarn::snail::Color& c) override
    {
        rec("boxl", x, y, w, h, colour_text(c));
    }
    void line(int x1, int y1, int x2, int y2, const quarn::snail::Color& c) override
    {
        rec("line", x1, y1, x2, y2, colour_text(c));
    }
    void font(int size, int style) override
    {
        rec("font", size, style);
    }
    void mes(int x, int y, const std::string& text, const quarn::snail::Color& c) override
    {
        rec("mes", x, y, "[" + text + "]", colour_text(c));
    }
    void text_with_outline(
        const std::string& text,
        int x,
        int y,
        const quarn::snail::Color& c,
        const quarn::snail::Color& shadow) override
    {
        rec("bmes", x, y, "[" + text + "]", colour_text(c), colour_text(shadow));
    }
    std::pair<int, int> text_size(const std::string& text) override
    {
        return {7 * static_cast<int>(text.size()), 14};
    }
    void set_text_alignment(int h, int v) override
    {
        rec("align", h, v);
    }
    void draw(const std::string& id, int x, int y) override
    {
        rec("draw", id, x, y);
    }
    void draw_region(const std::string& id, int x, int y, int sx, int sy, int w, int h) override
    {
        rec("region", id, x, y, sx, sy, w, h);
    }
    void draw_region(const std::string& id, int x, int y, int sx, int sy, int w, int h, int dw, int dh) override
    {
        rec("stretch", id, x, y, sx, sy, w, h, dw, dh);
    }
    void draw_region_centered(const std::string& id, int x, int y, int sx, int sy, int w, int h, int dw, int dh)
        override
    {
        rec("centered", id, x, y, sx, sy, w, h, dw, dh);
    }
    void draw_indexed(const std::string& id, int x, int y, int index) override
    {
        rec("indexed", id, x, y, index);
    }
    void draw_bar(const std::string& id, int x, int y, int w, int h, int n) override
    {
        rec("bar", id, x, y, w, h, n);
    }
    void draw_rotated(const std::string& id, int x, int y, int w, int h, double degrees) override
    {
        rec("rotated", id, x, y, w, h, degrees);
    }
    std::pair<int, int> asset_size(const std::string& id) override
    {
        return id == "void" ? std::pair{640, 480} : std::pair{24, 18};
    }
    void asset_load(const std::string& id) override
    {
        rec("asset_load", id);
    }
    void asset_copy_from(int source, int x, int y, int w, int h, const std::string& id) override
    {
        rec("asset_copy", source, x, y, w, h, id);
    }
    void picload(const std::string& file, int x, int y) override
    {
        rec("picload", file, x, y);
    }
    void picload_resized(const std::string& file) override
    {
        rec("picload_resized", file);
    }
    void redraw() override
    {
        rec("redraw");
    }
    void await(int ms) override
    {
        rec("await", ms);
        if (on_await)
            on_await();
    }
    void sound(const std::string& id) override
    {
        rec("sound", id);
    }
    void grotate_stretched(
        int source, int sx, int sy, int w, int h, int cx, int cy, int dw, int dh, double radians) override
    {
        rec("grotate_stretched", source, sx, sy, w, h, cx, cy, dw, dh, radians);
    }
    void sound_at(const std::string& id, const quarn::Position& at, bool allow_duplicate) override
    {
        rec("sound_at", id, at.x, at.y, allow_duplicate);
    }
    void prepare_item_image(int chip, int color) override
    {
        rec("item_image", chip, color);
    }
};

/// One pass of input: the action, and the keys held while it is read.
struct Step
{
    std::string action;
    std::set<quarn::snail::Key> held{};
};

/// Thrown when a screen asks for more input than the script holds.
struct ScriptExhausted : std::runtime_error
{
    ScriptExhausted()
        : std::runtime_error("the input script is exhausted")
    {
    }
};

/// The platform in use but for its list input, which `pass` answers;
/// installed while it lives.
class ListPass : public quarn::ui::Platform
{
public:
    explicit ListPass(std::function<std::string(int&)> pass)
        : _pass(std::move(pass))
        , _previous(&quarn::ui::platform())
    {
        quarn::ui::set_platform(this);
    }

    ~ListPass() override
    {
        quarn::ui::set_platform(_previous);
    }

    ListPass(const ListPass&) = delete;
    ListPass& operator=(const ListPass&) = delete;

    /// The platform that was in use before.
    quarn::ui::Platform& previous()
    {
        return *_previous;
    }

    std::string cursor_check_ex(int& cursor) override
    {
        return _pass(cursor);
    }
    std::string key_check(int delay) override
    {
        return _previous->key_check(delay);
    }
    void input_halt_input(int halt) override
    {
        _previous->input_halt_input(halt);
    }
    quarn::snail::Key selection_key_from_index(int index) override
    {
        return _previous->selection_key_from_index(index);
    }
    std::string key_short_name(quarn::snail::Key key) override
    {
        return _previous->key_short_name(key);
    }
    void open_text_box(std::string& target) override
    {
        _previous->open_text_box(target);
    }
    void close_text_box() override
    {
        _previous->close_text_box();
    }
    const std::set<quarn::snail::Key>& keys_of_last_check() override
    {
        return _previous->keys_of_last_check();
    }
    void wait_key_pressed() override
    {
        _previous->wait_key_pressed();
    }

private:
    std::function<std::string(int&)> _pass;
    quarn::ui::Platform* _previous;
};

/// Installs the recording canvas and, unless told to keep the real input
/// path, the scripted queue of actions as the platform's input; puts back
/// what was there when it goes.
class ScreenFixture : private quarn::ui::Platform
{
public:
    enum class Input
    {
        scripted_queue,
        real,
    };

    RecordingCanvas canvas;
    std::deque<Step> script;
    std::vector<int> halts;
    std::string* text_box = nullptr;
    int text_box_closed = 0;
    /// Text typed into the open text box, one piece per wait; a wait with
    /// nothing left to type ends the test.
    std::deque<std::string> typing;
    /// Runs as each step is read: a test looks at the game at the points
    /// where its script stops.
    std::function<void()> on_read;

    explicit ScreenFixture(Input input = Input::scripted_queue)
    {
        quarn::ui::set_canvas(&canvas);
        if (input == Input::real)
            return;
        quarn::ui::set_platform(this);
        canvas.on_await = [this] {
            if (!text_box)
                return;
            if (typing.empty())
                throw ScriptExhausted{};
            *text_box += typing.front();
            typing.pop_front();
        };
    }

    ~ScreenFixture() override
    {
        quarn::ui::set_canvas(nullptr);
        quarn::ui::set_platform(nullptr);
        quarn::snail::Input::instance().pressed_keys().clear();
    }

    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    void push(std::initializer_list<std::string> actions)
    {
        for (const auto& a : actions)
            script.push_back(Step{a});
    }

private:
    Step next()
    {
        if (script.empty())
            throw ScriptExhausted{};
        if (on_read)
            on_read();
        Step step = script.front();
        script.pop_front();
        quarn::snail::Input::instance().pressed_keys() = step.held;
        last_keys = step.held;
        return step;
    }

    // The list handling of one pass of menu input: up and down move `cs`
    // with wrap-around, "enter" chooses `cs`, "select_N" row N - 1.
    std::string cursor_check_ex(int& cursor) override
    {
        return quarn::testing::apply_list_action(next().action, cursor);
    }
    std::string key_check(int) override
    {
        return next().action;
    }
    void input_halt_input(int h) override
    {
        halts.push_back(h);
    }
    const std::set<quarn::snail::Key>& keys_of_last_check() override
    {
        return last_keys;
    }
    // Selection keys a, b, c ... named by their letter.
    quarn::snail::Key selection_key_from_index(int index) override
    {
        return index < 19 ? static_cast<quarn::snail::Key>(static_cast<int>(quarn::snail::Key::key_a) + index)
                          : quarn::snail::Key::none;
    }
    std::string key_short_name(quarn::snail::Key key) override
    {
        const int n = static_cast<int>(key) - static_cast<int>(quarn::snail::Key::key_a);
        return n >= 0 && n < 26 ? std::string(1, static_cast<char>('a' + n)) : std::string{};
    }
    void open_text_box(std::string& target) override
    {
        text_box = &target;
    }
    void close_text_box() override
    {
        ++text_box_closed;
        text_box = nullptr;
    }

    std::set<quarn::snail::Key> last_keys;
};

} // namespace quarn_test
