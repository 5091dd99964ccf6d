/*
 * Sends text to the standard descriptors through writeAll, dropping the error for standard error
 * and returning its text for standard output.
 */
#include "os/streams.h"

#include <unistd.h>

#include "os/error_text.h"
#include "os/posix/write_all.h"

namespace velto::os {

void writeStandardError(std::string_view text) {
    writeAll(STDERR_FILENO, text);
}

std::optional<OutputError> writeStandardOutput(std::string_view text) {
    if (const int error = writeAll(STDOUT_FILENO, text))
        return OutputError{errorText(error)};
    return std::nullopt;
}

bool isTerminal(StandardStream stream) {
    // Indexed by the enum's value, so the order must match StandardStream: Output is 1 and picks
    // STDOUT_FILENO.
    const int descriptors[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
    return ::isatty(descriptors[static_cast<int>(stream)]) == 1;
}

} // namespace velto::os
