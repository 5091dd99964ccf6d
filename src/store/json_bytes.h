#pragma once

// Byte-level helpers shared by the command file's reader and writer: a word-at-a-time
// search for bytes that need attention, and the length of a valid UTF-8 sequence.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velto::json_bytes {

using Byte = unsigned char;
using Word = std::uint64_t;

static_assert(std::endian::native == std::endian::little,
              "firstMarkedByte counts bytes from the low end of a word");

inline constexpr std::size_t wordSize = sizeof(Word);

constexpr Word repeatByte(Byte b) {
    return 0x0101010101010101ull * b;
}

inline Word loadWord(const Byte* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

inline void storeWord(Byte* p, Word w) {
    std::memcpy(p, &w, sizeof w);
}

// 0x80 in every byte of `w` that is zero, nothing elsewhere (no carries between bytes).
inline Word zeroBytes(Word w) {
    constexpr Word low7 = repeatByte(0x7F);
    return ~(((w & low7) + low7) | w | low7);
}

inline Word bytesEqualTo(Word w, Byte b) {
    return zeroBytes(w ^ repeatByte(b));
}
inline Word controlBytes(Word w) {
    return zeroBytes(w & repeatByte(0xE0));
}
inline Word nonAsciiBytes(Word w) {
    return w & repeatByte(0x80);
}

// Index of the first byte marked in a non-zero mask built by the functions above.
inline std::size_t firstMarkedByte(Word mask) {
    return static_cast<std::size_t>(std::countr_zero(mask)) / 8;
}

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

} // namespace velto::json_bytes
