/*
 * Prints a Key for GoogleTest, which finds PrintTo by argument-dependent lookup; only a paste adds
 * its text: the byte count and at most its first 40 bytes.
 */
#pragma once

#include <ostream>

#include "tui/key.h"

namespace velto::tui {

// Readable keys in test failure messages.
inline void PrintTo(const Key& key, std::ostream* os) {
    *os << "Key{code " << static_cast<int>(key.code) << ", ch U+" << std::hex
        << static_cast<unsigned>(key.ch) << std::dec << ", mods " << static_cast<int>(key.mods);
    if (key.code == KeyCode::Paste)
        *os << ", text " << key.text.size() << " bytes \"" << key.text.substr(0, 40) << "\"";
    *os << "}";
}

} // namespace velto::tui
