#include "launch/announcement.h"

namespace velto {

std::string announcementLine(const Command& record) {
    if (record.Type == "SSH")
        return ">> Connecting you to " + record.Name;
    return ">> Executing " + record.Name;
}

} // namespace velto
