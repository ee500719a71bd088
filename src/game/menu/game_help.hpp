#pragma once

// The in-game help: the key list (the keys bound to the player's actions)
// and the topics of the core mod's manual.txt, read again at every opening,
// and the one-time tutorial notes of exhelp.txt at their triggers.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/ui_menu.hpp"

namespace quarn
{

namespace ui
{

class UIMenuGameHelp : public UIMenu<DummyResult>
{
public:
    /// The manual's topics in file order: a line holding "{}" starts one,
    /// its title the text from three characters after the marker; other
    /// lines belong to the last topic (lines before the first are dropped).
    struct GameHelp
    {
        std::vector<std::vector<std::string>> pages;
        std::vector<std::string> titles;

        /// Throws std::runtime_error naming the file when it cannot be read.
        void load(const std::string& path);
        void parse_line(const std::string& line);
    };

    /// The help reading its topics from the manual at `manual`.
    explicit UIMenuGameHelp(std::string manual)
        : _manual(std::move(manual))
    {
    }

    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

    const GameHelp& help() const
    {
        return _help;
    }

private:
    void _draw_window();
    void _draw_navigation_menu();
    void _draw_background_vignette(int variant, int buffer);
    void _draw_key_list();
    void _draw_regular_pages();

    std::string _manual;
    GameHelp _help;
    bool _needs_redraw = false;
};

} // namespace ui

/// Where the manual is read from: the core mod's lazy/manual.txt of the
/// current language.
std::string manual_path();

/// The help window over the map or character making.
void show_game_help();

/// Whether topic `id` would show now: the option on, normal play, not shown
/// yet in this game and no activity with turns left. An id outside 0 to 17
/// throws `std::out_of_range` while the option is on.
bool ex_help_due(int id);

/// A tutorial note due at a trigger: shown once per saved game while the
/// option is on and no activity runs; true when it counted as shown (also
/// when its text was missing).
bool maybe_show_ex_help(int id, bool refresh_screen);

/// Shows tutorial note `id` now, without looking at its flag.
void show_ex_help(int id);

/// The lines of note `id` in `text` (the whole exhelp file): those after
/// the marker line "%<id>,<tag>" up to "%END"; nothing when the marker is
/// absent.
std::optional<std::vector<std::string>> ex_help_lines(const std::string& text, int id, const std::string& tag);

/// Splits note lines into window pages: an empty line ends a page, and a
/// page holds at most 10 lines.
std::vector<std::vector<std::string>> ex_help_pages(const std::vector<std::string>& lines);

/// Shows the pages of a note's lines, one window each, waiting for a key
/// after each page.
void show_ex_help_pages(const std::vector<std::string>& lines);

} // namespace quarn
