#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "store/command.h"
#include "tui/list.h"

namespace velto::menu {

// The menu that replaces the main menu after a Create: the commands only,
// without fixed entries, in a green frame.
std::unique_ptr<tui::List> buildRebuiltMenu(const CommandList& commands,
                                            const std::function<void(std::size_t)>& pick);

} // namespace velto::menu
