#pragma once

// The routines through which game code reads input: one-frame key checks
// for menus (key_check) and for the player's turn (key_check_pc_turn),
// waits for a key to be pressed or released, halting input after a prompt
// or message, the direction prompt around the player, the step of a
// direction action, and the hidden key sequence of the player's turn. Each
// frame step runs in the caller's own loop:
//
//     while (true)
//     {
//         draw_the_menu();
//         redraw();
//         const auto action = key_check(); // one await, then one check
//         if (action == "cancel")
//             break;
//     }
//
// The yes/no, number and text prompts live with the menus (ui/).

#include <functional>
#include <optional>
#include <string>

#include "game/state/quarn_vector.hpp"
#include "input/input_context.hpp"

namespace quarn
{

enum class TurnResult : int;

enum class HaltInput : int
{
    /// Both contexts report nothing until no key is held.
    until_released = 0,
    /// The next frame step first waits for the message alert.
    alert = 1,
};

/// One frame of menu input: the alert wait when pending, the name of the
/// character typed (key(0)), one await of "anime.general_wait", then the
/// menu context's check.
std::string key_check(KeyWaitDelay delay = KeyWaitDelay::menu);
/// The same on the game context; the player's turn reads its input here.
std::string key_check_pc_turn(KeyWaitDelay delay = KeyWaitDelay::walk_run);

/// The private steps of every frame step, list input's included.
void _handle_msgalert();
void _update_pressed_key_name();

void input_halt_input(HaltInput halt);

/// Takes in the key events sent so far and lets none of them act: a key
/// tapped meanwhile is dropped, and one held now acts only once it is let
/// go and pressed again. The first screen the player sees calls it, so
/// that keys pressed before it showed (the launcher's Enter, typed ahead
/// while the program started) choose nothing on it.
void ignore_keys_pressed_until_now();

/// True when every bit of `modifiers` is held.
bool is_modifier_pressed(snail::ModKey modifiers);

/// Returns in the first frame whose check gives no action (a key held back
/// by the repeat pacing counts as released).
void wait_key_released();

/// Waits for "enter" or "cancel" (`only_enter_or_cancel`) or for any action,
/// then halts input until the key is let go. Returns at once in tests
/// (Config::is_test).
void wait_key_pressed(bool only_enter_or_cancel = false);

/// Sets kdx, kdy to the step of a direction action; false (and 0, 0) for
/// any other action.
bool key_direction(const std::string& action);

/// Asks for a direction around the player: 1 with the chosen cell in tlocx,
/// tlocy, 0 when cancelled or off the map.
int ask_direction();

/// The hidden three-key sequence of the player's turn, read from key(0).
std::optional<TurnResult> check_angband();

} // namespace quarn
