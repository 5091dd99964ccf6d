#include "os/windows/console_text.h"

#include <string>

#include "os/windows/utf16.h"

namespace velto::os {

bool isConsole(HANDLE stream) {
    DWORD mode = 0;
    return stream != nullptr && stream != INVALID_HANDLE_VALUE && GetConsoleMode(stream, &mode);
}

void writeText(HANDLE stream, std::string_view text) {
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    if (!isConsole(stream)) {
        WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    const std::wstring wide = toUtf16(text);
    // Older consoles refuse very long writes; pieces never split a surrogate pair.
    constexpr std::size_t piece = 8192;
    for (std::size_t start = 0; start < wide.size();) {
        std::size_t count = wide.size() - start < piece ? wide.size() - start : piece;
        if (start + count < wide.size() && IS_HIGH_SURROGATE(wide[start + count - 1]))
            --count;
        if (!WriteConsoleW(stream, wide.data() + start, static_cast<DWORD>(count), &written,
                           nullptr))
            return;
        start += count;
    }
}

} // namespace velto::os
