#pragma once

#include "tui/list.h"

namespace velto::menu {

// Gives a list the look of the menu that replaces the main menu after a
// Create: a green frame around the commands only, without fixed entries.
void styleRebuiltMenu(tui::List& list);

} // namespace velto::menu
