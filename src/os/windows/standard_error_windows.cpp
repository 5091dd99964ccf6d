#include "os/standard_error.h"

#include <windows.h>

#include "os/windows/console_text.h"

namespace velto::os {

void writeStandardError(std::string_view text) {
    writeText(GetStdHandle(STD_ERROR_HANDLE), text); // nowhere to report a failure
}

} // namespace velto::os
