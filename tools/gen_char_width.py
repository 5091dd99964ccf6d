#!/usr/bin/env python3
"""Generates src/text/char_width_table.cpp from the Unicode Character Database.

Usage: gen_char_width.py [UCD folder] > src/text/char_width_table.cpp
The folder defaults to /usr/share/unicode (Debian's unicode-data package); see
unicode_data.py for newer data.
"""
import os
import sys

from unicode_data import category_ranges, folder, property_ranges, write_table

ucd = folder()
width = {}  # code point -> 0 or 2; everything else is 1

for first, last, prop in property_ranges(os.path.join(ucd, "EastAsianWidth.txt")):
    if prop in ("W", "F"):
        for cp in range(first, last + 1):
            width[cp] = 2

# Zero width: controls, format characters, combining marks, Hangul medial
# vowels and final consonants (they join the preceding syllable). A code point the
# database does not list (one newer than it) takes one cell.
for start, cp, category in category_ranges(ucd):
    if category in ("Cc", "Cf", "Mn", "Me", "Zl", "Zp"):
        for c in range(start, cp + 1):
            width[c] = 0
for cp in range(0x1160, 0x1200):
    width[cp] = 0
width[0x200B] = 0

runs = []
for cp in sorted(width):
    w = width[cp]
    if runs and runs[-1][1] == cp - 1 and runs[-1][2] == w:
        runs[-1][1] = cp
    else:
        runs.append([cp, cp, w])

write_table(sys.stdout, "gen_char_width.py", ucd, "char_width.h", ["algorithm", "array", "cstdint"],
            "struct WidthRun {\n    char32_t first;\n    char32_t last;\n    std::uint8_t width;\n};\n",
            "widthRuns", [f"0x{first:X}, 0x{last:X}, {w}" for first, last, w in runs],
            """int charWidth(char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return 1;
    const auto it = std::upper_bound(widthRuns.begin(), widthRuns.end(), cp,
                                     [](char32_t c, const WidthRun& run) { return c < run.first; });
    if (it == widthRuns.begin()) return 1;
    const WidthRun& run = *(it - 1);
    return cp <= run.last ? run.width : 1;
}

} // namespace velto::text
""")
