/*
 * Hands the text to writeAll and drops its error code.
 */
#include "os/standard_error.h"

#include <unistd.h>

#include "os/posix/write_all.h"

namespace velto::os {

void writeStandardError(std::string_view text) {
    writeAll(STDERR_FILENO, text);
}

} // namespace velto::os
