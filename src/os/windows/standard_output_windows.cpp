/*
 * Writes text to standard output and turns a failed write's error code into the system's message;
 * success gives an empty optional.
 */
#include "os/standard_output.h"

#include <windows.h>

#include "os/windows/console_text.h"
#include "os/windows/system_message.h"

namespace velto::os {

std::optional<OutputError> writeStandardOutput(std::string_view text) {
    if (const auto error = writeText(GetStdHandle(STD_OUTPUT_HANDLE), text))
        return OutputError{systemMessage(*error)};
    return std::nullopt;
}

} // namespace velto::os
