/*
 * Fills the table of actions with their categories and default keys, turns keybinds into text and
 * back, and answers questions about categories. initialize_keybind_actions has to fill
 * keybind::actions before the category and index lookups can know an id. The text form rests on
 * the key names table, and the two conversions depend on the same order of modifier prefixes. The
 * category lists of the context types decide which actions can be active together and so which of
 * them compete for a key.
 */
#include "input/keybind.hpp"

#include <string_view>

#include "app/log.hpp"
#include "input/key_names.hpp"

namespace quarn
{

namespace keybind
{
// Starts empty: until it is filled, keybind_action_has_category logs a warning and answers false
// for a non-empty id.
ActionMap actions = [] {
    ActionMap map(16);
    map.max_load_factor(0.75f);
    return map;
}();
} // namespace keybind



namespace
{

using snail::Key;
constexpr int ctrl = static_cast<int>(snail::ModKey::ctrl);
constexpr int shift = static_cast<int>(snail::ModKey::shift);

Key key_at(Key first, int offset)
{
    return static_cast<Key>(static_cast<int>(first) + offset);
}

bool starts_with(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace



std::string keybind_category_locale_key(ActionCategory category)
{
    switch (category)
    {
    case ActionCategory::default_: return "core.keybind.category.default";
    case ActionCategory::shortcut: return "core.keybind.category.shortcut";
    case ActionCategory::selection: return "core.keybind.category.selection";
    case ActionCategory::menu: return "core.keybind.category.menu";
    case ActionCategory::game: return "core.keybind.category.game";
    case ActionCategory::wizard: return "core.keybind.category.wizard";
    }
    return "";
}



std::string Keybind::to_string() const
{
    if (main == Key::none)
        return "";
    const auto name = keybind_key_name(main, false);
    if (!name)
        return "<unbindable key " + std::to_string(static_cast<int>(main)) + ">";

    std::string prefix;
    std::string key_text = *name;
    if (has_modifier(snail::ModKey::ctrl))
        prefix += "Ctrl+";
    if (has_modifier(snail::ModKey::shift))
    {
        // Shift shows in one of two ways: in the key's Shift name, so Ctrl and Shift with the A
        // key give "Ctrl+A", or as a prefix where there is no such name, as in "Shift+F1".
        if (const auto shifted = keybind_key_name(main, true))
            key_text = *shifted;
        else
            prefix += "Shift+";
    }
    if (has_modifier(snail::ModKey::alt))
        prefix += "Alt+";
    if (has_modifier(snail::ModKey::gui))
        prefix += "Gui+";
    return prefix + key_text;
}



std::optional<Keybind> Keybind::from_string(std::string text)
{
    int modifiers = 0;
    const auto take = [&](std::string_view prefix, snail::ModKey modifier) {
        if (starts_with(text, prefix))
        {
            text.erase(0, prefix.size());
            modifiers |= static_cast<int>(modifier);
        }
    };
    // Each prefix is tried once, in the order in which to_string writes them. "Ctrl+Shift+F1"
    // parses; "Shift+Ctrl+F1" leaves "Ctrl+F1", which is no key name, and gives none.
    take("Ctrl+", snail::ModKey::ctrl);
    take("Shift+", snail::ModKey::shift);
    take("Alt+", snail::ModKey::alt);
    take("Gui+", snail::ModKey::gui);

    // Shift names come first and imply the modifier: "Ctrl+A" becomes the A key with Ctrl and
    // Shift, while "Ctrl+a" finds no Shift name and keeps Ctrl alone.
    if (const auto key = keybind_key_code(text, true))
        return Keybind{*key, modifiers | shift};
    if (const auto key = keybind_key_code(text, false))
        return Keybind{*key, modifiers};
    return std::nullopt;
}



void initialize_keybind_actions(ActionMap& actions)
{
    // Drops every binding in the map, so bindings of the player's own have to be applied after
    // this call.
    actions.clear();
    const auto add = [&](std::string id, ActionCategory category, std::vector<Keybind> keys) {
        // emplace keeps the entry already there: a second add with the same id would change
        // nothing, without a message.
        actions.emplace(std::move(id), Action{category, std::move(keys)});
    };
    using C = ActionCategory;

    add("escape", C::default_, {Key::escape});
    add("cancel", C::default_, {Key::shift});
    add("enter", C::default_, {Key::enter, Key::keypad_enter});
    add("north", C::default_, {Key::up, Key::keypad_8});
    add("south", C::default_, {Key::down, Key::keypad_2});
    // These two carry the keys of the opposite side; the movement check of
    // the input context swaps them back.
    add("east", C::default_, {Key::left, Key::keypad_4});
    add("west", C::default_, {Key::right, Key::keypad_6});
    add("northwest", C::default_, {Key::home, Key::keypad_7});
    add("northeast", C::default_, {Key::pageup, Key::keypad_9});
    add("southwest", C::default_, {Key::end, Key::keypad_1});
    add("southeast", C::default_, {Key::pagedown, Key::keypad_3});

    // Digits follow the keyboard row: key 1 is shortcut_1 and key 0, after 9, is shortcut_10.
    for (int i = 1; i <= 9; ++i)
        add("shortcut_" + std::to_string(i), C::shortcut, {key_at(Key::key_0, i)});
    add("shortcut_10", C::shortcut, {Key::key_0});
    for (int i = 1; i <= 9; ++i)
    {
        const auto digit = key_at(Key::key_0, i);
        // Two keybinds for one action: i = 3 gives shortcut_13 on Ctrl+3 and on Shift+3.
        add("shortcut_" + std::to_string(10 + i), C::shortcut, {{digit, ctrl}, {digit, shift}});
    }
    add("shortcut_20", C::shortcut, {{Key::key_0, ctrl}, {Key::key_0, shift}});

    // select_1 to select_19 lie on A to S; keybind_index_number turns the number in the id back
    // into i.
    for (int i = 0; i < 19; ++i)
        add("select_" + std::to_string(i + 1), C::selection, {key_at(Key::key_a, i)});

    add("next_page", C::menu, {Key::keypad_plus});
    add("previous_page", C::menu, {Key::keypad_minus});
    add("next_menu", C::menu, {Key::tab});
    add("previous_menu", C::menu, {{Key::tab, ctrl}});
    add("switch_mode", C::menu, {Key::key_z});
    add("switch_mode_2", C::menu, {Key::keypad_asterisk});
    add("identify", C::menu, {Key::key_x});
    add("portrait", C::menu, {Key::key_p});

    // Keys may repeat those of the menu and selection categories, as Z does for switch_mode and
    // quick_menu, because no context type lists these together with the game category.
    add("wait", C::game, {Key::period, Key::keypad_5});
    add("quick_menu", C::game, {Key::key_z});
    add("zap", C::game, {{Key::key_z, shift}});
    add("quick_inventory", C::game, {Key::key_x});
    add("inventory", C::game, {{Key::key_x, shift}});
    add("get", C::game, {Key::key_g, Key::keypad_0});
    add("drop", C::game, {Key::key_d});
    add("chara_info", C::game, {Key::key_c});
    add("eat", C::game, {Key::key_e});
    add("wear", C::game, {Key::key_w});
    add("cast", C::game, {Key::key_v});
    add("drink", C::game, {Key::key_q});
    add("read", C::game, {Key::key_r});
    add("fire", C::game, {Key::key_f});
    add("go_down", C::game, {{Key::period, shift}});
    add("go_up", C::game, {{Key::comma, shift}});
    add("save", C::game, {{Key::key_s, shift}});
    add("search", C::game, {Key::key_s});
    add("interact", C::game, {Key::key_i});
    add("skill", C::game, {Key::key_a});
    add("close", C::game, {{Key::key_c, shift}});
    add("rest", C::game, {{Key::key_r, shift}});
    add("target", C::game, {Key::keypad_asterisk, {Key::colon, shift}});
    add("dig", C::game, {{Key::key_d, shift}});
    add("use", C::game, {Key::key_t});
    add("bash", C::game, {Key::key_b});
    add("open", C::game, {Key::key_o});
    add("dip", C::game, {{Key::key_b, shift}});
    add("pray", C::game, {Key::key_p});
    add("offer", C::game, {{Key::key_o, shift}});
    add("journal", C::game, {Key::key_j});
    add("material", C::game, {Key::key_m});
    add("trait", C::game, {{Key::key_f, shift}});
    add("look", C::game, {Key::key_l});
    add("give", C::game, {{Key::key_g, shift}});
    add("throw", C::game, {{Key::key_t, shift}});
    add("ammo", C::game, {{Key::key_a, shift}});
    add("autodig", C::game, {{Key::key_h, shift}});
    add("quicksave", C::game, {Key::f1});
    add("quickload", C::game, {Key::f2});
    add("help", C::game, {{Key::slash, shift}});
    add("message_log", C::game, {Key::slash});
    add("chat_box", C::game, {Key::tab});
    add("tcg", C::game, {Key::f3});
    add("update_screen", C::game, {Key::f9});
    add("dump_player_info", C::game, {Key::f11});
    add("reload_autopick", C::game, {{Key::backspace, shift}});
    add("screenshot", C::game, {Key::printscreen});
    add("open_console", C::game, {Key::f12});

    add("wizard_mewmewmew", C::wizard, {Key::f3});
    add("wizard_wish", C::wizard, {Key::f5});
    add("wizard_advance_time", C::wizard, {Key::f6});
    add("wizard_delete_map", C::wizard, {Key::f7});
}



bool keybind_action_has_category(const std::string& action_id, ActionCategory category)
{
    // The empty id is a check's answer for no action, so it gets no warning; an unknown id does.
    if (action_id.empty())
        return false;
    const auto it = keybind::actions.find(action_id);
    if (it != keybind::actions.end())
        return it->second.category == category;
    log::warn("keybinding") << "No such keybind action " << action_id;
    return false;
}



std::unordered_set<ActionCategory> keybind_conflicting_action_categories(ActionCategory category)
{
    std::unordered_set<ActionCategory> result;
    for (const auto& [type, categories] : input_context_types())
    {
        bool listed = false;
        for (const auto c : categories)
            listed = listed || c == category;
        // Collects the union over the types that list the category, itself included: menu gives
        // shortcut, selection, menu and default, while shortcut is in both types and gives all six
        // categories.
        if (listed)
            result.insert(categories.begin(), categories.end());
    }
    return result;
}



int keybind_index_number(const std::string& action_id)
{
    // Other ids give 0, the same as "select_1", so callers that must tell them apart check the
    // category first.
    if (!keybind_action_has_category(action_id, ActionCategory::selection) &&
        !keybind_action_has_category(action_id, ActionCategory::shortcut))
        return 0;
    const auto underscore = action_id.find('_');
    if (underscore == std::string::npos)
        return 0;
    int number = 0;
    // The bound stops the loop before int can overflow: from at most 99999 one more digit gives at
    // most 999999.
    for (auto i = underscore + 1; i < action_id.size() && action_id[i] >= '0' && action_id[i] <= '9' && number < 100000; ++i)
        number = number * 10 + (action_id[i] - '0');
    // Zero-based: "select_3" gives 2 and "shortcut_10" gives 9; an id without digits after the
    // underscore gives -1.
    return number - 1;
}



// InputContext::create throws for a type without categories, so a new type needs its entry here.
const std::map<InputContextType, std::vector<ActionCategory>>& input_context_types()
{
    using C = ActionCategory;
    static const std::map<InputContextType, std::vector<ActionCategory>> types{
        {InputContextType::menu, {C::shortcut, C::selection, C::menu, C::default_}},
        {InputContextType::game, {C::wizard, C::game, C::shortcut, C::default_}},
    };
    return types;
}

} // namespace quarn
