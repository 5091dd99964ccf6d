/*
 * Builds the key sequences that tests feed to a form or list: keys() hands each argument to the
 * append overload for its type, so single keys, typed texts and ready sequences can be mixed
 * freely.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/utf8.h"
#include "tui/key.h"

// Short names for the keys the form tests press, and key sequences written as
// a mix of keys and typed texts: keys("ab", left, "c").
namespace velto::tui::script {

inline const Key enter = Key::special(KeyCode::Enter);
inline const Key tab = Key::special(KeyCode::Tab);
inline const Key backTab = Key::special(KeyCode::BackTab);
inline const Key escape = Key::special(KeyCode::Escape);
inline const Key up = Key::special(KeyCode::Up);
inline const Key down = Key::special(KeyCode::Down);
inline const Key left = Key::special(KeyCode::Left);
inline const Key right = Key::special(KeyCode::Right);
inline const Key home = Key::special(KeyCode::Home);
inline const Key end = Key::special(KeyCode::End);
inline const Key backspace = Key::special(KeyCode::Backspace);
inline const Key del = Key::special(KeyCode::Delete);
inline const Key space = Key::character(U' ');

inline Key shift(KeyCode code) {
    return Key::special(code, ModShift);
}
inline Key ctrl(KeyCode code) {
    return Key::special(code, ModCtrl);
}
inline Key alt(KeyCode code) {
    return Key::special(code, ModAlt);
}
// Meant for ASCII: where char is signed, a byte above 0x7F would widen to a huge code.
inline Key alt(char letter) {
    return Key{KeyCode::Char, static_cast<char32_t>(letter), ModAlt, {}};
}

inline void append(std::vector<Key>& out, const Key& key) {
    out.push_back(key);
}
inline void append(std::vector<Key>& out, std::string_view typed) {
    // decodeUtf8 advances pos itself, so the loop has no step of its own.
    for (std::size_t pos = 0; pos < typed.size();)
        out.push_back(Key::character(text::decodeUtf8(typed, pos)));
}
// String literals decay to this overload rather than converting to string_view.
inline void append(std::vector<Key>& out, const char* typed) {
    append(out, std::string_view(typed));
}

inline void append(std::vector<Key>& out, const std::vector<Key>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// The comma fold appends from left to right: keys("ab", left) gives a, b, Left.
template <class... Parts> std::vector<Key> keys(const Parts&... parts) {
    std::vector<Key> out;
    (append(out, parts), ...);
    return out;
}

// times must not be negative, or the cast makes it a huge size.
inline std::vector<Key> repeat(const Key& key, int times) {
    return std::vector<Key>(static_cast<std::size_t>(times), key);
}

} // namespace velto::tui::script
