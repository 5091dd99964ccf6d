// The AVX2 form of the byte search. This file alone is compiled for AVX2; it is called
// only where the processor has it, and it defines nothing that other files share.

#include "store/json_bytes.h"

#if VELTO_JSON_BYTES_X86
#include <immintrin.h>

namespace velto::store::json_bytes {
namespace {

struct Avx2Blocks {
    using Block = __m256i;
    using Marks = __m256i;
    using Bits = std::uint32_t;
    static constexpr std::size_t size = 32;

    static Block load(const Byte* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static void store(Byte* p, Block b) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), b); }
    static Marks either(Marks a, Marks b) { return _mm256_or_si256(a, b); }
    static Marks equalTo(Block b, Byte c) {
        return _mm256_cmpeq_epi8(b, _mm256_set1_epi8(static_cast<char>(c)));
    }
    static Marks control(Block b) {
        return _mm256_cmpeq_epi8(_mm256_min_epu8(b, _mm256_set1_epi8(0x1F)), b);
    }
    static Marks controlOrNonAscii(Block b) { return _mm256_cmpgt_epi8(_mm256_set1_epi8(0x20), b); }
    static Bits bits(Marks m) { return static_cast<Bits>(_mm256_movemask_epi8(m)); }
    // The builtin rather than std::countr_zero, whose out-of-line copy would be shared with
    // other files and could carry AVX2 code to processors without it.
    static std::size_t first(Bits bits) { return static_cast<std::size_t>(__builtin_ctz(bits)); }
};

using Scan = BlockScan<Avx2Blocks>;

} // namespace

const Byte* avx2DecodedStringStop(const Byte* p, const Byte* end) {
    return Scan::decodedStringStop(p, end);
}
const Byte* avx2CheckedStringStop(const Byte* p, const Byte* end) {
    return Scan::checkedStringStop(p, end);
}
const Byte* avx2CopyWritable(const Byte* p, const Byte* end, Byte* out) {
    return Scan::copyWritable(p, end, out);
}

} // namespace velto::store::json_bytes
#endif
