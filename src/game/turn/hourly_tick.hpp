#pragma once

// The hourly tick of the world: runs once each time the game clock passes a
// full hour (the clock of the turn loop, sleeping, the wizard's time skip).
// It carries the hour into the calendar and does the world's hourly and
// daily work: the buildings' ranks, the weather, the rotting of foods,
// sleepiness, the day break, the new day with the ranks' decay, the piety's
// wear and the prayer's charge, and the chance of a random event. Its steps
// run in a fixed order; see hourly_tick.cpp. It reads the map header,
// prints to the message window and calls the subsystems around it
// directly.

namespace quarn
{

/// The hourly tick; see the head of this file.
void weather_changes();

} // namespace quarn
