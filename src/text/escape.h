#pragma once

#include <string>
#include <string_view>

namespace velto::text {

// Writes `c` as a backslash escape: "\a", "\b", "\f", "\n", "\r", "\t", "\v" for those
// controls, else "\x" and two hex digits below U+0080, "\u" and four up to U+FFFF,
// "\U" and eight beyond.
void appendEscape(std::string& out, char32_t c);

// A byte that is not part of valid UTF-8, as "\x" and two hex digits.
void appendByteEscape(std::string& out, unsigned char byte);

// `text` as it may be shown on a terminal without acting on it: every C0 and C1 control
// but the tab, DEL, each byte that is not valid UTF-8 and the characters that reorder
// the text around them (bidirectional embeddings, overrides and isolates) are written as
// escapes; all else stays as it is.
std::string escapeForTerminal(std::string_view text);

} // namespace velto::text
