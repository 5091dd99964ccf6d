/*
 * Asks through madvise for huge pages over the whole 2 MiB pages inside a buffer; without
 * MADV_HUGEPAGE it does nothing.
 */
#include "os/memory_advice.h"

#include <cstdint>
#include <sys/mman.h>

namespace velto::os {

void adviseLargeBuffer(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    if (bytes < 2 * hugePage)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // The start is rounded up and the end down, to stay inside the buffer: 5 MiB beginning at 3
    // MiB gives the range from 4 to 8 MiB.
    const std::uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(hugePage - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace velto::os
