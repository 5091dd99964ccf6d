#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "store/command.h"

namespace velto::app {

// What --loop prints after the picked command has ended, in place of "> press any key
// to continue", before it waits.
inline constexpr std::string_view returnPromptLine =
    "> press Enter for the menu, Ctrl+C to leave\n";

// The record picked last, kept to find its entry again when the menu is shown anew
// from the file as it is then.
struct PickedRecord {
    std::string name;
    std::string command;
    std::string type;
};

// The main menu's entry for `picked` in `commands`: the first record equal to it in all
// three fields, else the first of its name, else the first entry.
std::size_t entryOfPick(const store::CommandList& commands, const PickedRecord& picked);

} // namespace velto::app
