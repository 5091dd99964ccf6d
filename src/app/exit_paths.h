#pragma once

#include "os/local_time.h"

#include <string>
#include <string_view>

namespace velto::app {

// The ways the program ends other than by returning from main.

// The fatal line: "YYYY/MM/DD HH:MM:SS <message> <errorText>" and a line feed.
std::string formatFatalLine(const os::LocalDateTime& when, std::string_view message,
                            std::string_view errorText);

// The fatal end: gives the terminal back if it is taken over, so that the line is readable
// and the shell sane; writes the fatal line with the local date and time in one write to
// standard error (on a terminal with control characters escaped, see
// text::escapeForTerminal); and ends the process at once with exit status 1: nothing else
// runs, no destructors, no handlers registered with atexit.
[[noreturn]] void endWithFatalLine(std::string_view message, std::string_view errorText);

// Makes the ways out that no code path chooses give the terminal back as well: an
// exception nobody catches ends the process with SIGABRT as before, and a failed
// allocation, on any thread, ends it with the fatal line "Error allocating memory:" and
// the system's text for the lack of memory, both after the terminal is restored. Also
// an allocation too large to be asked for, as std::length_error or std::bad_alloc that
// nobody catches tells, is a failed one. The program sets this up before anything else.
void restoreTerminalOnEveryExit();

} // namespace velto::app
