/*
 * Tests how a terminal screen becomes an SVG picture: first the colour lookup by shownColor, then
 * the whole output of screenToSvg. Each picture test writes text into a small tui::Screen,
 * converts it with the shared look and searches the result for exact fragments. The expected
 * coordinates all follow from the cell size in that look, so changing it means working them out
 * again.
 */
#include "svg_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace velto::screenshots {
namespace {

using tui::Color;
using tui::Rgb;
using tui::Style;

// Equals no other expected colour in the table, so a wrong fallback to the default cannot go
// unnoticed.
constexpr Rgb defaultColor{0x11, 0x22, 0x33};

TEST(ShownColor, PaletteEntriesRgbAndTheDefault) {
    // Entry 129 lies in the 6x6x6 cube: 129 - 16 = 113 = 3*36 + 0*6 + 5, and levels 3, 0, 5 are
    // AF, 00, FF. Entry 244 is a grey: 8 + 10 * (244 - 232) = 128, or 80 in hex.
    struct Case {
        Color color;
        Rgb shown;
    } cases[] = {
        {Color::terminalDefault(), defaultColor},
        {Color::palette(0), {0, 0, 0}},
        {Color::palette(11), {0xFF, 0xFF, 0x00}},
        {Color::palette(129), {0xAF, 0x00, 0xFF}},
        {Color::palette(244), {0x80, 0x80, 0x80}},
        {Color::rgb(0xFF, 0x45, 0x00), {0xFF, 0x45, 0x00}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownColor(c.color, defaultColor), c.shown) << int(c.color.index);
}

// Light text on black, cells 10 wide and 20 high, with the text baseline 16 below the top of a
// row.
const TerminalLook look{{0xEE, 0xEE, 0xEE}, {0x00, 0x00, 0x00}, 10, 20, 16};

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

TEST(ScreenToSvg, EachCharacterAtItsCellInItsColours) {
    tui::Screen screen(6, 2);
    const Style purple{Color::palette(129), Color::palette(0), 0};
    screen.putText(1, 0, "╔═", purple, screen.bounds());
    screen.putText(1, 1, "a<&", Style{Color::palette(15), Color::palette(12), 0}, screen.bounds());
    const std::string svg = screenToSvg(screen, look);

    // Six columns of 10 by two rows of 20.
    EXPECT_NE(svg.find(R"(width="60" height="40")"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(<text x="10 20" y=")"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(fill="#AF00FF">╔═</text>)"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(fill="#FFFFFF">a&lt;&amp;</text>)"), std::string::npos) << svg;
    // One rectangle for the blue run; black is the picture's own background.
    EXPECT_NE(svg.find(R"(<rect x="10" y="20" width="30" height="20" fill="#0000FF"/>)"),
              std::string::npos)
        << svg;
    EXPECT_EQ(count(svg, "<rect"), 2) << svg;
}

TEST(ScreenToSvg, WideCharactersTakeTwoCellsAndBlanksSplitRuns) {
    tui::Screen screen(8, 1);
    // The wide character fills columns 0 and 1, so x starts at 2 * 10 = 20. The blank in column 3
    // ends the run, and y starts a new one at 4 * 10 = 40.
    screen.putText(0, 0, "界x y", Style{}, screen.bounds());
    const std::string svg = screenToSvg(screen, look);
    EXPECT_NE(svg.find(R"(<text x="0 20" y="16" fill="#EEEEEE">界x</text>)"), std::string::npos)
        << svg;
    EXPECT_NE(svg.find(R"(<text x="40" y="16" fill="#EEEEEE">y</text>)"), std::string::npos) << svg;
}

TEST(ScreenToSvg, ReverseVideoSwapsTheColoursAndTheCursorIsABar) {
    tui::Screen screen(3, 1);
    screen.putText(0, 0, "ab", Style{Color::palette(12), Color::palette(15), tui::AttrReverse},
                   screen.bounds());
    // The picture's background and the run behind "ab". This is counted before the cursor is set,
    // as its bar is a rectangle too.
    EXPECT_EQ(count(screenToSvg(screen, look), "<rect"), 2);
    screen.setCursor(tui::Point{1, 0});
    const std::string svg = screenToSvg(screen, look);
    EXPECT_NE(svg.find(R"(fill="#0000FF"/>)"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(fill="#FFFFFF">ab</text>)"), std::string::npos) << svg;
    // The bar covers the bottom 2 units of the cell in column 1, from 18 to 20, in the text colour
    // left after the swap.
    EXPECT_NE(svg.find(R"(<rect x="10" y="18" width="10" height="2" fill="#FFFFFF"/>)"),
              std::string::npos)
        << svg;
}

} // namespace
} // namespace velto::screenshots
