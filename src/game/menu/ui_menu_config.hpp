#pragma once

// The screens of the option menu: one page of options or sections
// (UIMenuConfig), the keybindings list (UIMenuKeybindings) and the two key
// prompts it asks with. The pages and rows are built by config_menu.hpp;
// show_option_menu (game/menu/option_menu.hpp) chains the pages.
//
// On a section page a row is opened by its key or Enter; on an option page
// left and right step the value under the cursor at once. The description
// key shows the row's description. Cancel goes back a page; cancelling the
// top page writes config.json and ends the menu.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "game/menu/config_menu.hpp"
#include "input/input_context.hpp"
#include "input/keybind.hpp"
#include "ui/simple_prompt.hpp"
#include "ui/ui_menu.hpp"

namespace quarn::ui
{

class UIMenuConfig : public UIMenu<UIMenuConfigResult>
{
public:
    explicit UIMenuConfig(ConfigMenu& menu)
        : _menu(menu)
        , _own_index(menu.own_index)
    {
    }

    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

private:
    void _draw_background();
    void _draw_window(const std::string& title, int width, int height);
    void _draw_deco();
    void _draw_keys(bool section_list);
    void _draw_items(bool section_list);
    void _draw_arrows(int row);

    ConfigMenu& _menu;
    int _own_index;
    bool _section_list = false;
    // Its hint names the "*" key.
    AsteriskHint _asterisk_hint;
};



/// The option screen's background: the decoration pictures, and the game
/// screen (in a game) or the title picture (on the title screen) under the
/// window.
void config_menu_draw_background();

/// A failure of the option menu (a schema it cannot show, a file it cannot
/// write): logged under "config" and told to the player in a notice.
void config_menu_report_failure(const std::string& what);



class UIMenuKeybindings : public UIMenu<UIMenuConfigResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

private:
    void _draw_window();
    void _draw_topics();
    void _draw_keys();
    void _draw_list_entries();
    void _draw_single_list_entry(int position, bool header, const std::string& text);
    void _draw_text_entry(int position, const std::string& text);
    void _draw_keybind_entry(int position, const std::string& text);
    void _bind(const std::string& action_id, const Keybind& keybind);
};

/// Rebuilds the keybindings list's rows from the keybinding registry:
/// a header row per category with actions, then its actions.
void _load_keybindings();

/// The action's name: "core.keybind.<id>", or the selection and shortcut
/// texts with the key's number.
std::string _get_localized_action_name(
    const std::string& prefix,
    const std::string& action_id,
    ActionCategory category);

std::string _action_category_to_name(ActionCategory category);



struct KeyPromptResult
{
    /// 0 a key was pressed, 1 clear the action's keys, 2 cancel.
    int kind = 2;
    Keybind keybind;
};

/// Waits for the key to bind: Enter clears, Escape cancels, a modifier
/// alone is no answer.
class KeyPrompt : public SimplePrompt<KeyPromptResult>
{
public:
    KeyPrompt();

    std::optional<KeyPromptResult> update() override;

private:
    int _modifiers = 0;
};

/// Lists the actions that use the key; Enter takes it from them (true),
/// Escape keeps everything (false).
class KeyConflictPrompt : public SimplePrompt<bool>
{
public:
    KeyConflictPrompt(Keybind keybind, std::vector<std::string> conflicts);

    std::optional<bool> update() override;

    void _print_conflicts(std::ostream& out) const;
    void _print_conflict(std::ostream& out, const std::string& action_id) const;

private:
    Keybind _keybind;
    std::vector<std::string> _conflicts;
};

} // namespace quarn::ui
