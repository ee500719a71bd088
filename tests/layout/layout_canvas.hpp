#pragma once

// A canvas that draws through the real one and remembers, for everything
// drawn into buffer 0 (the screen), the rectangle it covers: texts measured
// in the font in use, asset pictures at their size, copies from other
// buffers at their destination. At a moment of the screen's life (when it
// waits for input) `problems()` names every text or picture that leaves the
// window and every two visible texts that lie on one another. A text that a
// later opaque picture or box hides completely is no longer visible: a
// window drawn over the HUD hides the HUD's texts under it.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "media/color.hpp"
#include "game/state/variables.hpp"
#include "support/forwarding_platform.hpp"
#include "ui/platform.hpp"
#include "ui/screen_layout.hpp"

namespace quarn_layout
{

struct Box
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    int right() const
    {
        return x + w;
    }
    int bottom() const
    {
        return y + h;
    }
    bool contains(int px, int py) const
    {
        return px >= x && px < right() && py >= y && py < bottom();
    }
};

inline std::string box_text(const Box& b)
{
    return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + " x " +
        std::to_string(b.h) + ")";
}

struct Mark
{
    enum class Kind
    {
        text,
        picture,
        box,
    };
    Kind kind = Kind::text;
    /// The text, or the picture's asset id or source buffer.
    std::string label;
    Box box;
    /// Whether it hides what lies under it.
    bool opaque = false;
    bool hidden = false;
    /// A text whose letters a later opaque picture covers in part: a
    /// window drawn over another window's title leaves a sliver of it.
    std::string partly_under;
    /// The opaque pictures drawn after it over some of it.
    std::vector<Box> covered_by;
    /// The text of the line before it in the same drawing of a text of
    /// several lines; empty for a first line.
    std::string line_before;
};

/// Two texts that a screen draws over one another on purpose, found by a
/// part of each text.
struct AllowedOverlap
{
    std::string first;
    std::string second;
    std::string reason;
    /// The tour stop where it is allowed; empty: everywhere.
    std::string stop = {};
};

/// A picture or a text that a screen draws past the window's edge on
/// purpose, where the window cuts it: a frame tiled up to the edge, a
/// background, a line longer than the window.
struct AllowedOffWindow
{
    /// The picture's asset id or source, or the whole text.
    std::string picture;
    /// The tour stop where it is allowed; empty: everywhere.
    std::string stop;
    std::string reason;
};

class LayoutCanvas : public quarn_test::ForwardingPlatform
{
public:
    // The map view is drawn past the canvas; the HUD is drawn through it
    // right after, whenever a frame is composed, and its first picture is
    // the frame of the player's life gauge. The canvas listens there, so
    // that what a newly composed map view covers leaves the record, on any
    // frame of any screen (a frame of play composes several views before
    // it is looked at).
    explicit LayoutCanvas(quarn::ui::Platform& inner)
        : ForwardingPlatform(inner)
    {
    }
    LayoutCanvas(const LayoutCanvas&) = delete;
    LayoutCanvas& operator=(const LayoutCanvas&) = delete;

    std::vector<Mark> marks;
    /// The window's size, once known: a picture that covers it all starts
    /// the record anew.
    int window_w = 0;
    int window_h = 0;
    /// Runs at every wait, after the real one.
    std::function<void()> on_await;
    /// Runs at every presented frame, after the real one.
    std::function<void()> on_redraw;

    void forget()
    {
        marks.clear();
        for (auto& [buffer, saved] : _saved)
            saved.marks_before = 0;
    }

    /// The map view was composed again: it is drawn past the canvas, over
    /// the map area (the window above `map_bottom`), so what the record
    /// holds there is gone from the screen. Call it where a frame's map
    /// view is drawn (the HUD follows it).
    void map_view_drawn(int map_bottom)
    {
        std::erase_if(marks, [&](const Mark& m) {
            return m.box.x >= 0 && m.box.y >= 0 && m.box.right() <= quarn::windoww && m.box.bottom() <= map_bottom;
        });
    }

