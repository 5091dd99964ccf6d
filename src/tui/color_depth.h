#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tui/color.h"

namespace velto::tui {

// How many colours the terminal can show.
// NoColor sends no colour at all: what a highlight marks shows in reverse video.
enum class ColorDepth : std::uint8_t { Eight, Sixteen, Palette256, TrueColor, NoColor };

// Guesses the depth from the values of COLORTERM and TERM (none when unset).
ColorDepth detectColorDepth(std::optional<std::string_view> colorterm,
                            std::optional<std::string_view> term);

// The depth to draw with: NoColor when the NO_COLOR variable is set and not empty
// (`noColor` its value, none when unset), else `detected`.
ColorDepth honourNoColor(ColorDepth detected, std::optional<std::string_view> noColor);

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// The RGB value of a 256-palette entry, with the xterm values for 0-15.
Rgb paletteRgb(std::uint8_t entry);

// The colour to send for `color` on a terminal of `depth`: the default and
// palette entries the terminal has stay as they are, everything else becomes
// the nearest entry it has (an RGB colour on a 256-colour terminal the nearest
// entry of the colour cube or grey ramp).
Color reduceColor(Color color, ColorDepth depth);

} // namespace velto::tui
