#include "os/streams.h"

#include <unistd.h>

#include "os/posix/write_all.h"

namespace velto::os {

void writeStandardError(std::string_view text) {
    writeAll(STDERR_FILENO, text);
}

void writeStandardOutput(std::string_view text) {
    writeAll(STDOUT_FILENO, text);
}

bool isTerminal(StandardStream stream) {
    const int descriptors[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
    return ::isatty(descriptors[static_cast<int>(stream)]) == 1;
}

} // namespace velto::os
