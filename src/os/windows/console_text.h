#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <windows.h>

namespace velto::os {

// Whether `stream` is a console rather than a file or a pipe.
bool isConsole(HANDLE stream);

// Writes UTF-8 `text` to `stream`: to a console as UTF-16 through WriteConsoleW, which
// shows it the same whatever the console's code page; to a file or a pipe as the bytes
// given. The Windows error code when not all of it was written.
std::optional<std::uint32_t> writeText(HANDLE stream, std::string_view text);

} // namespace velto::os
