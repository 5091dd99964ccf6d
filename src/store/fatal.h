#pragma once

#include "os/local_time.h"

#include <string>
#include <string_view>

namespace velto::store {

// The fatal line: "YYYY/MM/DD HH:MM:SS <message> <errorText>" and a line feed.
std::string formatFatalLine(const os::LocalDateTime& when, std::string_view message,
                            std::string_view errorText);

// Runs just before a fatal line is written, e.g. to give the terminal back so that the
// line is readable. Pass nullptr to run nothing.
void setBeforeFatal(void (*hook)());

// Writes the fatal line with the local date and time in one write to standard error (on a
// terminal with control characters escaped, see text::escapeForTerminal) and
// ends the process at once with exit status 1: nothing else runs, no destructors, no
// handlers registered with atexit.
[[noreturn]] void fatal(std::string_view message, std::string_view errorText);

} // namespace velto::store
