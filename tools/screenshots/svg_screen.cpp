/*
 * Turns a finished grid of terminal cells into SVG text. Each cell's style is first resolved to
 * concrete RGB, with defaults filled in from the look and reverse video applied, and the drawing
 * helpers all work from those resolved colours. The output string grows in paint order, since SVG
 * draws later elements over earlier ones: full background, coloured runs, characters, then the
 * cursor bar. Moving a pass earlier or later would change what covers what.
 */
#include "svg_screen.h"

#include <cstdio>

#include "text/utf8.h"

namespace velto::screenshots {

namespace {

std::string hex(tui::Rgb rgb) {
    // Seven characters plus the terminating null fill the buffer exactly, so each channel must fit
    // in two hex digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.r, rgb.g, rgb.b);
    return text;
}

// What one cell shows: reverse video swaps the two colours.
struct CellColors {
    tui::Rgb foreground, background;
};

CellColors cellColors(const tui::Style& style, const TerminalLook& look) {
    CellColors colors{shownColor(style.fg, look.defaultForeground),
                      shownColor(style.bg, look.defaultBackground)};
    // The swap comes after the defaults are resolved: a default-on-default cell in reverse becomes
    // black on E5E5E5 with the standard look, whereas two unresolved defaults would swap to no
    // effect.
    if (style.attrs & tui::AttrReverse)
        std::swap(colors.foreground, colors.background);
    return colors;
}

void appendEscaped(std::string& out, char32_t ch) {
    switch (ch) {
    case U'&':
        out += "&amp;";
        break;
    case U'<':
        out += "&lt;";
        break;
    case U'>':
        out += "&gt;";
        break;
    default:
        text::appendUtf8(out, ch);
    }
}

bool showsGlyph(const tui::Cell& cell) {
    return cell.width != 0 && cell.ch != U' ';
}

// Backgrounds as one rectangle per run of equal colour on a row; the picture's
// own background covers the default.
void appendBackgrounds(std::string& out, const tui::Screen& screen, const TerminalLook& look) {
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width();) {
            const tui::Rgb color = cellColors(screen.at(x, y).style, look).background;
            int end = x + 1;
            // Runs are compared by resolved colour, not by style, so cells that differ only in
            // boldness or text colour share a rectangle. Columns 2 to 4 give end = 5, hence x = 18
            // and width 27 with 9-unit cells.
            while (end < screen.width() &&
                   cellColors(screen.at(end, y).style, look).background == color)
                ++end;
            if (!(color == look.defaultBackground)) {
                out += "<rect x=\"" + std::to_string(x * look.cellWidth) + "\" y=\"" +
                       std::to_string(y * look.cellHeight) + "\" width=\"" +
                       std::to_string((end - x) * look.cellWidth) + "\" height=\"" +
                       std::to_string(look.cellHeight) + "\" fill=\"" + hex(color) + "\"/>\n";
            }
            x = end;
        }
    }
}

// Characters as one <text> per run of cells in the same style, each character
// placed at its own cell so that the grid holds whatever the font's widths.
void appendTexts(std::string& out, const tui::Screen& screen, const TerminalLook& look) {
    // Integer division leaves about a fifth of the cell for descenders: 18 - 18 / 5 = 15.
    const int baseline = look.cellHeight - look.cellHeight / 5;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width();) {
            if (!showsGlyph(screen.at(x, y))) {
                ++x;
                continue;
            }
            const tui::Style style = screen.at(x, y).style;
            std::string positions, glyphs;
            for (; x < screen.width(); ++x) {
                const tui::Cell& cell = screen.at(x, y);
                // A zero-width cell adds neither a position nor a character but does not end the
                // run, which keeps the two lists the same length. Glyphs in columns 3 and 5 with
                // such a cell between them give "27 45".
                if (cell.width == 0)
                    continue;
                // The break leaves x on the cell that ended the run, so the outer loop looks at it
                // again. The run's first cell always passes this test, so every run advances x.
                if (!showsGlyph(cell) || !(cell.style == style))
                    break;
                if (!positions.empty())
                    positions += ' ';
                positions += std::to_string(x * look.cellWidth);
                appendEscaped(glyphs, cell.ch);
            }
            out += "<text x=\"" + positions + "\" y=\"" +
                   std::to_string(y * look.cellHeight + baseline) + "\" fill=\"" +
                   hex(cellColors(style, look).foreground) + "\"";
            if (style.attrs & tui::AttrBold)
                out += " font-weight=\"bold\"";
            if (style.attrs & tui::AttrUnderline)
                out += " text-decoration=\"underline\"";
            out += ">" + glyphs + "</text>\n";
        }
    }
}

} // namespace

tui::Rgb shownColor(tui::Color color, tui::Rgb defaultColor) {
    switch (color.kind) {
    case tui::Color::Kind::Palette:
        return tui::paletteRgb(color.index);
    case tui::Color::Kind::Rgb:
        return {color.r, color.g, color.b};
    case tui::Color::Kind::Default:
        break;
    }
    return defaultColor;
}

std::string screenToSvg(const tui::Screen& screen, const TerminalLook& look) {
    const std::string width = std::to_string(screen.width() * look.cellWidth);
    const std::string height = std::to_string(screen.height() * look.cellHeight);
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width +
                      "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                      "\" font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" "
                      "font-size=\"" +
                      std::to_string(look.fontSize) + "\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"" + hex(look.defaultBackground) + "\"/>\n";
    appendBackgrounds(out, screen, look);
    appendTexts(out, screen, look);
    // With no cursor set, no bar is drawn. Otherwise the bar fills the bottom two units of the
    // cell, 16 to 18 on row 0, in the cell's resolved foreground, so it follows reverse video.
    if (const auto cursor = screen.cursor()) {
        const tui::Cell& cell = screen.at(cursor->x, cursor->y);
        out += "<rect x=\"" + std::to_string(cursor->x * look.cellWidth) + "\" y=\"" +
               std::to_string(cursor->y * look.cellHeight + look.cellHeight - 2) + "\" width=\"" +
               std::to_string(look.cellWidth) + "\" height=\"2\" fill=\"" +
               hex(cellColors(cell.style, look).foreground) + "\"/>\n";
    }
    out += "</svg>\n";
    return out;
}

} // namespace velto::screenshots
