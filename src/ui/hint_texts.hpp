#pragma once

// The shared texts built once at start-up, in the chosen language: the
// key-hint pieces from which the menus compose the hint line under their
// window title (`strhint1` to `strhint7`, with the key names bound at
// start-up) and the table of unarmed attack verbs `_melee`.

namespace quarn
{

/// Fills the hint globals and the attack-verb table.
void text_set();

} // namespace quarn
