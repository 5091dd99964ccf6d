/*
 * Finds the descriptor by the enum's value, so the array must keep StandardStream's order.
 */
#include "os/terminal_stream.h"

#include <unistd.h>

namespace velto::os {

bool isTerminal(StandardStream stream) {
    const int descriptors[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
    return ::isatty(descriptors[static_cast<int>(stream)]) == 1;
}

} // namespace velto::os
