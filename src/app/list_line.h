#pragma once

#include <string>

#include "store/command.h"

namespace velto::app {

// One line of --list: name, type and command line separated by tabs, and a line feed.
// With `escapeUnprintables` (for a terminal) every character that cannot be printed
// shows as a backslash escape; otherwise the texts are written as stored.
std::string listLine(const store::Command& record, bool escapeUnprintables);

} // namespace velto::app
