/*
 * Writes through writeAll and turns a nonzero errno into its system text; no value means all was
 * written.
 */
#include "os/standard_output.h"

#include <unistd.h>

#include "os/error_text.h"
#include "os/posix/write_all.h"

namespace velto::os {

std::optional<OutputError> writeStandardOutput(std::string_view text) {
    if (const int error = writeAll(STDOUT_FILENO, text))
        return OutputError{errorText(error)};
    return std::nullopt;
}

} // namespace velto::os
