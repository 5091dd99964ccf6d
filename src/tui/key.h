#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace velto::tui {

enum class KeyCode : std::uint8_t {
    Char, // a printable character in `ch`, or Ctrl+letter with ModCtrl set
    Enter,
    Tab,
    BackTab, // Shift+Tab
    Backspace,
    Delete,
    Insert,
    Escape,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Function, // F1..F12, number in `ch`
    Paste,    // a bracketed paste; its text in `text`
};

enum Modifier : std::uint8_t {
    ModNone = 0,
    ModShift = 1 << 0,
    ModAlt = 1 << 1,
    ModCtrl = 1 << 2,
};

struct Key {
    KeyCode code = KeyCode::Char;
    char32_t ch = 0;
    std::uint8_t mods = ModNone;
    std::string text; // only for KeyCode::Paste

    static Key character(char32_t c) { return Key{KeyCode::Char, c, ModNone, {}}; }
    static Key ctrl(char letter) {
        return Key{KeyCode::Char, static_cast<char32_t>(letter), ModCtrl, {}};
    }
    static Key special(KeyCode code, std::uint8_t mods = ModNone) { return Key{code, 0, mods, {}}; }
    static Key paste(std::string text) { return Key{KeyCode::Paste, 0, ModNone, std::move(text)}; }

    // A plain printable character without Ctrl or Alt.
    bool isText() const { return code == KeyCode::Char && (mods & (ModCtrl | ModAlt)) == 0; }
    bool isCtrl(char letter) const {
        return code == KeyCode::Char && (mods & ModCtrl) != 0 &&
               ch == static_cast<char32_t>(letter);
    }

    bool operator==(const Key&) const = default;
};

struct ResizeEvent {
    int width = 0;
    int height = 0;
    bool operator==(const ResizeEvent&) const = default;
};

using Event = std::variant<Key, ResizeEvent>;

} // namespace velto::tui
