#include "os/standard_error.h"

#include <windows.h>

#include "os/windows/utf16.h"

namespace velto::os {

void writeStandardError(std::string_view text) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(error, &mode)) {
        // A console shows UTF-16 text the same whatever its code page.
        const std::wstring wide = toUtf16(text);
        WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    // A file or a pipe receives the UTF-8 bytes, in one write.
    WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace velto::os
