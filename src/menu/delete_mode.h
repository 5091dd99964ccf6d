#pragma once

#include <cstddef>

#include "menu/deleted_names.h"
#include "menu/services.h"
#include "store/command.h"
#include "tui/list.h"

namespace velto::menu {

// Switches the main menu between running and deleting what is picked; the
// title and frame colour show which mode is on.
void toggleDeleteMode(bool& deleteMode, tui::List& list);

// Removes every record named like record `commandId` from the command file.
// The menu and `commands` stay as they are until the next start.
void deleteCommand(std::size_t commandId, const CommandList& commands, tui::List& list,
                   DeletedNames& deleted, const Services& services);

} // namespace velto::menu
