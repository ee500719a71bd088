#pragma once

// The registry of every step and hook table of the program (see
// app/step_table.hpp). Start-up registers them once its wiring has run and
// gives every member still empty a stand-in that logs an ERROR; the wiring
// test lists what is left empty.

namespace quarn
{

// Registers every table with step_table::register_table; calling it again
// changes nothing.
void register_all_step_tables();

} // namespace quarn
