#pragma once

#include <cstdint>

namespace velto::tui {

// A colour as the widgets ask for it: the terminal's default, an entry of the
// 256-colour palette, or an RGB value. The renderer maps it to what the
// terminal can show.
struct Color {
    enum class Kind : std::uint8_t { Default, Palette, Rgb };

    Kind kind = Kind::Default;
    std::uint8_t index = 0; // palette entry, for Kind::Palette
    std::uint8_t r = 0, g = 0, b = 0;

    static constexpr Color terminalDefault() { return {}; }
    static constexpr Color palette(std::uint8_t entry) { return {Kind::Palette, entry, 0, 0, 0}; }
    static constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return {Kind::Rgb, 0, red, green, blue};
    }

    constexpr bool operator==(const Color&) const = default;
};

// Cell attributes, combinable as bit flags.
enum Attribute : std::uint8_t {
    AttrNone = 0,
    AttrBold = 1 << 0,
    AttrUnderline = 1 << 1,
    AttrReverse = 1 << 2,
    // Marks what stands out by its colours (the current entry, the focused element),
    // so that it shows in reverse video where no colour is sent.
    AttrHighlight = 1 << 3,
};

struct Style {
    Color fg = Color::terminalDefault();
    Color bg = Color::terminalDefault();
    std::uint8_t attrs = AttrNone;

    constexpr bool operator==(const Style&) const = default;
};

} // namespace velto::tui
