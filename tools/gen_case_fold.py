#!/usr/bin/env python3
"""Generates src/text/case_fold_table.cpp from the Unicode Character Database.

Usage: gen_case_fold.py [UCD folder] > src/text/case_fold_table.cpp
The folder defaults to /usr/share/unicode (Debian's unicode-data package); see
unicode_data.py for newer data.
Only the simple foldings (status C and S) are kept: each code point folds to
exactly one code point, so a folded text keeps its length in characters.
"""
import os
import sys

from unicode_data import folder, write_table

ucd = folder()
folds = []
with open(os.path.join(ucd, "CaseFolding.txt"), encoding="utf-8") as f:
    for line in f:
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        code, status, mapping = [p.strip() for p in line.split(";")[:3]]
        if status in ("C", "S"):
            folds.append((int(code, 16), int(mapping, 16)))
folds.sort()

# Runs of consecutive code points that fold by the same distance, either every
# one of them (A-Z) or every other one (the alternating upper/lower pairs).
runs = []
for cp, to in folds:
    delta = to - cp
    if runs:
        first, last, step, d = runs[-1]
        if d == delta and (cp == last + step if step else cp in (last + 1, last + 2)):
            runs[-1] = [first, cp, cp - last, d]
            continue
    runs.append([cp, cp, 0, delta])

write_table(sys.stdout, "gen_case_fold.py", ucd, "case_fold.h", ["algorithm", "array", "cstdint"],
            "// Code points first..last, every `step`-th one (1 or 2), fold to themselves + delta.\n"
            "struct FoldRun {\n    char32_t first;\n    char32_t last;\n    std::uint8_t step;\n"
            "    std::int32_t delta;\n};\n",
            "foldRuns", [f"0x{first:X}, 0x{last:X}, {step or 1}, {delta}" for first, last, step, delta in runs],
            """char32_t foldNonAscii(char32_t cp) {
    const auto it = std::upper_bound(foldRuns.begin(), foldRuns.end(), cp,
                                     [](char32_t c, const FoldRun& run) { return c < run.first; });
    if (it == foldRuns.begin()) return cp;
    const FoldRun& run = *(it - 1);
    if (cp > run.last || (cp - run.first) % run.step != 0) return cp;
    return static_cast<char32_t>(static_cast<std::int32_t>(cp) + run.delta);
}

} // namespace velto::text
""")
