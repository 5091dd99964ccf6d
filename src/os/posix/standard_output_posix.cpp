#include "os/standard_output.h"

#include <unistd.h>

#include "os/posix/write_all.h"

namespace velto::os {

void writeStandardOutput(std::string_view text) {
    writeAll(STDOUT_FILENO, text);
}

} // namespace velto::os
