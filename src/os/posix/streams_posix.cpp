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
    return ::isatty(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

} // namespace velto::os
