#pragma once

namespace quarn
{

/// The hourly tick of the world: runs once each time the game clock passes a
/// full hour (the clock of the turn loop, sleeping, the wizard's time skip).
/// It carries the hour into the calendar and does the world's hourly and
/// daily work: sleepiness, the day break, the new day, the piety's wear and
/// the prayer's charge. Its steps run in a fixed order; see hourly_tick.cpp.
void weather_changes();

} // namespace quarn
