#pragma once

// Byte-level helpers shared by the command file's reader and writer: a block-at-a-time
// search for bytes that need attention, and the length of a valid UTF-8 sequence.
//
// A block is 16 bytes in an SSE2 register where the processor has one, otherwise 8 bytes
// in a 64-bit word. `Marks` flags bytes of a block; `markBits` turns them into a mask
// whose lowest set bit belongs to the first flagged byte.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// VELTO_JSON_BYTES_PORTABLE forces the word-at-a-time form, so that it is tested here too.
#if !defined(VELTO_JSON_BYTES_PORTABLE) &&                                                         \
    (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64))
#include <emmintrin.h>
#define VELTO_JSON_BYTES_SSE2 1
#endif

namespace velto::store::json_bytes {

using Byte = unsigned char;

#if VELTO_JSON_BYTES_SSE2
// Each form has its own inline namespace, so that both may be linked into one program.
inline namespace sse2 {

using Block = __m128i;
using Marks = __m128i;
inline constexpr std::size_t blockSize = 16;

inline Block loadBlock(const Byte* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void storeBlock(Byte* p, Block b) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), b);
}
inline Marks either(Marks a, Marks b) {
    return _mm_or_si128(a, b);
}
inline Marks bytesEqualTo(Block b, Byte c) {
    return _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(c)));
}
// Bytes below 0x20: exactly those left unchanged by an unsigned minimum with 0x1F.
inline Marks controlBytes(Block b) {
    const __m128i limit = _mm_set1_epi8(0x1F);
    return _mm_cmpeq_epi8(_mm_min_epu8(b, limit), b);
}
// Bytes below 0x20 or from 0x80: below 0x20 as signed bytes.
inline Marks controlOrNonAsciiBytes(Block b) {
    return _mm_cmplt_epi8(b, _mm_set1_epi8(0x20));
}
inline std::uint32_t markBits(Marks m) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(m));
}
inline std::size_t firstMarkedByte(std::uint32_t bits) {
    return static_cast<std::size_t>(std::countr_zero(bits));
}

} // namespace sse2
#else
inline namespace portable {

using Word = std::uint64_t;
using Block = Word;
using Marks = Word;
inline constexpr std::size_t blockSize = sizeof(Word);

static_assert(std::endian::native == std::endian::little,
              "firstMarkedByte counts bytes from the low end of a word");

constexpr Word repeatByte(Byte b) {
    return 0x0101010101010101ull * b;
}

inline Block loadBlock(const Byte* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
inline void storeBlock(Byte* p, Block w) {
    std::memcpy(p, &w, sizeof w);
}
inline Marks either(Marks a, Marks b) {
    return a | b;
}
// 0x80 in every byte of `w` that is zero, nothing elsewhere (no carries between bytes).
inline Marks zeroBytes(Word w) {
    constexpr Word low7 = repeatByte(0x7F);
    return ~(((w & low7) + low7) | w | low7);
}
inline Marks bytesEqualTo(Block w, Byte c) {
    return zeroBytes(w ^ repeatByte(c));
}
inline Marks controlBytes(Block w) {
    return zeroBytes(w & repeatByte(0xE0));
}
inline Marks controlOrNonAsciiBytes(Block w) {
    return controlBytes(w) | (w & repeatByte(0x80));
}
inline Word markBits(Marks m) {
    return m;
}
inline std::size_t firstMarkedByte(Word bits) {
    return static_cast<std::size_t>(std::countr_zero(bits)) / 8;
}

} // namespace portable
#endif

// Length of the valid UTF-8 sequence at `p` (2 to 4), or 0 when the byte at `p` does not
// start one: overlong forms, surrogates, values above U+10FFFF and cut sequences are invalid.
// `p` points at a byte of 0x80 or above.
inline std::size_t utf8SequenceLength(const Byte* p, const Byte* end) {
    const Byte lead = p[0];
    const auto available = static_cast<std::size_t>(end - p);
    const auto continuation = [](Byte b) { return (b & 0xC0) == 0x80; };
    if (lead >= 0xC2 && lead <= 0xDF)
        return available >= 2 && continuation(p[1]) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (available < 3 || !continuation(p[1]) || !continuation(p[2]))
            return 0;
        if (lead == 0xE0 && p[1] < 0xA0)
            return 0; // overlong
        if (lead == 0xED && p[1] >= 0xA0)
            return 0; // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (available < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3]))
            return 0;
        if (lead == 0xF0 && p[1] < 0x90)
            return 0; // overlong
        if (lead == 0xF4 && p[1] >= 0x90)
            return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}

} // namespace velto::store::json_bytes
