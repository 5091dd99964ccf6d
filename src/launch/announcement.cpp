/*
 * Words the line for a record, choosing its opening by a case-sensitive comparison of the type.
 */
#include "launch/announcement.h"

namespace velto {

std::string announcementLine(const Command& record) {
    std::string line = record.Type == "SSH" ? ">> Connecting you to " : ">> Executing ";
    return line.append(record.Name);
}

} // namespace velto
