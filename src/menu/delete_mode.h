#pragma once

#include <cstddef>

#include "menu/command_book.h"
#include "menu/services.h"
#include "store/command.h"
#include "tui/list.h"

namespace velto::menu {

// Switches the main menu between running and deleting what is picked; the
// title and frame colour show which mode is on.
void toggleDeleteMode(bool& deleteMode, tui::List& list);

// Removes every record named like record `commandId` from the command file.
// The menu and `commands` stay as they are until the next start.
void deleteCommand(std::size_t commandId, const store::CommandList& commands, tui::List& list,
                   CommandBook& book, const Services& services);

// Takes back the latest deletion not yet taken back: its records return to the
// file at their places, and the title names it. Does nothing when there is none.
void undoDeletion(tui::List& list, CommandBook& book, const Services& services);

} // namespace velto::menu
