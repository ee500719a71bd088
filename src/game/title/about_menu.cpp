// The About menu of the title screen: the two homepages, the changelog with
// its releases, and the licence and credits pagers.

#include "app/browser.hpp"
#include "app/filesystem.hpp"
#include "app/fileutil.hpp"
#include "app/log.hpp"
#include "app/strutil.hpp"
#include "app/version.hpp"
#include "game/audio/audio.hpp"
#include "game/title/about_texts.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/talk_conv.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "game/screen/screen_effects.hpp"
#include "ui/ui_input.hpp"
#include "ui/window.hpp"

namespace quarn
{

std::string Release::title() const
{
    return version + " (" + date + ")";
}



// Each line starting with "## " opens a release and the lines after it become its body; "### "
// headings do not match and stay in the body. Lines before the first release are dropped. "##
// [1.2.0] - spring" gives version "1.2.0", from index 4 up to the bracket at 9, and date "spring",
// two characters after the dash.
std::vector<Release> parse_changelog(const std::vector<std::string>& lines)
{
    std::vector<Release> releases;
    for (const auto& line : lines)
    {
        if (line.rfind("## ", 0) == 0)
        {
            const auto open = line.find('[');
            const auto close = line.find(']');
            // A missing bracket falls back to the start or the end of the line.
            const auto start = open == std::string::npos ? 0 : open + 1;
            const auto end = close == std::string::npos ? line.size() : close;
            const auto dash = line.find('-');
            // Without a "-" the date runs from the second character on.
            const auto date_start = dash == std::string::npos ? 1 : dash + 2;
            // The two tests guard the substr calls: a "]" before the "[" would wrap the unsigned
            // length, and a start beyond the line's end would throw.
            releases.push_back(Release{
                end > start ? line.substr(start, end - start) : std::string{},
                date_start < line.size() ? line.substr(date_start) : std::string{},
                {}});
        }
        else if (!releases.empty())
        {
            releases.back().body += line + "\n";
        }
    }
    return releases;
}



// A failure is logged, not thrown. `opened` turns true only after the last line was read, so an
// error halfway returns the lines so far with `opened` still false.
std::vector<std::string> read_text_lines(const boost::filesystem::path& path, bool& opened)
{
    std::vector<std::string> lines;
    opened = false;
    try
    {
        fileutil::ByLineReader reader{path};
        for (const auto& line : reader)
            lines.push_back(line);
        opened = true;
    }
    catch (const std::exception& e)
    {
        log::warn("system") << e.what();
    }
    return lines;
}



// Rows other than 0 and 1 have no page and give nullptr; the menu passes just those two.
const char* about_homepage(int row, bool japanese)
{
    if (row == 0)
        return japanese ? classic_homepage_url_jp : classic_homepage_url_en;
    return row == 1 ? homepage_url : nullptr;
}

// Wraps the lines with talk_conv and packs 16 wrapped lines on a page. A page is begun only when a
// line needs it, so 32 lines make two pages and 33 make three. The result holds at least one page,
// possibly blank, which about_show_pages needs for its first page.
std::vector<std::string> text_pages(const std::vector<std::string>& lines, int width)
{
    std::vector<std::string> pages;
    int counter = 0;
    // Taken by value because talk_conv rewrites the line in place.
    for (auto line : lines)
    {
        talk_conv(line, width);
        for (const auto& sub_line : strutil::split_lines(line))
        {
            if (counter == 0)
                pages.emplace_back();
            pages.back() += sub_line + "\n";
            counter = (counter + 1) % 16;
        }
    }
    if (pages.empty())
        pages.emplace_back();
    return pages;
}



namespace
{

// The picture is scaled from its own size to the window with plain copying, then blending is
// switched back on and buffer 0 selected for the drawing that follows. about_restore_background
// later copies from buffer 4 instead of scaling again.
void about_draw_background()
{
    auto& c = ui::platform();
    c.gmode(0, 255);
    c.asset_load("void");
    const auto [w, h] = c.asset_size("void");
    c.draw_region("void", 0, 0, 0, 0, w, h, windoww, windowh);
    c.gmode(2, 255);
    c.gsel(0);
}

// The background copied anew with the caption over it.
void about_restore_background(const std::string& caption)
{
    auto& c = ui::platform();
    c.gmode(0, 255);
    c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
    c.gmode(2, 255);
    ui_draw_caption(caption);
}

// Also brings the page back into range, wrapping at both ends: with a last page of 2, page 3
// becomes 0 and page -1 becomes 2. The callers step the page without a check and rely on this.
void about_full_redraw(const std::string& caption, int& page_, int pagemax_)
{
    about_restore_background(caption);
    cs_bk = -1;
    if (page_ < 0)
        page_ = pagemax_;
    else if (page_ > pagemax_)
        page_ = 0;
    windowshadow(0) = 1;
}

/// Pages through `pages` in the 600 x 425 window until cancelled.
void about_show_pages(
    const std::vector<std::string>& pages,
    const std::string& caption,
    const std::string& title,
    int font_size)
{
    auto& c = ui::platform();
    // The shared page and pagemax are overwritten here, so a caller that pages through a list of
    // its own has to save them.
    page = 0;
    pagemax = static_cast<int>(pages.size()) - 1;
    bool full = true;
    for (;;)
    {
        if (full)
        {
            about_full_redraw(caption, page, pagemax);
            full = false;
        }
        ui_display_window(
            title, strhint2 + strhint3b, inf_screenx + (windoww - 600) / 2, winposy(425, 1), 600, 425);
        c.font(font_size, 0);
        c.mes(wx + 20, wy + 30, pages.at(static_cast<std::size_t>(page)), {0, 0, 0, 255});
        c.redraw();
        int cursor = -1;
        const auto action = ui::input::cursor_check_ex(cursor);
        // With a single page the keys do nothing. Otherwise the page may now be one out of range,
        // so `full` must be set with it: the redraw wraps the page before pages.at() reads it,
        // which would throw.
        if ((action == "next_page" || action == "previous_page") && pagemax != 0)
        {
            snd("core.pop1");
            page += action == "next_page" ? 1 : -1;
            full = true;
        }
        else if (action == "cancel")
        {
            return;
        }
    }
}

/// The pages of a file shipped beside the program folder, or one page
/// naming it when it cannot be read.
std::vector<std::string> about_file_pages(const boost::filesystem::path& path, int width)
{
    // After a failed read the lines already collected are dropped and the message is the only
    // page.
    bool opened = false;
    const auto lines = read_text_lines(path, opened);
    if (!opened)
        return {"Could not open file " + path.string() + "\n"};
    return text_pages(lines, width);
}

// The file is read before any drawing, and leaving the pager leads back to the About menu.
MainMenuResult about_pager(const char* file, const char* caption_key)
{
    const auto pages = about_file_pages(filesystem::path(file), 60);
    about_draw_background();
    about_show_pages(pages, i18n::s.get(caption_key), "", 11);
    return main_menu::about;
}

} // namespace



MainMenuResult main_menu_about()
{
    auto& c = ui::platform();
    cs = 0;
    cs_bk = -1;
    // Five rows, matching the keys below; the cursor routines share these globals.
    keyrange = 5;
    listmax = 5;
    const auto caption = "Quarn vantor " + latest_version.short_string();
    about_draw_background();
    windowshadow(0) = 1;
    const char* const keys[] = {
        "core.main_menu.about.classic_homepage",
        "core.main_menu.about.vantor_homepage",
        "core.main_menu.about.vantor_changelog",
        "core.main_menu.about.license",
        "core.main_menu.about.credits",
    };

    for (;;)
    {
        // The whole menu is drawn again in each pass, so nothing of the previous selection remains
        // under the new one.
        about_restore_background(caption);
        ui_display_window(
            i18n::s.get("core.main_menu.about.title"),
            strhint3b,
            inf_screenx + (windoww - 440) / 2,
            winposy(288, 1),
            440,
            288);
        cs_bk = -1;
        for (int i = 0; i < 5; ++i)
        {
            display_key(wx + 40, wy + 50 + 35 * i, i);
            c.font(14 - 2 * en, 0);
            cs_list(cs == i, i18n::s.get(keys[i]), wx + 80, wy + 51 + 35 * i, 0);
        }
        cs_bk = cs;
        c.redraw();
        int row = -1;
        const auto action = ui::input::cursor_check_ex(row);
        if (row >= 0 && row < 5)
        {
            snd("core.ok1");
            switch (row)
            {
            case 0:
            // A homepage opens in the browser and the loop goes on, so the menu stays; the
            // remaining rows return the next screen instead.
            case 1: open_browser(about_homepage(row, jp)); continue;
            case 2: return main_menu::about_changelogs;
            case 3: return main_menu::about_license;
            default: return main_menu::about_credits;
            }
        }
        if (action == "cancel")
            return main_menu::title;
    }
}



MainMenuResult main_menu_about_changelogs()
{
    auto& c = ui::platform();
    cs = 0;
    cs_bk = -1;
    page = 0;
    pagesize = 5;
    keyrange = 0;
    const auto caption = i18n::s.get("core.main_menu.about_changelog.title");
    about_draw_background();

    bool opened = false;
    // `opened` is not looked at here: a file that cannot be read simply leaves the list empty.
    const auto releases =
        parse_changelog(read_text_lines(filesystem::path(jp ? "../CHANGELOG-jp.md" : "../CHANGELOG.md"), opened));
    listmax = 0;
    for (std::size_t i = 0; i < releases.size(); ++i)
    {
        // The list stores the index into `releases`, which the selection below uses to find the
        // release again.
        list(0, static_cast<int>(i)) = static_cast<int>(i);
        listn(0, static_cast<int>(i)) = releases[i].title();
        // The selection keys repeat after 20 entries, so entry 23 has the key of entry 3.
        key_list(static_cast<int>(i)) = key_select(static_cast<int>(i) % 20);
        ++listmax;
    }

    bool full = true;
    for (;;)
    {
        if (full)
        {
            // The index of the last page: 11 releases at five a page give 10 / 5 = 2, so three
            // pages. An empty list gives -1 / 5, which truncates to 0 and leaves one blank page.
            pagemax = (listmax - 1) / pagesize;
            about_full_redraw(caption, page, pagemax);
            full = false;
        }
        ui_display_window(
            "", strhint2 + strhint3b, inf_screenx + (windoww - 440) / 2, winposy(288, 1), 440, 288);
        cs_listbk();
        keyrange = 0;
        // keyrange ends as the number of rows really drawn, such as 1 on the last page of 11
        // releases, so the test after the input refuses rows that hold no release.
        for (int r = 0; r < pagesize && page * pagesize + r < listmax; ++r)
        {
            display_key(wx + 40, wy + 30 + 40 * r, r);
            c.font(13 - 2 * en, 0);
            cs_list(r == cs, listn(0, page * pagesize + r), wx + 68, wy + 30 + 40 * r, 0);
            ++keyrange;
        }
        cs_bk = cs;
        c.redraw();
        int row = -1;
        const auto action = ui::input::cursor_check_ex(row);
        if (row >= 0 && row < keyrange)
        {
            snd("core.ok1");
            // The row is relative to the page: row 3 on page 2 is entry 2 * 5 + 3 = 13.
            const auto& release = releases.at(static_cast<std::size_t>(list(0, page * pagesize + row)));
            // about_show_pages uses the same page globals, so without the copies the list would
            // return on the wrong page and with the page count of the text.
            const int saved_page = page;
            const int saved_pagemax = pagemax;
            std::vector<std::string> lines;
            // A release without a body passes no lines, and text_pages turns that into one blank
            // page.
            if (!release.body.empty())
                lines = strutil::split_lines(release.body);
            // The wrap width is 60 when `en` is 1 and 75 when it is 0.
            const auto pages = text_pages(lines, 75 - 15 * en);
            about_show_pages(pages, caption, release.title(), 13);
            page = saved_page;
            pagemax = saved_pagemax;
            full = true;
        }
        else if ((action == "next_page" || action == "previous_page") && pagemax != 0)
        {
            snd("core.pop1");
            page += action == "next_page" ? 1 : -1;
            full = true;
        }
        else if (action == "cancel")
        {
            return main_menu::about;
        }
    }
}



MainMenuResult main_menu_about_license()
{
    return about_pager("../LICENSE.txt", "core.main_menu.about.license");
}

MainMenuResult main_menu_about_credits()
{
    return about_pager("../CREDITS.txt", "core.main_menu.about.credits");
}

} // namespace quarn
