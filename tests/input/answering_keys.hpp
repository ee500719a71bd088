#pragma once

// Scripted answers to what the game asks next.

#include <initializer_list>
#include <memory>
#include <set>

#include "input/scripted_input.hpp"

namespace quarn::testing
{

/// A scripted input whose keys answer the game's next questions, each
/// answer's keys held for three frames; with no answers it has no frames,
/// so a game that waits for a key fails the test.
inline std::unique_ptr<ScriptedInput> answering_keys(std::initializer_list<std::set<snail::Key>> answers)
{
    auto input = std::make_unique<ScriptedInput>(answers.size() == 0 ? 0 : 50);
    for (const auto& held : answers)
        input->idle().hold(held, 3);
    return input;
}

} // namespace quarn::testing
