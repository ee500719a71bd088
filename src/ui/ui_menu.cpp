/*
 * Holds the paging and cursor memory that menus share. `turn_page` may leave `page` one step past
 * either end, so `wrap_menu_page` must run before the rows are drawn.
 */
#include "ui/ui_menu.hpp"

#include "ui/sound.hpp"
#include "legacy/globals.hpp"

namespace quarn::ui
{

MenuCursorHistory& MenuCursorHistory::instance()
{
    static MenuCursorHistory history;
    return history;
}

std::optional<int> MenuCursorHistory::get(const std::string& key) const
{
    const auto it = _rows.find(key);
    if (it == _rows.end())
        return std::nullopt;
    return it->second;
}

void MenuCursorHistory::save(const std::string& key, int row)
{
    _rows[key] = row;
}

bool turn_page(const std::string& action, const char* sound)
{
    if ((action != "next_page" && action != "previous_page") || pagemax == 0)
        return false;
    snd(sound);
    page += action == "next_page" ? 1 : -1;
    return true;
}

void wrap_menu_page()
{
    cs_bk = -1;
    // Index of the last page: 16 entries at 15 a page give 15 / 15 = 1.
    pagemax = (listmax - 1) / pagesize;
    if (page < 0)
        page = pagemax;
    else if (page > pagemax)
        page = 0;
}

} // namespace quarn::ui
