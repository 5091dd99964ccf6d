#pragma once

#include <string>

#include "store/command.h"

namespace velto {

// The line printed before a saved command runs, without its line feed.
// Only a Type of exactly "SSH" reads as a connection.
std::string announcementLine(const Command& record);

} // namespace velto
