#pragma once

#include <string>

#include "store/command.h"

namespace velto::app {

// One line of --list: name, type and command line separated by tabs, and a line feed.
// With `escapeUnprintables` (for a terminal) the texts are escaped as
// text::escapeForTerminal does; otherwise they are written as stored.
std::string listLine(store::CommandView record, bool escapeUnprintables);

} // namespace velto::app
