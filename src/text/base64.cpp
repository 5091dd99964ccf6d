/*
 * Encodes bytes by packing three at a time into a 24-bit group and cutting that into four 6-bit
 * alphabet indexes.
 */
#include "text/base64.h"

#include <cstdint>

namespace velto::text {

std::string base64(std::string_view bytes) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t taken = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            // Bytes past the end count as zero, so "M" (0x4D) becomes "TQ==".
            const auto byte = i < taken ? static_cast<unsigned char>(bytes[at + i]) : 0u;
            group = group << 8 | byte;
        }
        // Three bytes make four characters; a shorter last group is padded.
        for (std::size_t i = 0; i < 4; ++i)
            out += i <= taken ? alphabet[group >> (18 - 6 * i) & 0x3f] : '=';
    }
    return out;
}

} // namespace velto::text
