#include "text/message.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/strutil.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/draw/draw_asset.hpp"
#include "game/state/game_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "media/utf8.hpp"
#include "text/message_log.hpp"
#include "ui/ui_input.hpp"
#include "ui/platform.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace detail
{
std::vector<LogObserver*> observers;
} // namespace detail

namespace
{

// Index of the current window line.
int msgline = 0;

constexpr const char* note_symbol = "♪";
constexpr std::size_t note_symbol_bytes = 3;

// The window's line count, kept inside the ring of window lines.
int ring_size()
{
    return std::clamp(inf_maxlog, 1, 500);
}

// Bytes of the UTF-8 character at `pos`, never past the end.
std::size_t char_bytes(const std::string& s, std::size_t pos)
{
    const auto n = snail::detail::utf8_sequence_length(
        static_cast<unsigned char>(s[pos]));
    return std::min(n, s.size() - pos);
}

int char_columns(const std::string& s, std::size_t pos)
{
    return snail::detail::utf8_columns(static_cast<unsigned char>(s[pos]));
}

bool is_closing_punctuation(const std::string& s, std::size_t pos)
{
    static const char* const marks[] = {
        "。", "、", "」", "』", "！", "？", "…", "♪"};
    for (const char* mark : marks)
    {
        if (s.compare(pos, std::char_traits<char>::length(mark), mark) == 0)
        {
            return true;
        }
    }
    return false;
}

// The background strips of the window under one line, in slices of at most
// 192 pixels: `source_y` in the contents picture, drawn at `y`.
void draw_window_contents(int source_y, int y, int height)
{
    const int width = windoww - inf_msgx;
    for (int k = 0; k <= width / 192; ++k)
    {
        const int slice = k == width / 192 ? width % 192 : 192;
        if (slice > 0)
        {
            draw_region(
                "message_window_contents",
                inf_msgx + 192 * k,
                y,
                0,
                source_y,
                slice,
                height);
        }
    }
}

// The row of `c_col` of a colour index (a value from Lua may be negative).
int color_row(ColorIndex c)
{
    return (static_cast<int>(c) % 21 + 21) % 21;
}

// The "more" label's pause between frames.
void halt_pause()
{
    await(g_config.general_wait / 3);
}

} // namespace



snail::Color text_color(ColorIndex c)
{
    const auto row = static_cast<std::size_t>(color_row(c));
    const auto channel = [row](std::size_t i) {
        return static_cast<std::uint8_t>(255 - (c_col(i, row) & 0xFF));
    };
    return {channel(0), channel(1), channel(2), 255};
}



LogObserver::~LogObserver()
{
    unsubscribe_log(this);
}

void subscribe_log(LogObserver* observer)
{
    detail::observers.push_back(observer);
}

void notify_log_observers(const std::string& text)
{
    // A copy: an observer may unsubscribe itself.
    const auto observers = detail::observers;
    for (auto* observer : observers)
    {
        if (observer)
        {
            observer->update(text);
        }
    }
}

void unsubscribe_log(LogObserver* observer)
{
    auto& list = detail::observers;
    const auto it = std::find(list.begin(), list.end(), observer);
    if (it != list.end())
    {
        list.erase(it);
    }
}



Message& Message::instance()
{
    static Message the_message;
    return the_message;
}

std::string& Message::current_line()
{
    return window_lines[static_cast<std::size_t>(msgline % ring_size())];
}

void Message::_txt_internal(const std::string& message)
{
    text = message;
    _txt_conv();
    color = {255, 255, 255, 255};
}

void Message::txtef(ColorIndex c)
{
    color = text_color(c);
    keep_color = color_row(c) == 5;
}

void Message::linebreak()
{
    if (new_turn)
    {
        return;
    }
    if (strlen_u(current_line()) >= 5)
    {
        _msg_newline();
        column = 2;
    }
}

void Message::clear()
{
    text.clear();
    for (int i = 0; i < 3; ++i)
    {
        _msg_newline();
    }
}

void Message::buffered_message_begin(const std::string& message)
{
    _msg_newline();
    text = message;
}

void Message::buffered_message_append(const std::string& message)
{
    // English sentences collected into one message need a blank between
    // them; Japanese ones run on.
    if (!jp && !text.empty() && text.back() != ' ' && !message.empty() && message.front() != ' ')
        text += ' ';
    text += message;
}

void Message::buffered_message_end()
{
    _txt_conv();
}

