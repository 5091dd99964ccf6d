#pragma once

#include <cstddef>
#include <string_view>

#include "store/command.h"

namespace velto::app {

// What --loop prints after the picked command has ended, in place of "> press any key
// to continue", before it waits.
inline constexpr std::string_view returnPromptLine =
    "> press Enter for the menu, Ctrl+C to leave\n";

// The main menu's entry for the record picked last, `picked`, when the menu is shown
// anew from the file as it is then: the first record equal to it in all three fields,
// else the first of its name, else the first entry.
std::size_t entryOfPick(const store::CommandList& commands, store::CommandView picked);

} // namespace velto::app
