/*
 * Settles at run time which byte scanners may be used: the list compiled in for the platform, less
 * AVX2 where the processor lacks it, with the last remaining entry taken as the fastest.
 */
#include "store/json_bytes.h"

#include <array>

namespace velto::store::json_bytes {
namespace {

#if VELTO_JSON_BYTES_X86
constexpr std::array<Scanner, 3> allScanners = {Scanner::Portable, Scanner::Sse2, Scanner::Avx2};

bool processorHasAvx2() {
    return __builtin_cpu_supports("avx2");
}
#else
constexpr std::array<Scanner, 1> allScanners = {Scanner::Portable};

bool processorHasAvx2() {
    return false;
}
#endif

} // namespace

std::span<const Scanner> availableScanners() {
    // Shortening the list by one is enough because Avx2 stands last: without it the count drops
    // from 3 to 2 and Sse2 becomes the back.
    static const std::size_t count =
        allScanners.size() - (allScanners.back() == Scanner::Avx2 && !processorHasAvx2() ? 1 : 0);
    return {allScanners.data(), count};
}

Scanner fastestScanner() {
    static const Scanner fastest = availableScanners().back();
    return fastest;
}

const char* scannerName(Scanner scanner) {
    switch (scanner) {
    case Scanner::Sse2:
        return "SSE2";
    case Scanner::Avx2:
        return "AVX2";
    default:
        return "Portable";
    }
}

} // namespace velto::store::json_bytes
