#pragma once

// Byte-level helpers shared by the command file's reader and writer: a block-at-a-time
// search for bytes that need attention, and the length of a valid UTF-8 sequence.
//
// There are three forms of the search, all giving the same answers: 8 bytes in a 64-bit
// word (any processor), 16 bytes in an SSE2 register (always there on x86-64) and 32
// bytes in an AVX2 register (chosen at run time where the processor has it). Each form
// is a set of block operations; `Marks` flags bytes of a block and `bits` turns them
// into a mask whose lowest set bit belongs to the first flagged byte.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#if defined(__x86_64__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define VELTO_JSON_BYTES_X86 1
#endif

namespace velto::store::json_bytes {

using Byte = unsigned char;

enum class Scanner { Portable, Sse2, Avx2 };

// The scanners this processor runs, the fastest last.
std::span<const Scanner> availableScanners();
Scanner fastestScanner();
const char* scannerName(Scanner scanner);

// The word-at-a-time form. Its operations work within one 64-bit integer, so no carry
// crosses from one byte into the next.
struct PortableBlocks {
    using Word = std::uint64_t;
    using Block = Word;
    using Marks = Word;
    using Bits = Word;
    static constexpr std::size_t size = sizeof(Word);

    static constexpr Word repeat(Byte b) { return 0x0101010101010101ull * b; }

    static Block load(const Byte* p) {
        Word w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    static void store(Byte* p, Block w) { std::memcpy(p, &w, sizeof w); }
    static Marks either(Marks a, Marks b) { return a | b; }
    // 0x80 in every byte of `w` that is zero, nothing elsewhere.
    static Marks zeroBytes(Word w) {
        constexpr Word low7 = repeat(0x7F);
        return ~(((w & low7) + low7) | w | low7);
    }
    static Marks equalTo(Block w, Byte c) { return zeroBytes(w ^ repeat(c)); }
    static Marks control(Block w) { return zeroBytes(w & repeat(0xE0)); }
    static Marks controlOrNonAscii(Block w) { return control(w) | (w & repeat(0x80)); }
    static Bits bits(Marks m) { return m; }
    static std::size_t first(Bits bits) {
        return static_cast<std::size_t>(std::countr_zero(bits)) / 8;
    }
};

static_assert(std::endian::native == std::endian::little,
              "PortableBlocks::first counts bytes from the low end of a word");

#if VELTO_JSON_BYTES_X86
struct Sse2Blocks {
    using Block = __m128i;
    using Marks = __m128i;
    using Bits = std::uint32_t;
    static constexpr std::size_t size = 16;

    static Block load(const Byte* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static void store(Byte* p, Block b) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), b); }
    static Marks either(Marks a, Marks b) { return _mm_or_si128(a, b); }
    static Marks equalTo(Block b, Byte c) {
        return _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(c)));
    }
    // Bytes below 0x20: exactly those left unchanged by an unsigned minimum with 0x1F.
    static Marks control(Block b) {
        return _mm_cmpeq_epi8(_mm_min_epu8(b, _mm_set1_epi8(0x1F)), b);
    }
    // Bytes below 0x20 or from 0x80: below 0x20 as signed bytes.
    static Marks controlOrNonAscii(Block b) { return _mm_cmplt_epi8(b, _mm_set1_epi8(0x20)); }
    static Bits bits(Marks m) { return static_cast<Bits>(_mm_movemask_epi8(m)); }
    static std::size_t first(Bits bits) { return static_cast<std::size_t>(std::countr_zero(bits)); }
};
#endif

// The kinds of byte a search stops at. A string's reader stops at the closing quotation
// mark, a backslash and a control byte, and where it decodes also at the first byte of a
// multi-byte sequence; the writer stops as well at the characters it writes as escapes.
enum class Stops { DecodedString, CheckedString, Written };

constexpr bool stopsAt(Stops stops, Byte c) {
    if (c == '"' || c == '\\' || c < 0x20)
        return true;
    if (stops == Stops::CheckedString)
        return false;
    return c >= 0x80 || (stops == Stops::Written && (c == '<' || c == '>' || c == '&'));
}

template <class B, Stops stops> typename B::Marks stopMarks(typename B::Block b) {
    const auto quoting = B::either(B::equalTo(b, '"'), B::equalTo(b, '\\'));
    if constexpr (stops == Stops::CheckedString)
        return B::either(quoting, B::control(b));
    const auto marks = B::either(quoting, B::controlOrNonAscii(b));
    if constexpr (stops == Stops::DecodedString)
        return marks;
    return B::either(B::either(marks, B::equalTo(b, '&')),
                     B::either(B::equalTo(b, '<'), B::equalTo(b, '>')));
}

