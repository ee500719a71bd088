/*
 * Looks up one numbered entry in a text file and shows it as the pages of an open book.
 * show_book_window() makes a menu from the number and the path; its init() reads the file, cuts
 * out the entry and puts it into the shared note buffer `buff(0)`, from which draw() fetches
 * single lines. If the file or the entry is missing, init() returns false, the menu ends as
 * cancelled and show_book_window() answers false. Closing the book with either key finishes the
 * menu normally and gives true.
 */
#include "game/menu/book_window.hpp"

#include <cctype>
#include <fstream>

#include "game/audio/audio.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/mod_manager.hpp"
#include "media/hsp_routines.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int book_lines_per_page = 40;
constexpr int book_lines_per_half = 20;

// The whole file, each line followed by a line feed; none when unreadable.
std::optional<std::string> book_read_file(const lib::filesystem::path& path)
{
    // Binary mode leaves the bytes as they are in the file, so a carriage return before a line
    // feed stays in the line.
    std::ifstream in{path.native(), std::ios::binary};
    if (!in)
        return std::nullopt;
    std::string text;
    std::string line;
    while (std::getline(in, line))
    {
        text += line;
        text += '\n';
    }
    // The loop ends in the same way at the end of the file and on a read error. bad() tells them
    // apart, so a half-read file is not shown as a whole book.
    if (in.bad())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<std::string> book_entry_text(const std::string& text, int number, const std::string& tag)
{
    const std::string marker = std::to_string(number) + "," + tag;
    std::size_t at = text.find(marker);
    // A marker is found whole: book 1 must not open inside the marker of
    // book 11 or 21 and show that book's text.
    while (at != std::string::npos && at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1])))
        at = text.find(marker, at + 1);
    if (at == std::string::npos)
        return std::nullopt;
    // Searched from the marker onwards, so the end of an earlier entry is not taken.
    const std::size_t end_marker = text.find("%END", at);
    std::string entry = text.substr(at, end_marker == std::string::npos ? std::string::npos : end_marker - at);
    // The rest of the marker's line is dropped: "3,EN", "Title", "Text" on three lines gives
    // "Title" and "Text". A marker with no line feed after it gives an empty text, which still
    // counts as found.
    const std::size_t first_line_end = entry.find('\n');
    return first_line_end == std::string::npos ? std::string{} : entry.substr(first_line_end + 1);
}

namespace ui
{

class UIMenuBook : public UIMenu<DummyResult>
{
public:
    UIMenuBook(int number, lib::filesystem::path path)
        : _book_id(number)
        , _path(std::move(path))
    {
    }

protected:
    bool init() override
    {
        snd("core.book1");
        platform().asset_load("book");
        platform().gsel(0);
        buff(0).clear();
        notesel(buff(0));
        const auto file = book_read_file(_path);
        if (!file)
            return false;
        const auto entry = book_entry_text(*file, _book_id, i18n::s.get("core.meta.tag"));
        if (!entry)
            return false;
        buff(0) = *entry;
        // noteinfo() counts the lines of the buffer chosen by notesel(), so the text has to be
        // stored first. `listmax` is then the number of lines, not of pages.
        listmax = noteinfo();
        page = 0;
        pagesize = book_lines_per_page;
        cs = 0;
        keyrange = 0;
        key_list(0) = key_enter;
        return true;
    }

    void update() override
    {
        wrap_menu_page();
    }

    void draw() override
    {
        auto& c = platform();
        const auto [width, height] = c.asset_size("book");
        wx = (windoww - width + 16) / 2 + inf_screenx;
        wy = winposy(height + 20, 0);
        c.gmode(2, 255);
        c.draw("book", wx, wy);
        const int size = sizefix - 2 * en + 12;
        std::string line;
        for (int i = 0; i < book_lines_per_page; ++i)
        {
            const int l = i + page * book_lines_per_page;
            if (l >= listmax)
                break;
            const int x = wx + (i / book_lines_per_half) * 306 + 80;
            const int y = wy + (i % book_lines_per_half) * 16 + 45;
            // The title is bold, the two lines under it smaller (line 2
            // keeps the font of line 1).
            if (l == 0)
                c.font(size, 1);
            else if (l == 1)
                c.font(size - 2, 0);
            else if (l >= 3)
                c.font(size, 0);
            noteget(line, l);
            c.mes(x, y, line, {0, 0, 0, 255});
            if (l % book_lines_per_half == 0)
            {
                c.font(size, 1);
                c.mes(x + 90, y + 330, "- " + std::to_string(l / book_lines_per_half + 1) + " -", {0, 0, 0, 255});
            }
        }
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        if (action == "next_page" || action == "previous_page")
        {
            if (turn_page(action, "core.card1"))
                update_requested = true;
            return std::nullopt;
        }
        if (action == "cancel" || action == "enter")
        {
            update_screen();
            return Result::finish();
        }
        return std::nullopt;
    }

private:
    int _book_id;
    lib::filesystem::path _path;
};

} // namespace ui

bool show_book_window(int number, const lib::filesystem::path& path)
{
    return !ui::UIMenuBook{number, path}.show().canceled;
}

void show_book_window(const ItemRef& item)
{
    show_book_window(item->param1, lua::resolve_path_for_mod("<core>/locale/<LANGUAGE>/lazy/book.txt"));
}

} // namespace quarn
