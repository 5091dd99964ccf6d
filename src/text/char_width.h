#pragma once

namespace velto::text {

// Number of terminal cells a code point takes: 0 (control, combining and
// other zero-width characters), 1, or 2 (East Asian wide and fullwidth).
// The table behind it is generated from the Unicode Character Database.
int charWidth(char32_t codePoint);

// Whether the code point is a character of the same database: false for unassigned code
// points, surrogates and noncharacters, which terminals draw each their own way.
bool isAssignedCharacter(char32_t codePoint);

} // namespace velto::text
