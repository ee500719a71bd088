#pragma once

namespace lib
{

// Installs the crash handler for SIGINT, SIGILL, SIGFPE, SIGSEGV, SIGTERM and
// SIGABRT. On a signal it prints "Received signal <n>: <description>" and a
// symbolised backtrace to standard output, puts back the actions that were in
// place before, and raises the signal again.
//
// The handler only uses async-signal-safe calls: the report is written with
// write(2), the symbol texts come from backtrace_symbols_fd, and the
// symboliser (addr2line) is started with fork/exec over a pipe.
void setup_backtrace();

} // namespace lib
