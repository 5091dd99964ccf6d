#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/command.h"

namespace velto::app {

// One line of --list: name, type and command line separated by tabs, and a line feed.
// With `escapeUnprintables` (for a terminal) the texts are escaped as
// text::escapeForTerminal does; otherwise they are written as stored. With `file`, a
// fourth column names the file the record comes from.
std::string listLine(store::CommandView record, bool escapeUnprintables,
                     std::optional<std::string_view> file = std::nullopt);

} // namespace velto::app
