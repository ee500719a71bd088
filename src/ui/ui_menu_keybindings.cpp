/*
 * Lets the player view and change the key bindings. The actions are flattened into the shared list
 * globals as rows grouped under category headers, and choosing an action row runs a prompt that
 * waits for a key. If other actions use that key, a second prompt asks whether to take it from
 * them, and only then is it bound. Bindings change in the `KeybindManager` at once, while the file
 * is written when the menu is cancelled. Since the rows hold copies of the key texts, each change
 * must also be written into the list.
 */
#include <sstream>

#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/input_context.hpp"
#include "input/key_hints.hpp"
#include "input/key_names.hpp"
#include "input/keybind_manager.hpp"
#include "media/input.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_input.hpp"
#include "ui/ui_menu_config.hpp"
#include "ui/window.hpp"

namespace quarn::ui
{

namespace
{

constexpr int keybind_rows_per_page = 15;
constexpr snail::Color keybind_row_color{10, 10, 10, 255};
constexpr snail::Color keybind_key_color{0, 0, 0, 255};
constexpr snail::Color keybind_stripe_color{12, 14, 16, 16};

// `_load_keybindings` stores -1 in column 0 of a header row and a positive number for an action.
bool keybind_row_is_header(int n)
{
    return list(0, n) < 0;
}

std::string keybind_conflict_text(const KeyConflictPrompt& prompt)
{
    std::ostringstream out;
    prompt._print_conflicts(out);
    return out.str();
}

// Tells the keys that only accompany another key, in their plain, left and right forms, so that
// `KeyPrompt` can pass over them.
bool keybind_is_modifier(snail::Key key)
{
    using snail::Key;
    switch (key)
    {
    case Key::alt:
    case Key::ctrl:
    case Key::gui:
    case Key::shift:
    case Key::alt_l:
    case Key::ctrl_l:
    case Key::gui_l:
    case Key::shift_l:
    case Key::alt_r:
    case Key::ctrl_r:
    case Key::gui_r:
    case Key::shift_r: return true;
    default: return false;
    }
}

// The binding's two key texts into the row.
void keybind_write_row(int n, const KeybindManager::Binding& binding)
{
    listn(2, n) = binding.primary.to_string();
    listn(3, n) = binding.alternate.to_string();
}

} // namespace



std::string _action_category_to_name(ActionCategory category)
{
    switch (category)
    {
    case ActionCategory::default_:
    case ActionCategory::shortcut:
    case ActionCategory::selection:
    case ActionCategory::menu:
    case ActionCategory::game:
    case ActionCategory::wizard: return i18n::s.get(keybind_category_locale_key(category));
    }
    // Reached only by a value outside the enumerators above.
    return "<unknown category>";
}

// Numbered actions share one text and get their number appended, while the others have a text of
// their own under their id. `prefix` is the leading part of the locale key, such as "core".
std::string _get_localized_action_name(
    const std::string& prefix,
    const std::string& action_id,
    ActionCategory category)
{
    const int n = keybind_index_number(action_id);
    if (category == ActionCategory::selection)
        return i18n::s.get(prefix + ".keybind.select") + std::to_string(n + 1);
    // Numbers are shown from 1, but the last of each ten ends in 0 without a carry: n = 8 shows 9,
    // n = 9 shows 0, n = 10 shows 11 and n = 19 shows 10.
    if (category == ActionCategory::shortcut)
        return i18n::s.get(prefix + ".keybind.shortcut") + std::to_string(n == 9 || n == 19 ? n - 9 : n + 1);
    return i18n::s.get(prefix + ".keybind." + action_id);
}

// Rebuilds all rows from the manager. Column 0 of `listn` holds the action id, 1 the shown name, 2
// the primary key and 3 the alternate key. It leaves `cs` and `page` alone, so the conflict prompt
// can call it while the menu is open.
void _load_keybindings()
{
    listmax = 0;
    auto& manager = KeybindManager::instance();
    const auto actions = KeybindManager::create_category_to_action_list();
    bool first = true;
    ActionCategory current{};
    for (const auto& [category, id] : actions)
    {
        // A header goes in wherever the category differs from the row before, so the actions must
        // arrive grouped by category; a category that came back later would get a second header.
        // `first` covers the first row, when `current` holds no real category yet.
        if (first || category != current)
        {
            first = false;
            current = category;
            list(0, listmax) = -1;
            listn(0, listmax) = "";
            listn(1, listmax) = _action_category_to_name(category);
            ++listmax;
        }
        // Only the sign is read, by `keybind_row_is_header`; 999 marks an action row.
        list(0, listmax) = 999;
        listn(0, listmax) = id;
        listn(1, listmax) = _get_localized_action_name("core", id, category);
        if (manager.is_registered(id))
            keybind_write_row(listmax, manager.binding(id));
        else
            listn(2, listmax) = listn(3, listmax) = "";
        ++listmax;
    }
}



bool UIMenuKeybindings::init()
{
    listmax = 0;
    page = 0;
    pagesize = keybind_rows_per_page;
    cs = 0;
    config_menu_draw_background();
    auto& c = platform();
    c.asset_load("ie_sheet");
    c.gsel(0);
    // The window takes the size of the sheet picture. Position and size are worked out once here,
    // and each `draw` passes them to `ui_display_window`, which stores the same values again.
    const auto [w, h] = c.asset_size("ie_sheet");
    ww = w;
    wh = h;
    wx = (windoww - w) / 2 + inf_screenx;
    wy = winposy(h, 0) - 10;
    _load_keybindings();
    windowshadow(0) = 1;
    return true;
}

void UIMenuKeybindings::update()
{
    // Brings `page` back into range after `on_key` has stepped it past an end, so this must run
    // before the rows are drawn.
    cs_bk = -1;
    pagemax = listmax > 0 ? (listmax - 1) / pagesize : 0;
    if (page < 0)
        page = pagemax;
    else if (page > pagemax)
        page = 0;
}

void UIMenuKeybindings::draw()
{
    _draw_window();
    _draw_topics();
    _draw_keys();
    _draw_list_entries();
}

void UIMenuKeybindings::_draw_window()
{
    ui_display_window(
        i18n::s.get("core.config.menu.keybindings.name"),
        i18n::s.get("core.keybind.menu.hint") + strhint2 + strhint3b,
        wx,
        wy,
        ww,
        wh,
        0,
        0);
}

void UIMenuKeybindings::_draw_topics()
{
    const int y = wy + 36;
    display_topic(i18n::s.get("core.keybind.menu.topics.name"), wx + 28, y);
    display_topic(i18n::s.get("core.keybind.menu.topics.primary"), wx + 212, y);
    display_topic(i18n::s.get("core.keybind.menu.topics.alternate"), wx + 350, y);
    display_topic(i18n::s.get("core.keybind.menu.topics.joystick"), wx + 488, y);
}

// Sets up the selection keys and `keyrange` for the rows of the current page and draws what lies
// under the text, so it has to come before `_draw_list_entries`.
void UIMenuKeybindings::_draw_keys()
{
    keyrange = 0;
    int stripe = 0;
    for (int i = 0; i < pagesize; ++i)
    {
        const int n = page * pagesize + i;
        if (n >= listmax)
            break;
        const int y = wy + 66 + 19 * i;
        key_list(i) = key_select(i);
        // Headers count too, which keeps position i equal to the row's place on the page; `on_key`
        // is what refuses them.
        ++keyrange;
        if (keybind_row_is_header(n))
        {
            // Restarts the striping: the first action below a header is shaded, the next is not,
            // and so on. A page that starts in the middle of a category begins with an unshaded
            // row.
            stripe = 1;
            continue;
        }
        if (stripe % 2 == 1)
            platform().boxf(wx + 70, y, 595, 18, keybind_stripe_color);
        ++stripe;
        display_key(wx + 32, y - 2, i);
    }
}

void UIMenuKeybindings::_draw_list_entries()
{
    platform().font(14 - 2 * en, 0);
    cs_listbk();
    for (int i = 0; i < pagesize; ++i)
    {
        const int n = page * pagesize + i;
        if (n >= listmax)
            break;
        _draw_single_list_entry(i, keybind_row_is_header(n), listn(1, n));
    }
    // Remembers the row drawn as current, until `update` resets it to -1.
    cs_bk = cs;
}

void UIMenuKeybindings::_draw_single_list_entry(int position, bool header, const std::string& text)
{
    if (header)
        _draw_text_entry(position, text);
    else
        _draw_keybind_entry(position, text);
}

void UIMenuKeybindings::_draw_text_entry(int position, const std::string& text)
{
    auto& c = platform();
    c.font(12 + sizefix - 2 * en, 1);
    cs_list(position == cs, text, wx + 88, wy + 66 + 19 * position, 0, keybind_row_color);
    // Returns to the font that `_draw_list_entries` chose, since the next row may be an action.
    c.font(14 - 2 * en, 0);
}

void UIMenuKeybindings::_draw_keybind_entry(int position, const std::string& text)
{
    auto& c = platform();
    const int n = page * pagesize + position;
    cs_list(position == cs, text, wx + 56, wy + 65 + 19 * position, 0, keybind_row_color);
    c.mes(wx + 222, wy + 68 + 19 * position, listn(2, n), keybind_key_color);
    c.mes(wx + 360, wy + 68 + 19 * position, listn(3, n), keybind_key_color);
}

// Puts the key into the first free slot of the action. When both keyboard slots are taken, the new
// key replaces the primary and empties the alternate: with A and B bound, C leaves C alone, and a
// following D gives C and D. Conflicts must be settled before the call, as none are looked for
// here.
void UIMenuKeybindings::_bind(const std::string& action_id, const Keybind& keybind)
{
    auto& binding = KeybindManager::instance().binding(action_id);
    // A joystick key has one slot, is stored without modifiers and replaces what was there.
    if (keybind_is_joystick_key(keybind.main))
    {
        binding.joystick = keybind.main;
        return;
    }
    if (binding.primary.main == snail::Key::none)
    {
        binding.primary = keybind;
    }
    else if (binding.alternate.main == snail::Key::none)
    {
        binding.alternate = keybind;
    }
    else
    {
        binding.alternate = {};
        binding.primary = keybind;
    }
}

std::optional<UIMenuKeybindings::Result> UIMenuKeybindings::on_key(const std::string& action)
{
    // `cursor` counts from the top of the page, so the page offset is added before the list is
    // read.
    if (cursor >= 0 && cursor < keyrange && !keybind_row_is_header(page * pagesize + cursor))
    {
        cs = cursor;
        // A copy of the id, because accepting a conflict reloads the list while the id is still
        // needed.
        const auto id = listn(0, page * pagesize + cs);
        KeyPrompt prompt;
        prompt.init();
        std::optional<KeyPromptResult> answer;
        // Each `update` handles one frame and returns empty until the player has answered.
        while (!(answer = prompt.update()))
        {
        }
        auto& manager = KeybindManager::instance();
        // Kind 0 carries a key to bind, 1 clears the action's keys, and 2 changes nothing.
        if (answer->kind == 0)
        {
            bool assign = true;
            const auto conflicts = manager.find_conflicts(id, answer->keybind);
            if (!conflicts.empty())
            {
                KeyConflictPrompt conflict{answer->keybind, conflicts};
                conflict.init();
                std::optional<bool> taken;
                // The loop tests whether there is an answer, not what it is: an answer of `false`
                // also ends it, and `assign` then takes that value.
                while (!(taken = conflict.update()))
                {
                }
                assign = *taken;
            }
            if (assign)
            {
                _bind(id, answer->keybind);
                // `_bind` changes only the manager, and a reload by the conflict prompt came
                // before it, so the row is refreshed here.
                keybind_write_row(page * pagesize + cs, manager.binding(id));
            }
        }
        else if (answer->kind == 1)
        {
            auto& binding = manager.binding(id);
            binding.primary = {};
            binding.alternate = {};
            binding.joystick = snail::Key::none;
            keybind_write_row(page * pagesize + cs, binding);
        }
        // Both regenerations run after every answer, even an escape, so that what is derived from
        // the bindings follows them.
        keybind_regenerate_key_select();
        keybind_regenerate_key_names();
        keywait = 1;
        // The key just pressed may still be down; halting input until all keys are released keeps
        // it from acting in the menu.
        input::input_halt_input(0);
        update_requested = true;
        return std::nullopt;
    }

    if (action == "next_page" || action == "previous_page")
    {
        // May step past either end; `update` then wraps the page round.
        page += action == "next_page" ? 1 : -1;
        snd("core.pop1");
        update_requested = true;
        return std::nullopt;
    }
    if (action == "cancel")
    {
        // A file that cannot be written is told to the player; the bindings
        // stay in force for this session and the menu still closes.
        try
        {
            KeybindManager::instance().save();
        }
        catch (const std::exception& e)
        {
            config_menu_report_failure(e.what());
        }
        return Result::finish(UIMenuConfigResult{true, 0});
    }
    return std::nullopt;
}



KeyPrompt::KeyPrompt()
    : SimplePrompt<KeyPromptResult>(i18n::s.get("core.keybind.menu.prompt"))
{
}

std::optional<KeyPromptResult> KeyPrompt::update()
{
    platform().await(g_config.general_wait);
    // The keys of this frame as every menu reads them: a tap that is over
    // already counts once.
    auto& context = InputContext::for_menu();
    // The keys must be read first, since both the modifiers and the key set below come from the
    // last check.
    context.read_keys();
    _modifiers = context.modifiers_of_last_check();
    for (const auto key : context.keys_of_last_check())
    {
        // Enter and escape are taken as answers to the prompt before the bindable test, so neither
        // can be bound here.
        if (key == snail::Key::enter)
            return KeyPromptResult{1, {}};
        if (key == snail::Key::escape)
            return KeyPromptResult{2, {}};
        // A modifier does not answer by itself: holding ctrl keeps the prompt open, and a bindable
        // key pressed with it yields that key together with the modifiers.
        if (keybind_is_modifier(key))
            continue;
        if (keybind_is_bindable_key(key))
            return KeyPromptResult{0, Keybind{key, _modifiers}};
    }
    return std::nullopt;
}



KeyConflictPrompt::KeyConflictPrompt(Keybind keybind, std::vector<std::string> conflicts)
    : SimplePrompt<bool>("")
    , _keybind(keybind)
    , _conflicts(std::move(conflicts))
{
    // Composed in the body because the text needs `_conflicts`, which is initialised only after
    // the base class.
    _message = keybind_conflict_text(*this);
}

void KeyConflictPrompt::_print_conflicts(std::ostream& out) const
{
    out << i18n::s.get("core.keybind.menu.conflict.text") << "\n";
    for (const auto& id : _conflicts)
        _print_conflict(out, id);
    out << i18n::s.get("core.keybind.menu.conflict.prompt");
}

void KeyConflictPrompt::_print_conflict(std::ostream& out, const std::string& action_id) const
{
    const auto found = keybind::actions.find(action_id);
    // An id that is not in the table is printed under the default category.
    const auto category = found == keybind::actions.end() ? ActionCategory::default_ : found->second.category;
    out << "  " << _action_category_to_name(category) << ": "
        << _get_localized_action_name("core", action_id, category) << "\n";
}

// Escape refuses and changes nothing. Enter takes the key away from every conflicting action and
// accepts; the caller then binds it to the chosen action.
std::optional<bool> KeyConflictPrompt::update()
{
    platform().await(g_config.general_wait);
    auto& context = InputContext::for_menu();
    context.read_keys();
    for (const auto key : context.keys_of_last_check())
    {
        if (key == snail::Key::escape)
            return false;
        if (key == snail::Key::enter)
        {
            auto& manager = KeybindManager::instance();
            for (const auto& id : _conflicts)
            {
                auto& binding = manager.binding(id);
                // Each slot is tested by itself, as the key may sit in any of them; slots with
                // other keys are kept. The keyboard slots are compared with modifiers, the
                // joystick slot by the main key alone.
                if (binding.primary == _keybind)
                    binding.primary = {};
                if (binding.alternate == _keybind)
                    binding.alternate = {};
                if (binding.joystick == _keybind.main)
                    binding.joystick = snail::Key::none;
            }
            // The cleared keys belong to other rows than the chosen one, so the whole list is read
            // again.
            _load_keybindings();
            return true;
        }
    }
    return std::nullopt;
}

} // namespace quarn::ui
