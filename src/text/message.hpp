#pragma once

// The message window: the strip of text lines in the HUD band in which the
// game reports what happens. Every subsystem prints through `txt`, choosing
// a colour first with `Message::txtef` when it wants one:
//
//     Message::instance().txtef(ColorIndex::red);
//     txt(i18n::s.get("core.damage.is_hit", chara));
//
// The window fills its lines word by word in English and character by
// character with the Japanese line-breaking rules in Japanese, draws each
// chunk straight into buffer 0 as it arrives (there is no picture of the
// lines to redraw later), and records every chunk with its colour in the
// message log (text/message_log.hpp). The "more" label (`msg_halt`) stops
// the game until a key is pressed. Observers receive every printed message.
// Everything here belongs to the game thread.

#include <cstddef>
#include <string>
#include <vector>

#include "app/noncopyable.hpp"
#include "game/core/enums.hpp"
#include "media/color.hpp"

namespace quarn
{

// ColorIndex (game/enums.hpp) picks row (value mod 21) of `c_col`.

/// The colour of quoted speech.
inline constexpr snail::Color speech_color{210, 250, 160, 255};

/// The text colour of a colour index: full white less row (c mod 21) of
/// `c_col`.
snail::Color text_color(ColorIndex c);

/// Receives every printed message, exactly as passed to `txt`.
class LogObserver
{
public:
    virtual ~LogObserver();
    virtual void update(const std::string& text) = 0;
};

void subscribe_log(LogObserver* observer);
/// Removes the first entry of the observer; one not subscribed is ignored.
void unsubscribe_log(LogObserver* observer);
/// Hands a printed text to every subscribed observer.
void notify_log_observers(const std::string& text);

class Message : public lib::noncopyable
{
public:
    static Message& instance();
    virtual ~Message() = default;

    /// Set just before a message that must not repeat on the current line.
    bool no_repeat = false;
    /// Set after a message whose sentence the next English message
    /// continues: that one is neither capitalised nor checked for speech.
    bool continue_sentence = false;
    snail::Color color{255, 255, 255, 255};
    /// Set by txtef(orange): speech does not recolour the next message.
    bool keep_color = false;
    /// Set when the player's turn begins.
    bool new_turn = true;
    /// Columns used on the current line (display columns in Japanese,
    /// bytes in English; one column is 7 pixels).
    std::size_t column = 0;
    /// The window lines' texts, a ring indexed by the current line number
    /// mod `inf_maxlog`.
    std::vector<std::string> window_lines = std::vector<std::string>(500);
    std::string text;
    std::string last_text;

    /// Prints `text`, then resets the colour to white.
    void _txt_internal(const std::string& text);
    /// Chooses the colour of the next message.
    void txtef(ColorIndex c);
    /// Starts a new line (at column 2) when the current one holds 5 columns
    /// or more; nothing while `new_turn` is set.
    void linebreak();
    /// Empties the message and starts three new lines.
    void clear();

    /// A message collected in parts (game start, map changes): begun on a
    /// new line, printed by `buffered_message_end` in the current colour.
    void buffered_message_begin(const std::string& text);
    void buffered_message_append(const std::string& text);
    void buffered_message_end();

    /// The current window line.
    std::string& current_line();

    void _txt_conv();
    void _msg_write(std::string& chunk);
    void _msg_newline();

private:
    Message() = default;

    void _print_english();
    void _print_japanese();
};

/// Prints a message (looked up by i18n key beforehand).
void txt(const std::string& text);

/// Prints a message in the colour `color` (`Message::txtef` first). As with
/// `txtef`, `ColorIndex::none` is the plain white row.
void txt(const std::string& text, ColorIndex color);

/// Whether the message window can show text: not before start-up has read
/// the options and chosen the font (while the mods load, say).
bool message_window_ready();

/// The "more" label at the lower right of the window and a key wait; then
/// the screen is composed again without presenting.
void msg_halt();
/// The "more" label at the lower right of the current help window.
void help_halt();
/// The animated "more" label at (x, y) and a key wait.
void anime_halt(int x, int y);

} // namespace quarn
