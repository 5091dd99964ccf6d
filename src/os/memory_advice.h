#pragma once

#include <cstddef>

namespace velto::os {

// Tells the system that a large buffer about to be filled is better served by
// huge pages: a big command file is then read or written with a few hundred
// page faults instead of one for every 4 KiB, which took about as long as the
// read itself. Only a hint: call it after the buffer is allocated and before it
// is touched.
void adviseLargeBuffer(void* data, std::size_t bytes);

} // namespace velto::os
