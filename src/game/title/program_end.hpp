#pragma once

// The program's end: reached from the title menu, from the turn loop when
// the player quits, and at the end of start-up when a measurement asks for
// it.

namespace quarn
{

// Whether the program was asked to end at the end of start-up (the
// environment variable QUARN_EXIT_AT_STARTUP_END), as a measurement does.
bool ends_at_startup_end();

// The end of start-up: the program is ready for the player. Start-up is
// measured up to here (./scripts/bench startup): when the environment
// variable QUARN_EXIT_AT_STARTUP_END is set, the program ends here with
// status 0, as when the player quits. It is reached right after the title
// screen's first frame has been presented.
void end_of_startup_reached();

// End-of-program housekeeping: gives back NumLock when the option asks.
void finish_quarn();

// Ends the process with status `code` once the game has finished: flushes
// the standard streams, runs the media layer's finalizers (the HTTP worker,
// the textures, the fonts) and closes SDL, and then exits without the
// destructors of the game's tables, whose memory the system takes back
// anyway. Saves, the options and the log are written before this.
[[noreturn]] void end_program(int code);

} // namespace quarn
