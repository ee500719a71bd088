// The quick menu's compass: its pages of entries, its direction keys and
// its sparkling icons.

#include "game/menu/quick_menu.hpp"

#include "game/audio/audio.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/input_context.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"
#include "ui/platform.hpp"
#include "ui/ui_input.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Pixel offset of a slot's icon from the menu's origin.
struct QuickSlot
{
    int x;
    int y;
};

// Numbered column by column from the left: 0 is west, 4 the centre, 8 east. The direction table in
// `_on_action` relies on this order.
constexpr QuickSlot quick_slots[9] = {
    {25, 50}, {50, 15}, {50, 85}, {100, 0}, {100, 50}, {100, 100}, {150, 15}, {150, 85}, {175, 50},
};

// An empty key gives an icon without a label; its "aaa" is still returned as the action when that
// slot is picked.
struct QuickPageEntry
{
    const char* key;
    const char* action;
};

// Slots 1, 2, 3, 5, 6, 7 of each page; 0, 4 and 8 turn and name pages.
constexpr QuickPageEntry quick_pages[3][6] = {
    {{"core.ui.quick_menu.help", "help"},
     {"core.ui.quick_menu.log", "message_log"},
     {"core.ui.quick_menu.chara", "chara_info"},
     {"core.ui.quick_menu.journal", "journal"},
     {"", "aaa"},
     {"", "aaa"}},
    {{"core.ui.quick_menu.wear", "wear"},
     {"core.ui.quick_menu.rest", "rest"},
     {"core.ui.quick_menu.spell", "cast"},
     {"core.ui.quick_menu.skill", "skill"},
     {"core.ui.quick_menu.fire", "fire"},
     {"core.ui.quick_menu.dig", "dig"}},
    {{"core.ui.quick_menu.pray", "pray"},
     {"core.ui.quick_menu.ammo", "ammo"},
     {"core.ui.quick_menu.interact", "interact"},
     {"core.ui.quick_menu.bash", "bash"},
     {"", "aaa"},
     {"", "aaa"}},
};

const char* const quick_page_names[3] = {
    "core.ui.quick_menu.info",
    "core.ui.quick_menu.action",
    "core.ui.quick_menu.etc",
};

// Takes page numbers one step outside the range: -1 and 3 give "null", which makes `_draw` leave
// the slot out, so no neighbour is offered before the first page or after the last.
std::string quick_page_name(int page)
{
    if (page < 0 || page > 2)
        return "null";
    return i18n::s.get(quick_page_names[page]);
}


} // namespace

QuickMenu::Entry::Entry(int index_, const std::string& key, std::string action_)
    : index(index_)
    , label(key.empty() ? std::string{} : i18n::s.get(key))
    , action(std::move(action_))
{
}

QuickMenu::QuickMenu(int origin_x, int origin_y, int page)
    : _origin_x(origin_x)
    , _origin_y(origin_y)
    , _page(page)
{
}

// Clamps `_page` first, because a turn past either end leaves it at -1 or 3; the first or last
// page is then simply built again. Entries must be added in slot order, since the other methods
// look them up by position and expect it to equal `index`.
void QuickMenu::_create_entries_list()
{
    _entries.clear();
    _entries.reserve(9);
    if (_page < 0)
        _page = 0;
    if (_page > 2)
        _page = 2;
    const auto& page = quick_pages[_page];
    _entries.emplace_back(0, "", "aaa");
    _entries.emplace_back(1, page[0].key, page[0].action);
    _entries.emplace_back(2, page[1].key, page[1].action);
    _entries.emplace_back(3, page[2].key, page[2].action);
    _entries.emplace_back(4, "", "aaa");
    _entries.emplace_back(5, page[3].key, page[3].action);
    _entries.emplace_back(6, page[4].key, page[4].action);
    _entries.emplace_back(7, page[5].key, page[5].action);
    _entries.emplace_back(8, "", "aaa");
}

// Needs the entries built and `_page` clamped. On page 0, slot 0 gets "null", slot 4 the info name
// and slot 8 the action name.
void QuickMenu::_add_pagination_to_entries()
{
    _entries[0].label = quick_page_name(_page - 1);
    _entries[4].label = quick_page_name(_page);
    _entries[8].label = quick_page_name(_page + 1);
}

void QuickMenu::_set_entry_positions()
{
    for (auto& entry : _entries)
    {
        entry.x = quick_slots[entry.index].x;
        entry.y = quick_slots[entry.index].y;
    }
}

void QuickMenu::_rebuild()
{
    snail::Input::instance().forget_pressed_keys();
    _create_entries_list();
    _add_pagination_to_entries();
    _set_entry_positions();
    _frame = 0;
    _needs_rebuild = false;
}

