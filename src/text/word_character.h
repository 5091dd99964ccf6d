#pragma once

namespace velto::text {

// Whether the code point is a letter, a mark combining with letters or a decimal digit,
// of any script ("a", "é", "ж", "東", "٣"). The table behind it is generated from the
// Unicode Character Database.
bool isWordCharacter(char32_t codePoint);

} // namespace velto::text