template <Stops stops> struct StopTable {
    bool at[256];
    constexpr StopTable() : at() {
        for (int c = 0; c < 256; ++c)
            at[c] = stopsAt(stops, static_cast<Byte>(c));
    }
};
template <Stops stops> inline constexpr StopTable<stops> stopTable{};

// The first byte of [p, end) that `stops` names, or `end`. With `out`, every byte before
// it is copied there as well, and `out` needs B::size bytes of room past the copy.
template <class B, Stops stops>
const Byte* firstStop(const Byte* p, const Byte* end, Byte* out = nullptr) {
    while (static_cast<std::size_t>(end - p) >= B::size) {
        const typename B::Block block = B::load(p);
        if (out)
            B::store(out, block); // copied ahead; only the bytes before a stop count
        if (const auto found = B::bits(stopMarks<B, stops>(block)))
            return p + B::first(found);
        p += B::size;
        if (out)
            out += B::size;
    }
    while (p < end && !stopTable<stops>.at[*p]) {
        if (out)
            *out++ = *p;
        ++p;
    }
    return p;
}

// A form of the search: firstStop over one kind of block.
template <class B> struct BlockScan {
    static const Byte* decodedStringStop(const Byte* p, const Byte* end) {
        return firstStop<B, Stops::DecodedString>(p, end);
    }
    static const Byte* writtenStop(const Byte* p, const Byte* end) {
        return firstStop<B, Stops::Written>(p, end);
    }
    static const Byte* checkedStringStop(const Byte* p, const Byte* end) {
        return firstStop<B, Stops::CheckedString>(p, end);
    }
    static const Byte* copyWritable(const Byte* p, const Byte* end, Byte* out) {
        return firstStop<B, Stops::Written>(p, end, out);
    }
};

using PortableScan = BlockScan<PortableBlocks>;

#if VELTO_JSON_BYTES_X86
using Sse2Scan = BlockScan<Sse2Blocks>;

// Compiled for AVX2 on their own, so that no AVX2 instruction reaches other code.
const Byte* avx2DecodedStringStop(const Byte* p, const Byte* end);
const Byte* avx2CheckedStringStop(const Byte* p, const Byte* end);
// Without `out`, only the search.
const Byte* avx2CopyWritable(const Byte* p, const Byte* end, Byte* out);

// Most texts of a command file are shorter than 64 bytes: SSE2 blocks search those inline,
// and only a longer run is handed to the AVX2 search, whose call and longer tail would
// cost more than they save on short texts.
struct Avx2Scan {
    static constexpr std::size_t inlineBytes = 4 * Sse2Blocks::size;

    // The SSE2 answer when it lies within the first inlineBytes, else null.
    template <Stops stops>
    static const Byte* stopInFirstBytes(const Byte* p, const Byte* end, Byte* out) {
        const Byte* const limit =
            static_cast<std::size_t>(end - p) > inlineBytes ? p + inlineBytes : end;
        const Byte* const stop = firstStop<Sse2Blocks, stops>(p, limit, out);
        return stop < limit || limit == end ? stop : nullptr;
    }
    static const Byte* decodedStringStop(const Byte* p, const Byte* end) {
        const Byte* stop = stopInFirstBytes<Stops::DecodedString>(p, end, nullptr);
        return stop ? stop : avx2DecodedStringStop(p + inlineBytes, end);
    }
    static const Byte* writtenStop(const Byte* p, const Byte* end) {
        const Byte* stop = stopInFirstBytes<Stops::Written>(p, end, nullptr);
        return stop ? stop : avx2CopyWritable(p + inlineBytes, end, nullptr);
    }
    static const Byte* checkedStringStop(const Byte* p, const Byte* end) {
        const Byte* stop = stopInFirstBytes<Stops::CheckedString>(p, end, nullptr);
        return stop ? stop : avx2CheckedStringStop(p + inlineBytes, end);
    }
    static const Byte* copyWritable(const Byte* p, const Byte* end, Byte* out) {
        const Byte* stop = stopInFirstBytes<Stops::Written>(p, end, out);
        return stop ? stop : avx2CopyWritable(p + inlineBytes, end, out + inlineBytes);
    }
};
#endif

// Room a copying search may write past the bytes it copies.
inline constexpr std::size_t copySlack = 32;

// Length of the valid UTF-8 sequence at `p` (2 to 4), or 0 when the byte at `p` does not
// start one: overlong forms, surrogates, values above U+10FFFF and cut sequences are invalid.
// `p` points at a byte of 0x80 or above. Its own check rather than text::decodeUtf8: it
// validates in place without building the code point, on the hot path of every load.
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

// Whether the valid sequence of `length` bytes at `p` is U+2028 or U+2029, which the
// writer escapes because some readers take them for line ends.
inline bool isUnicodeLineBreak(const Byte* p, std::size_t length) {
    return length == 3 && p[0] == 0xE2 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9);
}

} // namespace velto::store::json_bytes
