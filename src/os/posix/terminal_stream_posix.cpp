#include "os/terminal_stream.h"

#include <unistd.h>

namespace velto::os {

bool isTerminal(StandardStream stream) {
    return ::isatty(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

} // namespace velto::os
