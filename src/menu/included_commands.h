#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "store/command.h"

namespace velto::menu {

// The records of a shared file offered beside the user's own: shown, run and
// filtered like them, never written, deleted or edited.
struct IncludedCommands {
    std::string origin; // the file's name, shown beside each of its records
    store::CommandList commands;
};

// An included record, found by its position in a menu that lists `ownCount`
// records of the user's own first and then each included file's.
struct IncludedRecord {
    store::CommandView record;
    const std::string& origin;
};
std::optional<IncludedRecord> includedRecord(const std::vector<IncludedCommands>& included,
                                             std::size_t ownCount, std::size_t commandId);

// How many records the included files hold together.
std::size_t includedCount(const std::vector<IncludedCommands>& included);

// The title that says why an included record is left as it is.
std::string comesFromTitle(const IncludedRecord& included);

} // namespace velto::menu
