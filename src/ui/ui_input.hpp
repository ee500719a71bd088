#pragma once

// What the menus and prompts ask of the input layer: one pass of list input,
// one key check, halting input after a prompt, the selection keys with
// their short names, the text-input box and the wait for a confirm key.
// Each call goes to the platform in use (ui/platform.hpp): the SDL input
// layer in the game, the same fed by a script or a scripted queue of
// actions in tests.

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
std::string cursor_check_ex(int& cursor);

/// One key check of the menu context with the given repeat timing (0: the
/// menu timing).
std::string key_check(int delay);

/// 0: both input contexts ignore keys until every key is released; 1: arms
/// the message-alert wait.
void input_halt_input(int halt);

/// The primary key of "select_" + (index + 1); Key 0 when there is none.
snail::Key selection_key_from_index(int index);

/// The key's display name without a leading "Keypad ", or "" when that is
/// longer than one character.
std::string key_short_name(snail::Key key);

/// Opens the single-line text-input box that appends typed text to
/// `target`, and closes the top one.
void open_text_box(std::string& target);
void close_text_box();

/// The keys that the last menu check read, held or tapped (see
/// InputContext::keys_of_last_check).
const std::set<snail::Key>& keys_of_last_check();

/// Waits until the confirm or cancel key is pressed (the "more" label).
void wait_key_pressed();

/// Empties the held keys of the input state and clears its modifier bits;
/// a key held now acts again only once it is let go and pressed anew.
void forget_held_keys();

/// Called as a screen begins: a key held since before it (the key that
/// opened it) waits for its key-up before it acts there; keys typed ahead
/// still act.
void hold_back_held_keys();

} // namespace quarn::ui::input
