#include "os/standard_output.h"

#include <windows.h>

#include "os/windows/console_text.h"

namespace velto::os {

void writeStandardOutput(std::string_view text) {
    writeText(GetStdHandle(STD_OUTPUT_HANDLE), text);
}

} // namespace velto::os