void Message::_txt_conv()
{
    // 1. Nothing to print.
    if (text.empty())
    {
        return;
    }

    // 2. The observers see the text as the caller gave it.
    notify_log_observers(text);

    // 3. The first message of a turn that meets a used line starts a new
    // one, fades the older lines and is stamped or indented.
    if (new_turn && !current_line().empty())
    {
        _msg_newline();
        new_turn = false;
        if (g_config.message_transparency != 0)
        {
            gmode(2, g_config.message_transparency * 20);
            draw_window_contents(0, inf_msgy + 5, 3 * inf_msgspace);
        }
        if (g_config.message_add_timestamps)
        {
            char stamp[16];
            std::snprintf(
                stamp, sizeof stamp, "[%02d] ", game_data.date.minute % 100);
            text = stamp + text;
        }
        else
        {
            column = 2;
        }
    }

    // 4. A message that must not repeat itself on this line.
    if (no_repeat)
    {
        if (text == last_text)
        {
            return;
        }
        last_text = text;
        no_repeat = false;
    }

    if (jp)
    {
        _print_japanese();
    }
    else
    {
        _print_english();
    }

    keep_color = false;
}

void Message::_print_english()
{
    if (continue_sentence)
    {
        continue_sentence = false;
    }
    else
    {
        if (text.find('"') != std::string::npos && !keep_color)
        {
            color = speech_color;
        }
        // Only ASCII letters change; a byte of 0x80 or more (a UTF-8
        // lead byte) stays as it is.
        const auto first = static_cast<unsigned char>(text[0]);
        if (first < 0x80)
        {
            text[0] = static_cast<char>(std::toupper(first));
        }
    }

    text += ' ';
    const auto max = static_cast<std::size_t>(std::max(inf_maxmsglen, 0));
    for (auto space = text.find(' '); space != std::string::npos;
         space = text.find(' '))
    {
        const std::size_t n = space + 1;
        // A blank after a blank already on the line (two messages, or a
        // doubled blank inside one) would leave a double gap. Blanks that
        // open a line are its indent and stay ("   Welcome traveler!").
        const auto& line = current_line();
        if (n == 1 && !line.empty() && line.back() == ' ' &&
            line.find_first_not_of(' ') != std::string::npos)
        {
            text.erase(0, 1);
            continue;
        }
        if (n > max)
        {
            // A word longer than a whole line: cut into pieces of whole
            // characters that fit, each on a line of its own and at least
            // one character long.
            if (!current_line().empty())
            {
                _msg_newline();
            }
            std::size_t done = 0;
            while (done < n)
            {
                const std::size_t room = max > column ? max - column : 0;
                std::size_t piece = char_bytes(text, done);
                while (done + piece < n &&
                       piece + char_bytes(text, done + piece) <= room)
                {
                    piece += char_bytes(text, done + piece);
                }
                std::string chunk = text.substr(done, piece);
                current_line() += chunk;
                _msg_write(chunk);
                column += piece;
                done += piece;
                if (done < n)
                {
                    _msg_newline();
                }
            }
            text.erase(0, n);
            continue;
        }
        if (column + n > max)
        {
            _msg_newline();
        }
        std::string word = text.substr(0, n);
        current_line() += word;
        _msg_write(word);
        column += n;
        text.erase(0, n);
    }

    current_line() += text;
    _msg_write(text);
    column += text.size();
}

void Message::_print_japanese()
{
    if (text.size() >= 3 && text.find("「") != std::string::npos &&
        !keep_color)
    {
        color = speech_color;
    }

    const auto max = static_cast<std::size_t>(std::max(inf_maxmsglen, 0));
    std::size_t w = 0;
    // Every round but the last draws at least one character, so the text
    // runs out.
    while (true)
    {
        w = static_cast<std::size_t>(strlen_u(text));
        if (column + 4 > max && !text.empty())
        {
            _msg_newline();
        }
        if (column + w <= max)
        {
            break;
        }

        std::size_t pos = 0;
        std::size_t width = 0;
        while (pos < text.size())
        {
            const auto cw = static_cast<std::size_t>(char_columns(text, pos));
            pos += char_bytes(text, pos);
            width += cw;
            if (column + width <= max)
            {
                continue;
            }
            // This character passed the line end; closing punctuation may
            // follow it onto the line.
            while (column + width <= max + 2 && pos < text.size() &&
                   is_closing_punctuation(text, pos))
            {
                width += static_cast<std::size_t>(char_columns(text, pos));
                pos += char_bytes(text, pos);
            }
            break;
        }

        std::string chunk = text.substr(0, pos);
        current_line() += chunk;
        _msg_write(chunk);
        text.erase(0, pos);
        if (text.empty() || text == " ")
        {
            w = width + text.size();
            break;
        }
        _msg_newline();
    }

    current_line() += text;
    _msg_write(text);
    column += w;
}