// A page turn only sets `_needs_rebuild`, so the new entries are made at the top of the next pass,
// before anything is drawn or looked up.
std::string QuickMenu::query()
{
    _needs_rebuild = true;
    for (;;)
    {
        if (_needs_rebuild)
            _rebuild();
        _draw();
        const auto action = ui::input::key_check(static_cast<int>(KeyWaitDelay::none));
        if (auto result = _on_action(action))
            return *result;
    }
}

// Works over two passes: a direction sets `cs` and returns nullopt, and the slot is taken on a
// later pass that reports no key. On page 0, "north" sets `cs` to 3, then an empty action returns
// "chara_info". Nullopt keeps `query` looping.
std::optional<std::string> QuickMenu::_on_action(std::string action)
{
    const auto slot_action = [this](int slot) { return _entries[static_cast<std::size_t>(slot)].action; };
    // A direction only highlights its slot.
    const struct
    {
        const char* direction;
        int slot;
        bool maps;
    } directions[] = {
        {"north", 3, true},
        {"south", 5, true},
        {"west", 0, false},
        {"east", 8, false},
        {"northwest", 1, true},
        {"northeast", 6, true},
        {"southwest", 2, true},
        {"southeast", 7, true},
    };
    for (const auto& d : directions)
    {
        if (action == d.direction)
        {
            cs = d.slot;
            if (d.maps)
                action = slot_action(d.slot);
        }
    }

    bool resolve = false;
    // Clearing `cs` also keeps a highlighted slot 0 or 8 from turning the page below.
    if (action == "cancel")
    {
        cs = -1;
        snd("core.cursor1");
        action = "";
        resolve = true;
    }
    else if (!action.empty())
    {
        // With no slot highlighted, a key that is no direction closes the menu with "", "enter"
        // included.
        if (cs == -1)
        {
            snd("core.cursor1");
            action = "";
            resolve = true;
        }
        else if (action == "enter")
        {
            // Enter takes the highlighted slot at once, without waiting for a pass that has no
            // key.
            action = slot_action(cs);
            resolve = true;
        }
        else
        {
            return std::nullopt;
        }
    }
    else
    {
        if (cs == -1)
            return std::nullopt;
        action = slot_action(cs);
        resolve = true;
    }

    if (!resolve)
        return std::nullopt;
    // The side slots turn the page instead of ending the menu. `cs` must go back to -1 here, or
    // the next pass without a key would turn the page again.
    if (cs == 0 || cs == 8)
    {
        _page += cs == 0 ? -1 : 1;
        cs = -1;
        snd("core.cursor1");
        screenupdate = -1;
        update_screen();
        _needs_rebuild = true;
        return std::nullopt;
    }
    // Reached on cancel as well, so the next opening starts on the page last viewed.
    quickpage = _page;
    cs = 0;
    update_screen();
    key_escape = false;
    return action;
}

void QuickMenu::_draw()
{
    auto& c = ui::platform();
    c.font(12 + sizefix - en * 2, 0);
    c.gmode(2, 255);
    for (const auto& entry : _entries)
    {
        if (entry.label == "null")
            continue;
        const char* icon =
            entry.index == 0 || entry.index == 4 || entry.index == 8 ? "quickmenu_submenu" : "quickmenu_action";
        const int x = _origin_x + entry.x;
        const int y = _origin_y + entry.y;
        // Each icon is drawn twice: plainly, then again in mode 5 as a glow, steady for the
        // highlighted slot and sparkling for the others.
        c.draw(icon, x, y);
        if (entry.index == cs)
        {
            c.gmode(5, 140);
        }
        else
        {
            // A sparkle lasts 10 of every 50 frames, and each higher slot is one frame ahead. The
            // inner product is the last digit of e squared, so e from 0 to 9 gives 0, 12, 48, 108,
            // 72, 60, 72, 108, 48, 12: two peaks.
            const int e = entry.index + _frame;
            c.gmode(5, e % 50 <= 9 ? ((e % 10) * e % 10) * 12 : 0);
        }
        c.draw(icon, x, y);
        c.gmode(2, 255);
        // Centres the label on x + 25, counting 6 pixels per unit of length: a length of 4 starts
        // at x + 13.
        ui::bmes(entry.label, x + 25 - 3 * strlen_u(entry.label), y + 19);
    }
    ++_frame;
    c.redraw();
}

std::string show_quick_menu()
{
    listmax = 0;
    snd("core.cursor1");
    // Must be -1 before `query`, since any other value counts as a highlighted slot and the first
    // pass without a key would choose it.
    cs = -1;
    QuickMenu menu{50, windowh - 255, quickpage};
    return menu.query();
}

} // namespace quarn
