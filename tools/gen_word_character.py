#!/usr/bin/env python3
"""Generates src/text/word_character_table.cpp from the Unicode Character Database.

Usage: gen_word_character.py [UCD folder] > src/text/word_character_table.cpp
The folder defaults to /usr/share/unicode (Debian's unicode-data package); see
unicode_data.py for newer data. Word characters are the letters (L*), the marks that
combine with them (M*) and the decimal digits (Nd) of every script.
"""
import sys

from unicode_data import category_ranges, folder, write_table

ucd = folder()
runs = []
for first, last, category in category_ranges(ucd):
    if category[0] not in "LM" and category != "Nd":
        continue
    if runs and runs[-1][1] == first - 1:
        runs[-1][1] = last
    else:
        runs.append([first, last])

write_table(sys.stdout, "gen_word_character.py", ucd, "word_character.h", ["algorithm", "array"],
            "struct WordRun {\n    char32_t first;\n    char32_t last;\n};\n",
            "wordRuns", [f"0x{first:X}, 0x{last:X}" for first, last in runs],
            """bool isWordCharacter(char32_t cp) {
    const auto it = std::upper_bound(wordRuns.begin(), wordRuns.end(), cp,
                                     [](char32_t c, const WordRun& run) { return c < run.first; });
    return it != wordRuns.begin() && cp <= (it - 1)->last;
}

} // namespace velto::text
""")
