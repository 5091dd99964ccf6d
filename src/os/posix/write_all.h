#pragma once

#include <string_view>

namespace velto::os {

// Writes all of `bytes` to `fd`, retrying after signals; returns the errno of a
// failed write, or 0. Async-signal-safe: it calls write(2) only.
int writeAll(int fd, std::string_view bytes);

} // namespace velto::os