void Message::_msg_write(std::string& chunk)
{
    // The window line already ends with the chunk as it was given.
    const auto given_size = chunk.size();
    // Note symbols become two spaces and a small picture.
    for (auto found = strutil::find_widthwise(chunk, note_symbol);
         found.first != -1;
         found = strutil::find_widthwise(chunk, note_symbol))
    {
        const auto at = static_cast<std::size_t>(found.first);
        const auto digit_at = at + note_symbol_bytes;
        const int d = quarn::stoi(chunk.substr(digit_at, 1));
        if (jp && d == 0)
        {
            break;
        }
        chunk.replace(at, d == 0 ? note_symbol_bytes : note_symbol_bytes + 1, "  ");
        gmode(2, 255);
        draw_indexed(
            "message_symbol",
            (static_cast<int>(found.second) + static_cast<int>(column)) * 7 +
                inf_msgx + 3 * en + 7,
            inf_msgy + 3 * inf_msgspace + 5,
            2 * d);
    }

    font(14 - 2 * en, 0);
    gmode(0, 255);
    if (!chunk.empty())
    {
        int x = inf_msgx + 7 * static_cast<int>(column) + 6;
        if (!jp)
        {
            // English letters are narrower or wider than a column: a word
            // goes right after the text before it on the line, so that the
            // blanks between words come out even.
            const auto& line = current_line();
            const auto drawn = line.size() >= given_size ? line.size() - given_size : 0;
            const auto lead = column >= drawn ? column - drawn : 0;
            x = inf_msgx + 7 * static_cast<int>(lead) + 6;
            if (drawn > 0)
            {
                x += ui::platform().text_size(line.substr(0, drawn)).first;
            }
        }
        mes(x, vfix + inf_msgy + 3 * inf_msgspace + 5, chunk, color);
    }
    message_log.append(chunk, color);
}

void Message::_msg_newline()
{
    message_log.linebreak();

    column = 0;
    ++msgline;
    if (msgline >= ring_size())
    {
        msgline = 0;
    }
    current_line().clear();

    // The three lower lines move up by one.
    gmode(0, 255);
    gcopy(
        0,
        inf_msgx,
        inf_msgy + inf_msgspace + 5,
        windoww - inf_msgx,
        3 * (inf_msgspace + en),
        inf_msgx,
        inf_msgy + 5);
    draw_window_contents(
        inf_msgspace * (msgline % 4),
        inf_msgy + 3 * inf_msgspace + 2 * en + 5,
        inf_msgspace);

    gmode(2, 255);
    last_text.clear();
}



void txt(const std::string& text)
{
    Message::instance()._txt_internal(text);
}

void txt(const std::string& text, ColorIndex color)
{
    Message::instance().txtef(color);
    Message::instance()._txt_internal(text);
}

bool message_window_ready()
{
    return !g_config.font_file.empty();
}



void anime_halt(int x, int y)
{
    const int full = 120;

    // Save the screen under the label.
    gmode(0, 255);
    gsel(3);
    asset_copy_from(0, x, y, "label_more_scratch");
    gsel(0);
    halt_pause();

    // The label unfolds around its middle, from a line to its full 23
    // pixels. Drawn through the screen canvas, so that the layout checks see
    // where it lies.
    auto& canvas = ui::platform();
    const auto [label_w, label_h] = canvas.asset_size("label_more");
    for (int k = 0; k < 12; ++k)
    {
        canvas.draw_region("label_more", x, y + 12 - k, 0, 0, label_w, label_h, full, 2 * k + 1);
        redraw();
        if (k != 11)
        {
            halt_pause();
        }
    }

    ui::input::wait_key_pressed();
    snd("core.ok1");
    halt_pause();

    // And folds again.
    draw("label_more_scratch", x, y);
    draw("label_more", x, y, full, 22);
    redraw();
    halt_pause();
    for (int i = 1; i <= 5; ++i)
    {
        draw("label_more_scratch", x, y);
        draw("label_more", x, y + 2 * i, full, 22 - 4 * i);
        redraw();
        halt_pause();
    }
    draw("label_more_scratch", x, y);
    redraw();
    gmode(2, 255);
}

void msg_halt()
{
    anime_halt(windoww - 120, windowh - 22);
    screenupdate = -1;
    // Through the screen seam, as the turn loop redraws: a test of a rule
    // that stops at the prompt draws no map view.
    update_screen();
}

void help_halt()
{
    anime_halt(wx + dx(0) - 140, wy + dy - 1);
}

} // namespace quarn
