#include "ui/ui_menu.hpp"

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

} // namespace quarn::ui
