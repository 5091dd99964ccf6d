/*
 * Treats the included files as one run of records after the user's own, and finds or counts
 * records across them.
 */
#include "menu/included_commands.h"

namespace velto::menu {

std::optional<IncludedRecord> includedRecord(const std::vector<IncludedCommands>& included,
                                             std::size_t ownCount, std::size_t commandId) {
    // The unsigned subtraction below would wrap for a smaller id.
    if (commandId < ownCount)
        return std::nullopt;
    // With ownCount 3 and files of 2 and 4 records, id 6 gives 3, then 1: the second file's second
    // record.
    std::size_t at = commandId - ownCount;
    for (const IncludedCommands& file : included) {
        if (at < file.commands.size())
            return IncludedRecord{file.commands[at], file.origin};
        at -= file.commands.size();
    }
    return std::nullopt;
}

std::size_t includedCount(const std::vector<IncludedCommands>& included) {
    std::size_t count = 0;
    for (const IncludedCommands& file : included)
        count += file.commands.size();
    return count;
}

std::string comesFromTitle(const IncludedRecord& included) {
    return std::string(included.record.Name) + " comes from " + included.origin;
}

} // namespace velto::menu
