#pragma once

// Autopick on the player's cell: after a step the autopick rules act on
// each item lying under the player (pick up, mark, destroy, open).

#include <functional>

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

/// Applies the autopick rules to the items on the player's cell.
void proc_autopick();

/// The neighbours of the autopick on the player's cell.
struct AutopickSteps
{
    /// Whether Ctrl is held. Default: the input's modifier state.
    std::function<bool()> ctrl_held;
    /// Asks yes or no; true for yes.
    std::function<bool()> yes_no;
    /// The open command on an item found by a rule.
    std::function<TurnResult(const ItemRef& item, bool play_sound)> do_open_command;
    /// Asks for an autosave. Empty: none.
    std::function<void()> save_set_autosave;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("ctrl_held", ctrl_held);
        v("yes_no", yes_no);
        v("do_open_command", do_open_command);
        v("save_set_autosave", save_set_autosave);
    }
};

AutopickSteps& autopick_steps();
void reset_autopick_steps();

} // namespace quarn
