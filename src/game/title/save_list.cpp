// The save list: the profile's saves four to a page, chosen to be loaded or
// deleted after two questions.

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "game/audio/audio.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/input.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/save_game.hpp"
#include "saves/save_header.hpp"
#include "ui/platform.hpp"
#include "game/screen/screen_effects.hpp"
#include "ui/list_draw.hpp"
#include "ui/prompt.hpp"
#include "ui/ui_input.hpp"
#include "ui/window.hpp"
#include "media/hsp_routines.hpp"

namespace fs = boost::filesystem;

namespace quarn
{

namespace
{

constexpr int rows_per_page = 4;

// Guards deletion. An empty name, "." or "..", or one with a slash could lead to the save folder
// itself, its parent or a deeper path, so these are refused before a path is built. What remains
// must be a directory that holds a header.
bool is_listed_save(const std::string& folder)
{
    if (folder.empty() || folder == "." || folder == ".." ||
        folder.find('/') != std::string::npos || is_save_work_folder(folder))
        return false;
    // With an error code, a path that is gone or cannot be examined counts as no directory instead
    // of throwing.
    boost::system::error_code ec;
    const auto path = filesystem::dirs::save(folder);
    return fs::is_directory(path, ec) && SaveHeader::exists(path);
}

// Works on the row given by the globals page and cs. The folder name goes into playerid, as
// ctrl_file is given only the operation; playerid keeps that name even when a question is
// declined.
void delete_save_on_row(const std::vector<SaveListEntry>& saves)
{
    const auto folder = save_to_delete(saves, page, cs);
    if (!folder)
        return;
    playerid = *folder;
    ui_draw_caption(i18n::s.get("core.main_menu.continue.delete", playerid));
    // Anything but 1 keeps the save, here and at the second question.
    if (yes_no() != 1)
        return;
    ui_draw_caption(i18n::s.get("core.main_menu.continue.delete2", playerid));
    if (yes_no() != 1)
        return;
    snd("core.ok1");
    log::info("title") << "Delete the save " << playerid;
    ctrl_file(FileOperation::save_delete);
}

} // namespace



std::vector<SaveListEntry> list_saves()
{
    std::vector<SaveListEntry> saves;
    for (const auto& entry : lib::filesystem::glob_dirs(filesystem::dirs::save()))
    {
        const auto name = entry.path().filename().string();
        const auto dir = filesystem::dirs::save(name);
        // The folders of a save in progress are no saves.
        if (is_save_work_folder(name) || !SaveHeader::exists(dir))
            continue;
        // A broken header is listed with its error, so that the player
        // sees the save and the rest of the list stays usable.
        try
        {
            const auto header = SaveHeader::load(dir);
            // The title is the first line of each entry, and the drawing code relies on there
            // being one.
            SaveListEntry listed{name, {header.title()}};
            for (auto& line : header.to_string())
                listed.lines.push_back(std::move(line));
            saves.push_back(std::move(listed));
        }
        catch (const std::exception& e)
        {
            log::warn("title") << "The header of the save " << name << " cannot be read: " << e.what();
            // The folder name takes the title's place and the error text that of the details, so
            // this entry also has a first line.
            saves.push_back(SaveListEntry{name, {name, e.what()}});
        }
    }
    return saves;
}

std::optional<std::string> save_to_delete(const std::vector<SaveListEntry>& saves, int page, int cs)
{
    // A row past the fourth must be refused here: row 5 of page 0 would otherwise mean entry 5,
    // which is shown on page 1.
    if (cs < 0 || cs >= rows_per_page || page < 0)
        return std::nullopt;
    // Row 1 of page 2 is entry 2 * 4 + 1 = 9, which exists only with ten or more saves.
    const auto n = static_cast<std::size_t>(page * rows_per_page + cs);
    if (n >= saves.size())
        return std::nullopt;
    const auto& folder = saves[n].folder;
    // The list was read when the screen opened, so the folder is checked on disk again before it
    // may be deleted.
    if (!is_listed_save(folder))
        return std::nullopt;
    return folder;
}

// Reads the saves once on entry and pages through that fixed list. A change on disk shows only
// when the step runs again, which is why the Backspace branch returns this same step.
MainMenuResult main_menu_continue()
{
    auto& c = ui::platform();
    ui::input::hold_back_held_keys();
    cs = 0;
    cs_bk = -1;
    page = 0;
    pagesize = rows_per_page;
    keyrange = 0;

    const auto saves = list_saves();
    listmax = static_cast<int>(saves.size());
    for (int n = 0; n < listmax; ++n)
    {
        list(0, n) = n;
        // The folder name is kept by entry number and read back when a row is chosen.
        listn(0, n) = saves[static_cast<std::size_t>(n)].folder;
        key_list(n) = key_select(n);
    }

    // Set on entry and after a page turn, so that the page is brought into range and the
    // background cleared only then.
    bool background_due = true;
    for (;;)
    {
        if (background_due)
        {
            background_due = false;
            cs_bk = -1;
            // The number of the last page, from 0: nine saves give 8 / 4 = 2, eight give 7 / 4 =
            // 1, and none give -1 / 4, which truncates to 0.
            pagemax = (listmax - 1) / pagesize;
            if (pagemax < 0)
                pagemax = 0;
            // Paging wraps round: going back from page 0 leads to the last page, and going on from
            // the last leads to page 0.
            if (page < 0)
                page = pagemax;
            else if (page > pagemax)
                page = 0;
            clear_background_in_continue();
            ui_draw_caption(i18n::s.get("core.main_menu.continue.which_save"));
            windowshadow(0) = 1;
        }
        ui_display_window(
            i18n::s.get("core.main_menu.continue.title"),
            i18n::s.get("core.main_menu.continue.key_hint") + strhint2 + strhint3b,
            inf_screenx + (windoww - 540) / 2,
            winposy(428, 1),
            540,
            428);
        cs_listbk();
        // Counted anew in each pass, so a last page with fewer than four saves offers only the
        // rows it draws.
        keyrange = 0;
        for (int i = 0; i < rows_per_page && page * rows_per_page + i < listmax; ++i)
        {
            const auto& save = saves[static_cast<std::size_t>(page * rows_per_page + i)];
            x(0) = wx + 20;
            y(0) = wy + 50 + i * 80;
            display_key(x(0) + 20, y(0) - 4, i);
            c.font(12 - en * 2, 0);
            cs_list(i == cs, save.lines.front(), x(0) + 48, y(0) - 4, 0, {10, 10, 10, 255});
            c.font(13 - en * 2, 0);
            for (std::size_t line = 1; line < save.lines.size(); ++line)
            {
                c.mes(x(0) + 48, y(0) + 14, save.lines[line], {0, 0, 0, 255});
                y(0) += 16;
            }
            ++keyrange;
        }
        cs_bk = cs;
        if (listmax == 0)
        {
            c.font(14 - en * 2, 0);
            c.mes(wx + 140, wy + 120, i18n::s.get("core.main_menu.continue.no_save"), {0, 0, 0, 255});
        }
        c.redraw();

        int cursor = -1;
        const auto action = ui::input::cursor_check_ex(cursor);
        // Only rows that hold a save are compared, so a cursor on an empty place of the last page
        // loads nothing.
        for (int i = 0; i < rows_per_page && page * rows_per_page + i < listmax; ++i)
        {
            if (cursor == i)
            {
                playerid = listn(0, page * rows_per_page + i);
                log::info("title") << "Load the save " << playerid;
                snd("core.ok1");
                // Mode 3 together with the folder in playerid tells the start-up sequence which
                // save to load.
                mode = 3;
                return main_menu::start_game;
            }
        }
        // Backspace is read straight from the keyboard, not from the action. The step starts over
        // whether or not the save was deleted, with a fresh list, page 0 and row 0.
        if (listmax > 0 && getkey(snail::Key::backspace))
        {
            delete_save_on_row(saves);
            return main_menu::continue_;
        }
        if ((action == "next_page" || action == "previous_page") && pagemax != 0)
        {
            snd("core.pop1");
            page += action == "next_page" ? 1 : -1;
            // The page may now be out of range; the next pass wraps it before anything is drawn.
            background_due = true;
        }
        else if (action == "cancel")
        {
            return main_menu::title;
        }
    }
}

} // namespace quarn
