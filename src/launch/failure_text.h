#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process.h"

namespace velto {

// "exit status " and the code: decimal below 65536, else "0x" and lower-case hex.
std::string exitStatusText(std::uint32_t code);

// The error text of a file that was found but that the system refused to start.
std::string startFailureText(std::string_view path, std::string_view systemMessage);

// The error text for a launch that failed, or none when the program exited with 0.
std::optional<std::string> failureText(const platform::ChildOutcome& outcome);

} // namespace velto
