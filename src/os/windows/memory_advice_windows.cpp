#include "os/memory_advice.h"

namespace velto::os {

// Large pages need a privilege ordinary users lack; the default pages serve.
void adviseLargeBuffer(void*, std::size_t) {}

} // namespace velto::os
