/*
 * Writes marked-up text one UTF-8 character at a time. gmes sets up a pen and a fixed-width face,
 * then draw_markup walks the bytes, giving plain characters to the pen and tag names to apply_tag,
 * which changes the pen's font, colour or position. The pen holds all the drawing state, so a tag
 * stays in force until another one changes it. The returned position lets a caller put the next
 * block below this one.
 */
#include "ui/markup.hpp"

#include <array>
#include <string_view>

#include "app/log.hpp"
#include "app/config_mirror.hpp"
#include "legacy/globals.hpp"
#include "media/utf8.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

// Compares whole characters, so `ch` must hold all the bytes of one. A mark found here is drawn
// past the right edge instead of wrapping.
bool is_kinsoku(std::string_view ch)
{
    static constexpr std::array<std::string_view, 7> marks{
        "\xE3\x80\x82", // 。
        "\xE3\x80\x81", // 、
        "\xE3\x80\x8D", // 」
        "\xE3\x80\x8F", // 』
        "\xEF\xBC\x81", // ！
        "\xEF\xBC\x9F", // ？
        "\xE2\x80\xA6", // …
    };
    for (const auto mark : marks)
    {
        if (ch == mark)
            return true;
    }
    return false;
}

// gmes fills this by position, from `left` to `shadow`, so the order of the fields must match its
// list.
struct Pen
{
    int left;
    int width;
    int x;
    int y;
    int size = 14;
    snail::Color color;
    bool shadow;
    int style = 0;

    // Reads `size`, so a tag that changes the size must set it before calling this.
    void select_font(int new_style)
    {
        style = new_style;
        ui::platform().font(size - 2 * en, style);
    }

    void draw(std::string_view ch, bool may_wrap)
    {
        // Only the starting point is tested: with left 20 and width 500, a character at 519 is
        // still drawn there and one at 520 moves to the next line, 16 pixels down at size 14.
        if (may_wrap && x >= left + width)
        {
            x = left;
            y += size + 2;
        }
        const std::string text{ch};
        if (shadow)
            ui::platform().mes(x + 1, y + 1, text, {180, 160, 140, 255});
        ui::platform().mes(x, y, text, color);
        // At size 14 a single byte moves the pen 7 pixels and a longer character 14. Halving
        // before doubling keeps the wide step at exactly two narrow ones for an odd size too.
        x += ch.size() == 1 ? size / 2 : 2 * (size / 2);
    }
};

// An unknown name changes nothing, and the tag is not drawn. "col" resets only the colour, while
// "def" also resets the size and style.
void apply_tag(std::string_view name, Pen& pen, const snail::Color& default_color)
{
    if (name == "emp1")
    {
        pen.select_font(4);
        pen.color = {50, 50, 255, 255};
    }
    else if (name == "emp2")
    {
        pen.select_font(1);
        pen.color = {40, 130, 40, 255};
    }
    else if (name == "title1")
    {
        pen.size = 12;
        pen.select_font(1);
        pen.color = {100, 50, 50, 255};
    }
    else if (name == "def")
    {
        pen.size = 14;
        pen.select_font(0);
        pen.color = default_color;
    }
    else if (name == "p")
    {
        pen.y += 24;
        pen.x = pen.left;
    }
    else if (name == "br")
    {
        pen.y += 16;
        pen.x = pen.left;
    }
    else if (name == "b")
    {
        pen.select_font(1);
    }
    else if (name == "green")
    {
        pen.color = {20, 120, 20, 255};
    }
    else if (name == "red")
    {
        pen.color = {120, 20, 20, 255};
    }
    else if (name == "col")
    {
        pen.color = default_color;
    }
}

// The pen moves by a fixed half em a character, which fits the glyphs of a
// monospaced face. The English texts' own face is proportional: drawn at
// those steps, its narrow letters stood apart ("Th is", "w ith"). In
// English the markup is written in the monospaced face of the language
// prompt; the player's face is selected again, at the last size and style,
// when the text is done.
class MonospacedFace
{
public:
    MonospacedFace()
        : _kept(g_config.font_file)
    {
        if (en)
            g_config.font_file = language_chooser_font;
    }

    ~MonospacedFace()
    {
        g_config.font_file = _kept;
    }

    // A copy would write the saved face back a second time, at the end of its own life.
    MonospacedFace(const MonospacedFace&) = delete;
    MonospacedFace& operator=(const MonospacedFace&) = delete;

private:
    std::string _kept;
};

std::pair<int, int> draw_markup(std::string_view all, Pen& pen, int x, const snail::Color& color)
{

    std::size_t at = 0;
    while (at < all.size())
    {
        // The min keeps a sequence cut off at the end of the text from reaching past it.
        const std::size_t length = std::min(
            snail::detail::utf8_sequence_length(static_cast<unsigned char>(all[at])),
            all.size() - at);
        const auto ch = all.substr(at, length);
        at += length;
        if (is_kinsoku(ch))
        {
            pen.draw(ch, false);
        }
        else if (ch == "<")
        {
            const auto close = all.find('>', at);
            if (close == std::string_view::npos)
            {
                log::error("text") << "Invalid notation: missing '>'";
                // What stood before the "<" is already drawn, so the next block still starts below
                // it.
                return {x, pen.y + pen.size + 4};
            }
            apply_tag(all.substr(at, close - at), pen, color);
            at = close + 1;
        }
        else if (ch == "^")
        {
            // "^<b>" shows "<b>" as text: the "<" is taken here and the rest follows as plain
            // characters. After a "^" at the very end nothing is left to take, and the loop stops.
            const auto literal = all.substr(at, at < all.size() ? 1 : 0);
            at += literal.size();
            pen.draw(literal, true);
            if (literal.empty())
                break;
        }
        else
        {
            pen.draw(ch, true);
        }
    }
    return {x, pen.y + pen.size + 4};
}

} // namespace

std::pair<int, int> gmes(const std::string& text, int x, int y, int width, const snail::Color& color, bool shadow)
{
    Pen pen{x, width, x, y, 14, color, shadow};
    // Empty text still takes up one line: 18 is the size 14 plus the gap of 4 that draw_markup
    // adds.
    std::pair<int, int> next{x, y + 18};
    {
        const MonospacedFace face;
        pen.select_font(0);
        if (!text.empty())
            next = draw_markup(text, pen, x, color);
    }
    // The block above has ended, so the player's face is back in the configuration before this
    // call selects the font.
    if (en)
        ui::platform().font(pen.size - 2 * en, pen.style);
    return next;
}

} // namespace quarn
