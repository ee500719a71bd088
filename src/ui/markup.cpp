#include "ui/markup.hpp"

#include <array>
#include <string_view>

#include "app/log.hpp"
#include "game/state/variables.hpp"
#include "media/utf8.hpp"
#include "ui/canvas.hpp"

namespace quarn
{

namespace
{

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

struct Pen
{
    int left;
    int width;
    int x;
    int y;
    int size = 14;
    snail::Color color;
    bool shadow;

    void select_font(int style) const
    {
        ui::canvas().font(size - 2 * en, style);
    }

    void draw(std::string_view ch, bool may_wrap)
    {
        if (may_wrap && x >= left + width)
        {
            x = left;
            y += size + 2;
        }
        const std::string text{ch};
        if (shadow)
            ui::canvas().mes(x + 1, y + 1, text, {180, 160, 140, 255});
        ui::canvas().mes(x, y, text, color);
        x += ch.size() == 1 ? size / 2 : 2 * (size / 2);
    }
};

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

} // namespace

std::pair<int, int> gmes(const std::string& text, int x, int y, int width, const snail::Color& color, bool shadow)
{
    Pen pen{x, width, x, y, 14, color, shadow};
    pen.select_font(0);
    if (text.empty())
        return {x, y + 18};

    const std::string_view all{text};
    std::size_t at = 0;
    while (at < all.size())
    {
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
                return {x, pen.y + pen.size + 4};
            }
            apply_tag(all.substr(at, close - at), pen, color);
            at = close + 1;
        }
        else if (ch == "^")
        {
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

} // namespace quarn
