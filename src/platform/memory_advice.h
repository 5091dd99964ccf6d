#pragma once

#include <cstddef>

namespace velto::platform {

// Tells the system that a large buffer about to be filled is better served by
// huge pages, which spares most page faults when a big command file is loaded.
// Only a hint: call it after the buffer is allocated and before it is touched.
void adviseLargeBuffer(void* data, std::size_t bytes);

} // namespace velto::platform
