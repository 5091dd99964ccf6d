/*
 * Writes the whole text to standard error, going on after partial or interrupted writes and giving
 * up silently on other errors.
 */
#include "platform/standard_error.h"

#include <cerrno>
#include <unistd.h>

namespace velto::platform {

void writeStandardError(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace velto::platform
