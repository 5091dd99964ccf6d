#include "tui/console_key_events.h"

#include <optional>
#include <string_view>

#include "text/utf8.h"

namespace velto::tui {
namespace {

namespace vk {
constexpr std::uint16_t back = 0x08, tab = 0x09, menu = 0x12, space = 0x20, pageUp = 0x21,
                        pageDown = 0x22, end = 0x23, home = 0x24, left = 0x25, up = 0x26,
                        right = 0x27, down = 0x28, insert = 0x2D, del = 0x2E, f1 = 0x70, f12 = 0x7B;
} // namespace vk

struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

Modifiers modifiersOf(std::uint32_t state) {
    using namespace console_key_state;
    return {(state & shift) != 0, (state & (leftAlt | rightAlt)) != 0,
            (state & (leftCtrl | rightCtrl)) != 0};
}

// The xterm modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl); none without modifiers.
std::string modifierParameter(Modifiers mods) {
    const int bits = (mods.shift ? 1 : 0) | (mods.alt ? 2 : 0) | (mods.ctrl ? 4 : 0);
    return bits == 0 ? std::string() : std::to_string(1 + bits);
}

// "ESC [ 1 ; m X" with modifiers, else "ESC [ X" (or "ESC O X" for F1 to F4).
std::string letterSequence(char final, Modifiers mods, bool ss3) {
    const std::string parameter = modifierParameter(mods);
    if (!parameter.empty())
        return "\x1b[1;" + parameter + final;
    return std::string(ss3 ? "\x1bO" : "\x1b[") + final;
}

// "ESC [ n ~" or "ESC [ n ; m ~".
std::string tildeSequence(int number, Modifiers mods) {
    const std::string parameter = modifierParameter(mods);
    return "\x1b[" + std::to_string(number) + (parameter.empty() ? "" : ";" + parameter) + "~";
}

// The sequence of a key that does not type a character, by its virtual-key code.
std::optional<std::string> specialKeySequence(std::uint16_t code, Modifiers mods) {
    switch (code) {
    case vk::up:
        return letterSequence('A', mods, false);
    case vk::down:
        return letterSequence('B', mods, false);
    case vk::right:
        return letterSequence('C', mods, false);
    case vk::left:
        return letterSequence('D', mods, false);
    case vk::home:
        return letterSequence('H', mods, false);
    case vk::end:
        return letterSequence('F', mods, false);
    case vk::insert:
        return tildeSequence(2, mods);
    case vk::del:
        return tildeSequence(3, mods);
    case vk::pageUp:
        return tildeSequence(5, mods);
    case vk::pageDown:
        return tildeSequence(6, mods);
    case vk::tab:
        return std::string(mods.shift ? "\x1b[Z" : "\t");
    // Terminals send Alt+Backspace as ESC DEL; Ctrl+Backspace deletes a word the same way.
    case vk::back:
        return std::string(mods.alt || mods.ctrl ? "\x1b\x7f" : "\x7f");
    default:
        break;
    }
    if (code >= vk::f1 && code <= vk::f1 + 3)
        return letterSequence(static_cast<char>('P' + (code - vk::f1)), mods, true);
    if (code > vk::f1 + 3 && code <= vk::f12) {
        constexpr int numbers[] = {15, 17, 18, 19, 20, 21, 23, 24}; // F5 to F12
        return tildeSequence(numbers[code - vk::f1 - 4], mods);
    }
    return std::nullopt;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

void ConsoleKeyTranslator::translate(const ConsoleKeyEvent& event, std::string& out) {
    if (!event.keyDown) {
        // Alt held while digits are typed on the number pad composes a character, which
        // comes with the release of Alt.
        if (event.virtualKeyCode == vk::menu && event.unicodeChar != 0)
            appendCharacter(event.unicodeChar, false, out);
        return;
    }
    const Modifiers mods = modifiersOf(event.controlKeyState);
    // Right Alt on many keyboards is AltGr, reported as Ctrl+Alt: it types a character.
    const bool altGr = mods.alt && mods.ctrl && event.unicodeChar >= 0x20;
    std::string bytes;
    if (auto sequence = specialKeySequence(event.virtualKeyCode, mods)) {
        bytes = std::move(*sequence);
    } else if (event.virtualKeyCode == vk::space && mods.ctrl && !mods.alt) {
        bytes.assign(1, '\0');
    } else if (event.unicodeChar != 0) {
        for (std::uint16_t i = 0; i < event.repeatCount; ++i)
            appendCharacter(event.unicodeChar, mods.alt && !altGr, out);
        return;
    } else if (mods.ctrl && event.virtualKeyCode >= 'A' && event.virtualKeyCode <= 'Z') {
        // Some keyboard layouts give Ctrl+letter no character; terminals send the control code.
        bytes.assign(1, static_cast<char>(event.virtualKeyCode - 'A' + 1));
        if (mods.alt)
            bytes.insert(0, 1, '\x1b');
    } else {
        return; // a modifier, a lock or another key that types nothing
    }
    for (std::uint16_t i = 0; i < event.repeatCount; ++i)
        out += bytes;
}

// A surrogate without its other half is no character: it is dropped.
void ConsoleKeyTranslator::appendCharacter(char16_t unit, bool alt, std::string& out) {
    char32_t codePoint = unit;
    if (isHighSurrogate(unit)) {
        pendingHighSurrogate_ = unit;
        return;
    }
    if (isLowSurrogate(unit)) {
        if (pendingHighSurrogate_ == 0)
            return;
        codePoint = 0x10000 + ((static_cast<char32_t>(pendingHighSurrogate_) - 0xD800) << 10) +
                    (static_cast<char32_t>(unit) - 0xDC00);
    }
    pendingHighSurrogate_ = 0;
    if (alt)
        out += '\x1b';
    text::appendUtf8(out, codePoint);
}

} // namespace velto::tui
