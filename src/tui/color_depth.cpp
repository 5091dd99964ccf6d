/*
 * Guesses a terminal's colour depth from its environment values and maps requested colours to
 * entries that depth has. reduceColor goes through RGB: paletteRgb expands a palette index it
 * cannot keep, then a nearest-entry search picks the replacement. The functions keep no state, and
 * the order of the tests in detectColorDepth decides its result.
 */
#include "tui/color_depth.h"

#include <array>
#include <cstdlib>

namespace velto::tui {

namespace {

constexpr std::array<Rgb, 16> basicColors{{
    {0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00},
    {0x00, 0x80, 0x00},
    {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80},
    {0x00, 0x80, 0x80},
    {0xc0, 0xc0, 0xc0},
    {0x80, 0x80, 0x80},
    {0xff, 0x00, 0x00},
    {0x00, 0xff, 0x00},
    {0xff, 0xff, 0x00},
    {0x00, 0x00, 0xff},
    {0xff, 0x00, 0xff},
    {0x00, 0xff, 0xff},
    {0xff, 0xff, 0xff},
}};

// The six levels of each channel in the 6x6x6 colour cube (entries 16-231).
constexpr std::array<int, 6> cubeLevels{0, 95, 135, 175, 215, 255};

// The squared distance is enough, as callers only compare; its maximum, 3 * 255 * 255 = 195075,
// fits an int.
int distance(Rgb a, Rgb b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// A tie keeps the lower level: 115 lies 20 from both 95 and 135 and gives index 1.
int nearestCubeLevel(int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        if (std::abs(cubeLevels[i] - value) < std::abs(cubeLevels[best] - value))
            best = i;
    }
    return best;
}

// The nearest entry among 16-255: the colour cube or the grey ramp.
std::uint8_t nearestExtendedEntry(Rgb c) {
    const int r = nearestCubeLevel(c.r), g = nearestCubeLevel(c.g), b = nearestCubeLevel(c.b);
    // For {255, 135, 0} the levels are 5, 2 and 0, so the entry is 16 + 180 + 12 = 208.
    const auto cube = static_cast<std::uint8_t>(16 + 36 * r + 6 * g + b);
    const int average = (c.r + c.g + c.b) / 3;
    // The ramp starts at 8 in steps of 10, and adding 5 rounds to the nearest: average 100 gives
    // step 9, grey 98. Average 255 would give step 25, hence the cap at 23.
    const int step = average < 8 ? 0 : (average - 8 + 5) / 10;
    const auto grey = static_cast<std::uint8_t>(232 + (step > 23 ? 23 : step));
    return distance(c, paletteRgb(grey)) < distance(c, paletteRgb(cube)) ? grey : cube;
}

std::uint8_t nearestBasicEntry(Rgb c, int count) {
    int best = 0;
    for (int i = 1; i < count; ++i) {
        if (distance(c, basicColors[i]) < distance(c, basicColors[best]))
            best = i;
    }
    return static_cast<std::uint8_t>(best);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

ColorDepth detectColorDepth(std::optional<std::string_view> colorterm,
                            std::optional<std::string_view> term) {
    if (colorterm && (contains(*colorterm, "truecolor") || contains(*colorterm, "24bit")))
        return ColorDepth::TrueColor;
    if (!term || term->empty() || *term == "dumb")
        return ColorDepth::Eight;
    // Must come before the family list, where "xterm-direct" and "xterm-256color" would match
    // "xterm" and end at 16 colours.
    if (term->ends_with("-direct"))
        return ColorDepth::TrueColor;
    if (contains(*term, "256color"))
        return ColorDepth::Palette256;
    for (std::string_view family : {"color", "xterm", "screen", "tmux", "rxvt", "linux", "vt220"}) {
        if (contains(*term, family))
            return ColorDepth::Sixteen;
    }
    return ColorDepth::Eight;
}

ColorDepth honourNoColor(ColorDepth detected, std::optional<std::string_view> noColor) {
    return noColor && !noColor->empty() ? ColorDepth::NoColor : detected;
}

Rgb paletteRgb(std::uint8_t entry) {
    if (entry < 16)
        return basicColors[entry];
    if (entry >= 232) {
        const auto v = static_cast<std::uint8_t>(8 + 10 * (entry - 232));
        return {v, v, v};
    }
    const int i = entry - 16;
    return {static_cast<std::uint8_t>(cubeLevels[i / 36]),
            static_cast<std::uint8_t>(cubeLevels[(i / 6) % 6]),
            static_cast<std::uint8_t>(cubeLevels[i % 6])};
}

Color reduceColor(Color color, ColorDepth depth) {
    if (color.kind == Color::Kind::Default || depth == ColorDepth::TrueColor)
        return color;
    // NoColor falls in with Eight here.
    const int available = depth == ColorDepth::Palette256 ? 256
                          : depth == ColorDepth::Sixteen  ? 16
                                                          : 8;
    if (color.kind == Color::Kind::Palette && color.index < available)
        return color;
    // A palette entry gets here only when the terminal lacks it: entry 9 on 8 colours expands to
    // {255, 0, 0} and lands on entry 1.
    const Rgb rgb = color.kind == Color::Kind::Palette ? paletteRgb(color.index)
                                                       : Rgb{color.r, color.g, color.b};
    if (depth == ColorDepth::Palette256)
        return Color::palette(nearestExtendedEntry(rgb));
    return Color::palette(nearestBasicEntry(rgb, available));
}

} // namespace velto::tui
