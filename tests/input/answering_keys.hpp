#pragma once

// Scripted answers to what the game asks next.

#include <initializer_list>
#include <set>

#include "ui/scripted_input.hpp"

namespace quarn::testing
{

/// Starts the script of `input` anew with keys that answer the game's next
/// questions, each answer's keys held for three frames; with no answers it
/// has no frames, so a game that waits for a key fails the test.
inline ScriptedInput& answer_keys(ScriptedInput& input, std::initializer_list<std::set<snail::Key>> answers)
{
    input.restart(answers.size() == 0 ? 0 : 50);
    for (const auto& held : answers)
        input.idle().hold(held, 3);
    return input;
}

} // namespace quarn::testing
