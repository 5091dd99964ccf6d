#pragma once

#include <string>

#include "tui/color_depth.h"
#include "tui/screen.h"

namespace velto::screenshots {

// How a terminal shows a screen: the colours it uses for the default colour
// and the size of one cell in SVG user units.
struct TerminalLook {
    tui::Rgb defaultForeground{0xE5, 0xE5, 0xE5};
    tui::Rgb defaultBackground{0x00, 0x00, 0x00};
    int cellWidth = 9;
    int cellHeight = 18;
    int fontSize = 15;
};

// The colour a terminal shows for `color`: palette entries with the xterm
// values, RGB as it is, the default as the look says.
tui::Rgb shownColor(tui::Color color, tui::Rgb defaultColor);

// The screen as an SVG picture: every cell's background, every character in a
// monospace font placed at its own cell, and the text cursor as a bar.
std::string screenToSvg(const tui::Screen& screen, const TerminalLook& look = {});

} // namespace velto::screenshots
