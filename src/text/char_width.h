#pragma once

namespace velto::text {

// Number of terminal cells a code point takes: 0 (control, combining and
// other zero-width characters), 1, or 2 (East Asian wide and fullwidth); 1 for a
// code point the table does not know (a character newer than it).
// The table behind it is generated from the Unicode Character Database.
int charWidth(char32_t codePoint);

} // namespace velto::text
