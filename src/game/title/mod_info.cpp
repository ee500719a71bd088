// The information screen of one mod: its manifest, its picture frame and
// its readme in pages.

#include <memory>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "app/strutil.hpp"
#include "game/title/about_texts.hpp"
#include "game/title/mod_menu.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "ui/markup.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

std::optional<lib::filesystem::path> find_readme(const lib::filesystem::path& dir)
{
    for (const char* name : {"README.md", "README.markdown", "README.txt", "README"})
    {
        boost::system::error_code ec;
        const auto path = dir / name;
        // With an error code, exists() answers false instead of throwing, so a path that cannot be
        // examined counts as absent.
        if (boost::filesystem::exists(path, ec))
            return path;
    }
    return std::nullopt;
}



// Wraps each line to the width and starts a new page after every 15 wrapped lines, so 32 of them
// give pages of 15, 15 and 2. The result has at least one page, which keeps listmax and pagemax of
// the information menu in range.
std::vector<std::string> readme_pages(const std::vector<std::string>& lines, int width)
{
    std::vector<std::string> pages;
    int counter = 0;
    for (auto line : lines)
    {
        // Blank lines are kept but do not count towards the 15. Those before the first text are
        // dropped, because no page exists yet to hold them.
        if (line.empty())
        {
            if (!pages.empty())
                pages.back() += "\n";
            continue;
        }
        // wrap_text breaks the loop's own copy of the line in place; the pieces are then taken
        // apart again.
        strutil::wrap_text(line, static_cast<std::size_t>(width));
        for (const auto& sub_line : strutil::split_lines(line))
        {
            // A page is opened only when there is a line to put in it, so a text of exactly 15
            // lines leaves no empty second page.
            if (counter == 0)
                pages.emplace_back();
            pages.back() += sub_line + "\n";
            counter = (counter + 1) % 15;
        }
    }
    if (pages.empty())
        pages.push_back(i18n::s.get("core.main_menu.mod_list.no_readme"));
    return pages;
}



namespace
{

// Treats the readme as a list with one entry to a page, so the shared paging code can turn it. It
// writes to the list globals, which a calling list has to save and restore.
class UIMenuModInfo : public ui::UIMenu<ui::DummyResult>
{
public:
    explicit UIMenuModInfo(const ModRow& row)
        : _row(row)
    {
    }

    bool init() override
    {
        key_list(0) = key_enter;
        keyrange = 0;
        pagesize = 1;
        listmax = 0;
        _build_description();
        return true;
    }

    void update() override
    {
        // Page turns wrap round: with 4 pages pagemax is 3, so page -1 becomes 3 and page 4
        // becomes 0.
        pagemax = (listmax - 1) / pagesize;
        if (page < 0)
            page = pagemax;
        else if (page > pagemax)
            page = 0;
    }

    void draw() override
    {
        _draw_window();
        _draw_mod_page();
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        if (mod_screen_turn_page(action))
        {
            // The page may now be out of range; update() brings it back.
            update_requested = true;
        }
        else if (action == "cancel")
        {
            return Result::finish();
        }
        return std::nullopt;
    }

private:
    void _build_description()
    {
        // A manifest without a path falls back on the folder derived from its id and version.
        const auto dir = _row.manifest.path ? *_row.manifest.path
                                            : filesystem::dirs::for_mod(_row.manifest.id, _row.manifest.version);
        _pages.clear();
        if (const auto readme = find_readme(dir))
        {
            // An unreadable readme shows the no-readme page; the WARN names it.
            bool opened = false;
            _pages = readme_pages(read_text_lines(*readme, opened), 88);
        }
        else
        {
            _pages.push_back(i18n::s.get("core.main_menu.mod_list.no_readme"));
        }
        listmax = static_cast<int>(_pages.size());
        // A picture that cannot be read leaves the frame empty, the WARN
        // naming the file: a mod's broken picture must not end the title
        // menu, and with it the program (a crash on bad input).
        _picture.clear();
        boost::system::error_code ec;
        const auto picture = dir / "image.png";
        if (boost::filesystem::exists(picture, ec) && ui::platform().load_picture(lib::filesystem::to_u8string(picture)))
            _picture = lib::filesystem::to_u8string(picture);
    }

    void _draw_window()
    {
        ui_display_window(
            _row.manifest.name,
            strhint2 + strhint3b,
            inf_screenx + (windoww - 700) / 2,
            winposy(480, 1),
            700,
            500);
    }

    void _draw_mod_page()
    {
        display_topic(i18n::s.get("core.main_menu.mod_list.info.title"), wx + 30, wy + 36);
        const std::pair<const char*, std::string> fields[] = {
            {"core.main_menu.mod_list.info.id", _row.manifest.id},
            {"core.main_menu.mod_list.info.author", _row.manifest.author},
            {"core.main_menu.mod_list.info.version", _row.manifest.version.to_string()},
            {"core.main_menu.mod_list.info.description", _row.manifest.description},
        };
        int y = wy + 60;
        for (const auto& [key, value] : fields)
        {
            gmes("<b>" + i18n::s.get(key) + ":<def> " + value, wx + 30, y, 570, {30, 30, 30, 255}, false);
            y += 16;
        }
        window2(wx + 604, wy + 26, 56, 56, 1, 1);
        auto& c = ui::platform();
        // The 48-pixel picture sits in the 56-pixel frame with 4 pixels to spare on each side.
        if (!_picture.empty())
            c.draw_picture(_picture, wx + 608, wy + 30, 48, 48);
        display_topic("README", wx + 30, wy + 160);
        c.font(14 - 2 * en, 0);
        // A negative page is raised to 0 before the cast, which would otherwise turn it into a
        // huge index.
        const auto index = static_cast<std::size_t>(page < 0 ? 0 : page);
        if (index < _pages.size())
            c.mes(wx + 30, wy + 184, _pages[index], {0, 0, 0, 255});
    }

    // Held by reference, so the row has to outlive the menu.
    const ModRow& _row;
    std::vector<std::string> _pages;
    // The picture file read for the frame; empty when the mod has none.
    std::string _picture;
};

} // namespace



void show_mod_info(const ModRow& row)
{
    UIMenuModInfo menu{row};
    menu.show();
}

} // namespace quarn
