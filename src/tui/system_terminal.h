#pragma once

#include <memory>

#include "tui/terminal.h"

namespace velto::tui {

// The terminal the program runs in: /dev/tty on POSIX systems, the console on
// Windows. Not yet taken over; open() does that.
std::unique_ptr<tui::Terminal> createSystemTerminal();

} // namespace velto::tui
