#pragma once

#include <optional>
#include <string>

#include "tui/color_depth.h"
#include "tui/screen.h"

namespace velto::tui {

// Turns screens into terminal output. It keeps the last frame it rendered and
// writes only the cells that changed since, with the fewest cursor moves and
// colour changes it finds, each frame wrapped in a synchronized update. After a
// character other than printable ASCII the next cell is reached by an absolute
// move, as terminals disagree about the widths of such characters.
class Renderer {
  public:
    explicit Renderer(ColorDepth depth = ColorDepth::Palette256) : depth_(depth) {}

    // The bytes that turn the terminal from the last frame into `next`; empty
    // when nothing changed. A frame of another size than the last repaints
    // the whole window.
    std::string render(const Screen& next);

    // Forgets what the terminal shows: the next frame clears the window and
    // paints every cell (after a resize, or when the terminal was taken over).
    void invalidate();

    ColorDepth depth() const { return depth_; }

  private:
    void moveTo(std::string& out, int x, int y);
    void applyStyle(std::string& out, const Style& wanted);
    void writeCell(std::string& out, const Screen& next, int x, int y);
    void placeCursor(std::string& out, const Screen& next);

    ColorDepth depth_;
    Screen last_;
    bool valid_ = false; // last_ is what the terminal shows
    // What the terminal's own state is known to be; none when unknown.
    std::optional<Point> cursor_;
    std::optional<Style> style_;
    std::optional<bool> cursorVisible_;
};

// The style the renderer sends for `style` to a terminal of `depth`: the highlight mark
// itself is never sent; without colour the colours go and a highlight shows in reverse.
Style sentStyle(const Style& style, ColorDepth depth);

// The character the renderer sends for a cell: the cell's own if it is a
// printable character of the cell's width, also one newer than the width table;
// U+FFFD (one cell) for a code point that is no character (a surrogate, a
// noncharacter, beyond U+10FFFF); otherwise blanks, so no control character from
// the content ever reaches the terminal.
char32_t terminalSafeGlyph(const Cell& cell);

} // namespace velto::tui
