#pragma once

// Input and keybindings. This layer owns everything between the held keys
// and the game's action ids:
//
// - the action table (this header): every action id the game knows, its
//   category and its default keys, in the order that the keybindings file,
//   the keybindings menu and the input contexts list them;
// - key names (key_names.hpp): which keys may be bound, and their names;
// - the keybinding registry (keybind_manager.hpp) and its file
//   keybindings.json beside the executable (keybind_file.hpp);
// - the key hint globals and selection key labels (key_hints.hpp);
// - the input contexts that turn held keys into one action id per frame,
//   the macro action queue, the key waits and prompts, list input in menus,
//   and the scripted input driver of the tests (input_context.hpp and the
//   headers beside it).
//
// It calls the media layer (held keys, modifier bits, await), the option
// mirror g_config, the legacy globals of game/variables.hpp, the JSON5
// reader and writer and the logger.
//
// An action is a short lower-case text ("north", "enter", "shortcut_3");
// the empty text means that nothing was pressed. Adding an action means one
// more row in the table of keybind.cpp; nothing else registers actions.

#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <tsl/ordered_map.h>

#include "media/input.hpp"

namespace quarn
{

enum class ActionCategory : int
{
    default_ = 0,
    shortcut = 1,
    selection = 2,
    menu = 3,
    game = 4,
    wizard = 5,
};

/// The localisation key of the display name of a category, such as
/// "core.keybind.category.default".
std::string keybind_category_locale_key(ActionCategory category);

/// One key combination: a key and the modifier bits (snail::ModKey) held
/// with it. `main` none is no key.
struct Keybind
{
    snail::Key main = snail::Key::none;
    int modifiers = 0;

    Keybind() = default;
    Keybind(snail::Key main_, int modifiers_ = 0)
        : main(main_)
        , modifiers(modifiers_)
    {
    }

    /// The text form: "a", "A" (a with Shift), "Ctrl+A", "Shift+1",
    /// "Ctrl+Alt+Tab"; the empty text for no key; "<unbindable key N>" for
    /// a key without a name.
    std::string to_string() const;

    /// Reads a text form back; none when the text names no key. The
    /// prefixes Ctrl+, Shift+, Alt+ and Gui+ are recognised once each, in
    /// this order and case.
    static std::optional<Keybind> from_string(std::string text);

    bool has_modifier(snail::ModKey modifier) const
    {
        return (modifiers & static_cast<int>(modifier)) != 0;
    }

    friend bool operator==(const Keybind& a, const Keybind& b)
    {
        return a.main == b.main && a.modifiers == b.modifiers;
    }
    friend bool operator!=(const Keybind& a, const Keybind& b)
    {
        return !(a == b);
    }
};

struct Action
{
    ActionCategory category = ActionCategory::default_;
    /// One or two keys. The first named key becomes the primary binding,
    /// the second the alternate; an unnamed key is the permanent binding.
    std::vector<Keybind> default_keybinds;
};

using ActionMap = tsl::ordered_map<std::string, Action>;

namespace keybind
{
/// Every action, in table order. Empty until initialize_keybindings fills
/// it at start-up; read only afterwards.
extern ActionMap actions;
} // namespace keybind

/// Empties `actions` and inserts the 111 actions in table order.
void initialize_keybind_actions(ActionMap& actions);

/// Whether the action is of `category`. An empty id is false; an id that is
/// not in the table is false and logs a warning.
bool keybind_action_has_category(
    const std::string& action_id,
    ActionCategory category);

/// The categories whose actions may not share a key with one of `category`:
/// those that some input context listens to together with it.
std::unordered_set<ActionCategory> keybind_conflicting_action_categories(
    ActionCategory category);

/// For select_N and shortcut_N: N - 1. For every other id: 0.
int keybind_index_number(const std::string& action_id);



enum class InputContextType : int
{
    menu = 0,
    game = 1,
};

/// The categories each input context offers, in priority order.
const std::map<InputContextType, std::vector<ActionCategory>>&
input_context_types();

} // namespace quarn
