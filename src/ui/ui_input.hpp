#pragma once

// What the menus and prompts ask of the input layer: one pass of list input,
// one key check, halting input after a prompt, the selection keys with
// their short names and the text-input box. Each is a replaceable function
// object that starts out as the input layer's own routine; tests that draw
// without the input layer put a scripted queue in their place.

#include <functional>
#include <set>
#include <string>

namespace quarn::snail
{
enum class Key : int;
}

namespace quarn::ui::input
{

/// One pass of menu list input: waits one general wait, reads at most one
/// action of the menu context, moves `cs`, and writes the chosen row into
/// `cursor` ("enter": `cs`; "select_N": N - 1; otherwise -1).
std::function<std::string(int& cursor)>& cursor_check_ex();

/// One key check of the menu context with the given repeat timing (0: the
/// menu timing).
std::function<std::string(int delay)>& key_check();

/// 0: both input contexts ignore keys until every key is released; 1: arms
/// the message-alert wait.
std::function<void(int halt)>& input_halt_input();

/// The primary key of "select_" + (index + 1); Key 0 when there is none.

std::function<snail::Key(int index)>& selection_key_from_index();

/// The key's display name without a leading "Keypad ", or "" when that is
/// longer than one character.
std::function<std::string(snail::Key key)>& key_short_name();

/// Opens the single-line text-input box that appends typed text to
/// `target`, and closes the top one.
std::function<void(std::string& target)>& open_text_box();
std::function<void()>& close_text_box();

/// The keys that the last menu check read, held or tapped (see
/// InputContext::keys_of_last_check).
std::function<const std::set<snail::Key>&()>& keys_of_last_check();

/// Empties the held keys of the input state and clears its modifier bits;
/// a key held now acts again only once it is let go and pressed anew.
void forget_held_keys();

/// Called as a screen begins: a key held since before it (the key that
/// opened it) waits for its key-up before it acts there; keys typed ahead
/// still act.
void hold_back_held_keys();

} // namespace quarn::ui::input
