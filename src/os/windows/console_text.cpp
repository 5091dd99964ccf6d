/*
 * Writes UTF-8 text to a handle by one of two paths, chosen by isConsole: bytes through WriteFile
 * for files and pipes, UTF-16 pieces through WriteConsoleW for a console. Both loop until the text
 * is used up and return the system's error code at the first failure.
 */
#include "os/windows/console_text.h"

#include <string>

#include "os/windows/utf16.h"

namespace velto::os {

bool isConsole(HANDLE stream) {
    DWORD mode = 0;
    // GetConsoleMode fails for a handle that is not a console; the mode it gives is not used.
    return stream != nullptr && stream != INVALID_HANDLE_VALUE && GetConsoleMode(stream, &mode);
}

std::optional<std::uint32_t> writeText(HANDLE stream, std::string_view text) {
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE)
        return ERROR_INVALID_HANDLE;
    DWORD written = 0;
    if (!isConsole(stream)) {
        // A pipe may take a large text in parts.
        while (!text.empty()) {
            // WriteFile takes a 32-bit count, so a longer text goes in steps of at most 1 GiB.
            const DWORD count =
                text.size() < 0x40000000u ? static_cast<DWORD>(text.size()) : 0x40000000u;
            if (!WriteFile(stream, text.data(), count, &written, nullptr))
                return GetLastError();
            if (written == 0)
                return ERROR_WRITE_FAULT;
            text.remove_prefix(written);
        }
        return std::nullopt;
    }
    const std::wstring wide = toUtf16(text);
    // Older consoles refuse very long writes; pieces never split a surrogate pair.
    constexpr std::size_t piece = 8192;
    for (std::size_t start = 0; start < wide.size();) {
        std::size_t count = wide.size() - start < piece ? wide.size() - start : piece;
        // If unit 8191 of a longer text is a high surrogate, this piece ends after 8191 units and
        // the next one starts with the whole pair.
        if (start + count < wide.size() && IS_HIGH_SURROGATE(wide[start + count - 1]))
            --count;
        if (!WriteConsoleW(stream, wide.data() + start, static_cast<DWORD>(count), &written,
                           nullptr))
            return GetLastError();
        start += count;
    }
    return std::nullopt;
}

} // namespace velto::os
