#pragma once

// Services the world's routines call that other subsystems own; each is
// installed by its owner's wiring at start-up.

#include <functional>
#include <string>

#include "game/core/enums.hpp"

namespace quarn
{

class Character;

struct WorldSteps
{
    /// Advances the plant of the cell read into `feat` one stage (true on
    /// field soil). Empty: plants do not grow.
    std::function<void(bool on_field)> grow_plant;
    /// The ranch's livestock breed and produce. Empty: nothing happens.
    std::function<void()> update_ranch;
    /// Removes every map effect. Empty: they stay.
    std::function<void()> mef_clear_all;
    /// Where the world's messages go: the message window, in the colour
    /// given; tests read them here.
    std::function<void(const std::string& text, ColorIndex color)> message;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("grow_plant", grow_plant);
        v("update_ranch", update_ranch);
        v("mef_clear_all", mef_clear_all);
        v("message", message);
    }
};

WorldSteps& world_steps();

/// Prints a message of the world's routines in the colour (none: the
/// window's own).
void world_message(const std::string& text, ColorIndex color = ColorIndex::none);

} // namespace quarn
