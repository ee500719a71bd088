#pragma once

// The quick menu: a compass of action icons over the map, three pages of up
// to six player actions picked with the eight direction keys. The chosen
// action id goes back to the player-action dispatcher, which carries it out
// as if its own key had been pressed. It remembers its page in `quickpage`.

#include <optional>
#include <string>
#include <vector>

namespace quarn
{

class QuickMenu
{
public:
    struct Entry
    {
        /// The label is the text of `key`, or empty for an empty key.
        Entry(int index, const std::string& key, std::string action);

        int index;
        int x = 0;
        int y = 0;
        std::string label; // "null" hides the slot
        std::string action;
    };

    QuickMenu(int origin_x, int origin_y, int page);

    /// Runs until a choice or a close: the chosen action id, "" when
    /// closed without one.
    std::string query();

    int page() const
    {
        return _page;
    }
    const std::vector<Entry>& entries() const
    {
        return _entries;
    }

    void _create_entries_list();
    void _add_pagination_to_entries();
    void _set_entry_positions();
    std::optional<std::string> _on_action(std::string action);
    void _draw();

private:
    void _rebuild();

    int _origin_x;
    int _origin_y;
    int _page;
    bool _needs_rebuild = true;
    int _frame = 0;
    std::vector<Entry> _entries;
};

/// Opens the quick menu on `quickpage`: the action id to carry out.
std::string show_quick_menu();

} // namespace quarn