    /// What is wrong with the screen as drawn since the last `forget`.
    std::vector<std::string> problems(
        int window_w,
        int window_h,
        const std::vector<AllowedOverlap>& allowed,
        const std::vector<AllowedOffWindow>& off_window = {}) const
    {
        std::vector<std::string> found;
        const Box window{0, 0, window_w, window_h};
        for (const auto& m : marks)
        {
            if (m.kind == Mark::Kind::box || m.box.w <= 0 || m.box.h <= 0)
                continue;
            if (std::any_of(off_window.begin(), off_window.end(), [&](const auto& o) { return o.picture == m.label; }))
                continue;
            // One pixel of slack: outlines and anti-aliasing.
            if (m.box.x < window.x - 1 || m.box.y < window.y - 1 || m.box.right() > window.right() + 1 ||
                m.box.bottom() > window.bottom() + 1)
            {
                found.push_back(
                    std::string{m.kind == Mark::Kind::text ? "text" : "picture"} + " [" + m.label + "] at " +
                    box_text(m.box) + " leaves the " + std::to_string(window_w) + " x " + std::to_string(window_h) +
                    " window");
            }
        }
        std::vector<const Mark*> texts;
        for (const auto& m : marks)
            if (m.kind == Mark::Kind::text && !m.hidden && m.box.w > 0 && !blank(m.label))
                texts.push_back(&m);
        for (std::size_t i = 0; i < texts.size(); ++i)
        {
            for (std::size_t j = i + 1; j < texts.size(); ++j)
            {
                const Box a = ink(texts[i]->box);
                const Box b = ink(texts[j]->box);
                const int dx = std::min(a.right(), b.right()) - std::max(a.x, b.x);
                const int dy = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
                if (dx <= 1 || dy <= 1)
                    continue;
                // The same text drawn twice at one place (a redrawn row),
                // or a pixel apart (the text over its shadow).
                if (texts[i]->label == texts[j]->label && std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1)
                    continue;
                // A text written letter by letter with its shadow: each
                // letter and its shadow a pixel apart, neighbours touching
                // by their side bearings, on one line.
                if (one_letter(texts[i]->label) && one_letter(texts[j]->label) && std::abs(a.y - b.y) <= 1)
                    continue;
                if (is_allowed(texts[i]->label, texts[j]->label, allowed))
                    continue;
                // Where they meet lies under a picture drawn after the first
                // (a prompt's window over a number on the map, its own text
                // on top): what shows there is one text or none.
                const Box met = intersection(a, b);
                const auto hides_met = [&](const Mark* t) {
                    return std::any_of(t->covered_by.begin(), t->covered_by.end(),
                                       [&](const Box& c) { return inside(met, c); });
                };
                if (hides_met(texts[i]) || hides_met(texts[j]))
                    continue;
                found.push_back(
                    "texts [" + texts[i]->label + "] at " + box_text(texts[i]->box) + " and [" + texts[j]->label +
                    "] at " + box_text(texts[j]->box) + " overlap");
            }
        }
        // A small picture (an item, a character, an icon) drawn over a text
        // that is still visible: the picture hides some of its letters.
        for (std::size_t i = 0; i < marks.size(); ++i)
        {
            const auto& t = marks[i];
            if (t.kind != Mark::Kind::text || t.hidden || blank(t.label))
                continue;
            const Box a = ink(t.box);
            for (std::size_t j = i + 1; j < marks.size(); ++j)
            {
                const auto& p = marks[j];
                if (p.kind != Mark::Kind::picture || !p.opaque || p.box.w > 96 || p.box.h > 96 ||
                    p.box.w * p.box.h < 144)
                    continue;
                const int dx = std::min(a.right(), p.box.right()) - std::max(a.x, p.box.x);
                const int dy = std::min(a.bottom(), p.box.bottom()) - std::max(a.y, p.box.y);
                if (dx <= 3 || dy <= 3)
                    continue;
                if (is_allowed(t.label, "picture " + p.label, allowed))
                    continue;
                // The text drawn again in its place after the picture
                // stands over it.
                const bool drawn_again = std::any_of(marks.begin() + static_cast<std::ptrdiff_t>(j) + 1, marks.end(),
                                                     [&](const Mark& m) {
                                                         return m.kind == Mark::Kind::text && m.label == t.label &&
                                                             m.box.x == t.box.x && m.box.y == t.box.y;
                                                     });
                if (drawn_again)
                    continue;
                found.push_back(
                    "picture [" + p.label + "] at " + box_text(p.box) + " lies over text [" + t.label + "] at " +
                    box_text(t.box));
            }
        }
        // A text that starts on a window's panel (a picture of window size
        // drawn before it) and runs past the panel's right edge.
        for (std::size_t i = 0; i < marks.size(); ++i)
        {
            const auto& t = marks[i];
            if (t.kind != Mark::Kind::text || t.hidden || blank(t.label))
                continue;
            const Box a = ink(t.box);
            for (std::size_t j = i; j-- > 0;)
            {
                const auto& p = marks[j];
                if (p.kind != Mark::Kind::picture || !p.opaque || p.box.w < 160 || p.box.h < 60 ||
                    (p.box.w >= window_w && p.box.h >= window_h) || !p.box.contains(a.x + 1, a.y + a.h / 2))
                    continue;
                if (a.right() > p.box.right() + 1 && !is_allowed(t.label, "panel " + p.label, allowed))
                {
                    found.push_back(
                        "text [" + t.label + "] at " + box_text(t.box) + " runs out of its panel [" + p.label +
                        "] at " + box_text(p.box));
                }
                break;
            }
        }
        // A number broken between two lines of a Japanese text: "金貨4"
        // over "40枚" reads as four coins.
        const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
        const auto japanese = [](const std::string& t) {
            return std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        };
        for (const auto& m : marks)
        {
            const auto& before = m.line_before;
            if (m.kind == Mark::Kind::text && !m.hidden && !before.empty() && is_digit(before.back()) &&
                is_digit(m.label.front()) && (japanese(before) || japanese(m.label)))
            {
                found.push_back("a number is broken between the lines [" + before + "] and [" + m.label + "] at " +
                                box_text(m.box));
            }
        }
        for (const auto& m : marks)
        {
            if (m.kind == Mark::Kind::text && !m.hidden && !m.partly_under.empty() && !blank(m.label) &&
                !is_allowed(m.label, "partly " + m.partly_under, allowed))
            {
                found.push_back("text [" + m.label + "] at " + box_text(m.box) + " is partly covered by [" +
                                m.partly_under + "]");
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

    void gsel(int buffer) override
    {
        _buffer = buffer;
        _saved.erase(buffer);
        inner().gsel(buffer);
    }
    void gsel_part(int buffer, int width, int height) override
    {
        _buffer = buffer;
        inner().gsel_part(buffer, width, height);
    }
    int current_buffer() override
    {
        _buffer = inner().current_buffer();
        return _buffer;
    }
    void gmode(int mode, int alpha) override
    {
        _alpha = alpha;
        inner().gmode(mode, alpha);
    }
    void gcopy(int source, int sx, int sy, int w, int h, int x, int y) override
    {
        // An area of the screen saved to a buffer and copied back to the
        // same place puts back what was there (an animation's frame
        // undone): it draws nothing new.
        // What was drawn there after the save is gone again.
        if (_buffer != 0 && source == 0 && x == 0 && y == 0)
            _saved[_buffer] = {{sx, sy, w, h}, marks.size()};
        const auto saved = _saved.find(source);
        const bool restores = _buffer == 0 && sx == 0 && sy == 0 && saved != _saved.end() &&
            saved->second.area.x == x && saved->second.area.y == y && saved->second.area.w == w &&
            saved->second.area.h == h;
        if (restores)
        {
            const Box area = saved->second.area;
            std::size_t k = 0;
            std::erase_if(marks, [&](const Mark& m) {
                const bool after = k++ >= saved->second.marks_before;
                return after && m.box.x >= area.x && m.box.y >= area.y && m.box.right() <= area.right() &&
                    m.box.bottom() <= area.bottom();
            });
        }
        else
        {
            picture("buffer " + std::to_string(source), {x, y, w, h}, source);
        }
        inner().gcopy(source, sx, sy, w, h, x, y);
    }
    void gcopy_stretched(int source, int sx, int sy, int w, int h, int x, int y, int dw, int dh) override
    {
        picture("buffer " + std::to_string(source), {x, y, dw, dh}, source);
        inner().gcopy_stretched(source, sx, sy, w, h, x, y, dw, dh);
    }
    void gcopy_c(int source, int sx, int sy, int w, int h, int cx, int cy) override
    {
        picture("buffer " + std::to_string(source), {cx - w / 2, cy - h / 2, w, h}, source);
        inner().gcopy_c(source, sx, sy, w, h, cx, cy);
    }
    void grotate(int source, int sx, int sy, int w, int h, int cx, int cy, double radians) override
    {
        // The item picture of buffer 1 turned to its way: a thrown or shot
        // item in flight, which hides what it passes over.
        // Its square is mostly see-through: it hides no text whole, but
        // the item drawn over letters cuts them.
        if (source == 1 && _buffer == 0 && _alpha >= 200)
            marks.push_back(Mark{Mark::Kind::picture, "flying item", {cx - w / 2, cy - h / 2, w, h}, true, false});
        inner().grotate(source, sx, sy, w, h, cx, cy, radians);
    }
    void boxf(int x, int y, int w, int h, const quarn::snail::Color& c) override
    {
        if (_buffer == 0)
            add(Mark::Kind::box, "box", {x, y, w, h}, c.a >= 200);
        inner().boxf(x, y, w, h, c);
    }
    void mes(int x, int y, const std::string& text, const quarn::snail::Color& c) override
    {
        text_marks(x, y, text, text.size() > 24);
        inner().mes(x, y, text, c);
    }
    void text_with_outline(
        const std::string& text,
        int x,
        int y,
        const quarn::snail::Color& c,
        const quarn::snail::Color& shadow) override
    {
        text_marks(x, y, text, false);
        inner().text_with_outline(text, x, y, c, shadow);
    }
    void set_text_alignment(int h, int v) override
    {
        _align_h = h;
        _align_v = v;
        inner().set_text_alignment(h, v);
    }
    void draw(const std::string& id, int x, int y) override
    {
        if (_buffer == 0 && id == "hp_bar_frame" && x == quarn::inf_hpx && y == quarn::inf_hpy)
            map_view_drawn(quarn::inf_ver);
        const auto [w, h] = inner().asset_size(id);
        picture(id, {x, y, w, h}, -1);
        inner().draw(id, x, y);
    }
    void draw_region(const std::string& id, int x, int y, int sx, int sy, int w, int h) override
    {
        picture(id, {x, y, w, h}, -1);
        inner().draw_region(id, x, y, sx, sy, w, h);
    }
    void draw_region(const std::string& id, int x, int y, int sx, int sy, int w, int h, int dw, int dh) override
    {
        picture(id, {x, y, dw, dh}, -1);
        inner().draw_region(id, x, y, sx, sy, w, h, dw, dh);
    }
    void draw_region_centered(const std::string& id, int x, int y, int sx, int sy, int w, int h, int dw, int dh)
        override
    {
        picture(id, {x - dw / 2, y - dh / 2, dw, dh}, -1);
        inner().draw_region_centered(id, x, y, sx, sy, w, h, dw, dh);
    }
    void draw_indexed(const std::string& id, int x, int y, int index) override
    {
        const auto [w, h] = inner().asset_size(id);
        picture(id, {x, y, w, h}, -1);
        inner().draw_indexed(id, x, y, index);
    }
    void draw_bar(const std::string& id, int x, int y, int w, int h, int n) override
    {
        picture(id, {x, y, w, h}, -1);
        inner().draw_bar(id, x, y, w, h, n);
    }
    void asset_load(const std::string& id) override
    {
        inner().asset_load(id);
        _buffer = inner().current_buffer();
    }
    void redraw() override
    {
        inner().redraw();
        if (on_redraw)
            on_redraw();
    }
    void await(int ms) override
    {
        inner().await(ms);
        if (on_await)
            on_await();
    }
    void prepare_item_image(int chip, int color) override
    {
        inner().prepare_item_image(chip, color);
        _buffer = inner().current_buffer();
    }

private:
    static bool one_letter(const std::string& text)
    {
        // One UTF-8 sequence: a lead byte and its continuation bytes.
        return !text.empty() &&
            std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }) ==
            1;
    }

    static bool blank(const std::string& text)
    {
        return text.find_first_not_of(" \t\n") == std::string::npos;
    }

    // The part of a text's line box that its letters fill: the line box
    // holds room above and below the letters.
    static Box ink(const Box& line)
    {
        const int inset = line.h / 5;
        return {line.x, line.y + inset, line.w, std::max(line.h - 2 * inset, 1)};
    }

    static bool contains_part(const std::string& text, const std::string& part)
    {
        // An empty part stands for any text.
        return part.empty() || text.find(part) != std::string::npos;
    }

    static bool is_allowed(const std::string& a, const std::string& b, const std::vector<AllowedOverlap>& allowed)
    {
        for (const auto& o : allowed)
        {
            if ((contains_part(a, o.first) && contains_part(b, o.second)) ||
                (contains_part(b, o.first) && contains_part(a, o.second)))
                return true;
        }
        return false;
    }

    void add(Mark::Kind kind, const std::string& label, const Box& box, bool opaque)
    {
        // An opaque picture over the whole window hides all drawn before.
        if (opaque && window_w > 0 && box.x <= 0 && box.y <= 0 && box.right() >= window_w &&
            box.bottom() >= window_h)
        {
            marks.clear();
        }
        if (opaque && box.w >= 16 && box.h >= 16)
        {
            for (auto& m : marks)
            {
                if (m.kind != Mark::Kind::text || m.hidden)
                    continue;
                m.hidden = covered(m.box, box);
                if (!m.hidden)
                {
                    if (intersection(m.box, box).w > 0)
                        m.covered_by.push_back(box);
                    trim_covered_end(m.box, box);
                    if (m.partly_under.empty() && covers_part(m.box, box))
                        m.partly_under = label;
                }
            }
            // What lies wholly under it, inside the window, is gone from
            // the screen: a screen redrawn frame after frame (a card match)
            // keeps only what shows.
            const Box window{0, 0, window_w, window_h};
            if (window_w > 0)
            {
                std::erase_if(marks, [&](const Mark& m) {
                    return inside(m.box, box) && inside(m.box, window) &&
                        (m.kind != Mark::Kind::text || m.hidden);
                });
            }
        }
        marks.push_back(Mark{kind, label, box, opaque, false});
    }

    // A box drawn over one end of a text, its whole height, leaves only
    // the other end on the screen: a prompt over a window's line.
    static void trim_covered_end(Box& text, const Box& latest)
    {
        const Box in = ink(text);
        if (latest.y > in.y || latest.bottom() < in.bottom())
            return;
        if (latest.x <= text.x && latest.right() > text.x && latest.right() < text.right())
        {
            text.w = text.right() - latest.right();
            text.x = latest.right();
        }
        else if (latest.x > text.x && latest.x < text.right() && latest.right() >= text.right())
        {
            text.w = latest.x - text.x;
        }
    }

    // A text is hidden once its four corners and its centre lie under
    // opaque drawing that came after it; pictures come in pieces (a window
    // is drawn from tiles), so each point may be covered by another piece.
    bool covered(const Box& text, const Box& latest) const
    {
        const Box in = ink(text);
        const std::pair<int, int> points[] = {
            {in.x + 1, in.y + 1},
            {in.right() - 2, in.y + 1},
            {in.x + 1, in.bottom() - 2},
            {in.right() - 2, in.bottom() - 2},
            {in.x + in.w / 2, in.y + in.h / 2},
        };
        for (const auto& [px, py] : points)
        {
            bool under = latest.contains(px, py);
            for (auto it = marks.rbegin(); !under && it != marks.rend(); ++it)
            {
                if (&it->box == &text)
                    break;
                under = it->kind != Mark::Kind::text && it->opaque && it->box.w >= 8 && it->box.h >= 8 &&
                    it->box.contains(px, py);
            }
            if (!under)
                return false;
        }
        return true;
    }

    // The part two boxes share; of width 0 when they do not meet.
    static Box intersection(const Box& a, const Box& b)
    {
        const int x = std::max(a.x, b.x);
        const int y = std::max(a.y, b.y);
        const int w = std::min(a.right(), b.right()) - x;
        const int h = std::min(a.bottom(), b.bottom()) - y;
        return w > 0 && h > 0 ? Box{x, y, w, h} : Box{0, 0, 0, 0};
    }

    static bool inside(const Box& inner, const Box& outer)
    {
        return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
            inner.bottom() <= outer.bottom();
    }

    // The latest picture covers the middle of a text's letters over part
    // of their height but not the whole text: some letters are cut.
    static bool covers_part(const Box& text, const Box& latest)
    {
        const Box in = ink(text);
        const int dx = std::min(in.right(), latest.right()) - std::max(in.x, latest.x);
        const int top = std::max(in.y, latest.y);
        const int bottom = std::min(in.bottom(), latest.bottom());
        return dx > 3 && bottom - top > 2 && (top > in.y + 1 || bottom < in.bottom() - 1);
    }

    void picture(const std::string& label, const Box& box, int source)
    {
        if (_buffer != 0 || source == 0)
            return;
        add(Mark::Kind::picture, label, box, _alpha >= 200 && label != "buffer 1");
    }

    void text_marks(int x, int y, const std::string& text, bool lines)
    {
        if (_buffer != 0 || text.empty())
            return;
        std::vector<std::string> parts;
        if (lines)
        {
            std::istringstream in{text};
            for (std::string l; std::getline(in, l);)
                parts.push_back(l);
        }
        else
        {
            parts.push_back(text);
        }
        int line_y = y;
        std::string line_before;
        for (auto part : parts)
        {
            std::string shown;
            for (const char c : part)
                shown += c == '\t' ? std::string(4, ' ') : std::string(1, c);
            const auto [w, h] = shown.empty() ? std::pair{0, 0} : inner().text_size(shown);
            int at_x = x;
            int at_y = line_y;
            if (_align_h == 2)
                at_x -= w;
            else if (_align_h == 1)
                at_x -= w / 2;
            if (_align_v == 2)
                at_y -= h;
            else if (_align_v == 1)
                at_y -= h / 2;
            // Spaces at the end take room but draw nothing.
            const auto last = shown.find_last_not_of(' ');
            const int inked = last == std::string::npos || last + 1 == shown.size()
                ? w
                : inner().text_size(shown.substr(0, last + 1)).first;
            if (!shown.empty())
            {
                add(Mark::Kind::text, shown, {at_x, at_y, inked, h}, false);
                marks.back().line_before = line_before;
            }
            line_before = shown;
            const auto [lw, lh] = inner().text_size("X");
            static_cast<void>(lw);
            line_y += lh;
        }
    }
    /// Per buffer, the area of the screen last saved into it at its origin,
    /// and how many marks the record held then.
    struct Saved
    {
        Box area;
        std::size_t marks_before = 0;
    };
    std::map<int, Saved> _saved;
    int _buffer = 0;
    int _alpha = 255;
    int _align_h = 0;
    int _align_v = 0;
};

} // namespace quarn_layout
