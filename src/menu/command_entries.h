#pragma once

#include <cstddef>
#include <functional>

#include "store/command.h"
#include "tui/list.h"

namespace velto::menu {

// The shortcut of the entry for record `commandId`: the character whose code
// is the position itself (entry 49 is picked by typing "1", entry 97 by "a").
char32_t commandShortcut(std::size_t commandId);

// Appends one entry per record, its name over its command line, whose action
// calls `pick` with the record's position.
void addCommandEntries(tui::List& list, const CommandList& commands,
                       const std::function<void(std::size_t commandId)>& pick);

} // namespace velto::menu
