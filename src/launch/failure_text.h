#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "launch/process.h"
#include "text/error_text.h"

namespace velto::launch {

// "exit status " and the code: decimal below 65536, else "0x" and lower-case hex.
std::string exitStatusText(std::uint32_t code);

// Why a program name or argument holding a NUL byte is not started.
inline constexpr std::string_view invalidArgumentText = "invalid argument";

// The error text of a file that was found but that the system refused to start, or of a
// name that could not be passed to the system at all.
std::string startFailureText(std::string_view path, std::string_view systemMessage);

// Why a program could not be found: "exec: " and the quoted name, then the reason.
// `searchPathName` is how the system writes its search path variable: "$PATH", "%PATH%".
inline constexpr std::string_view noCommandText = "exec: no command";
std::string notFoundText(std::string_view name, std::string_view searchPathName);
std::string relativeToCurrentDirectoryText(std::string_view name);
std::string fileDoesNotExistText(std::string_view name);

// The error text for a launch that failed, or none when the program exited with 0.
std::optional<text::ErrorText> failureText(const ChildOutcome& outcome);

} // namespace velto::launch
