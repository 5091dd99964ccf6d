/*
 * Tells a console from a redirected or absent stream: GetConsoleMode succeeds only on console
 * handles. StandardStream's values index the handle table.
 */
#include "os/terminal_stream.h"

#include <windows.h>

namespace velto::os {

bool isTerminal(StandardStream stream) {
    const DWORD handles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    const HANDLE handle = GetStdHandle(handles[static_cast<int>(stream)]);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

} // namespace velto::os
