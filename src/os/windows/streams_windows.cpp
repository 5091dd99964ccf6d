/*
 * Writes to the standard streams and tells whether one is a console. Only output failures reach
 * the caller, as system message text.
 */
#include "os/streams.h"

#include <windows.h>

#include "os/windows/console_text.h"
#include "os/windows/system_message.h"

namespace velto::os {

void writeStandardError(std::string_view text) {
    writeText(GetStdHandle(STD_ERROR_HANDLE), text); // nowhere to report a failure
}

std::optional<OutputError> writeStandardOutput(std::string_view text) {
    if (const auto error = writeText(GetStdHandle(STD_OUTPUT_HANDLE), text))
        return OutputError{systemMessage(*error)};
    return std::nullopt;
}

bool isTerminal(StandardStream stream) {
    // Indexed by the enumerator's value, so StandardStream must count from 0 as input, output,
    // error.
    const DWORD handles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    const HANDLE handle = GetStdHandle(handles[static_cast<int>(stream)]);
    DWORD mode = 0;
    // GetConsoleMode fails for files and pipes, so redirected streams give false.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

} // namespace velto::os
