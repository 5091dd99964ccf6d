#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/color.h"
#include "tui/geometry.h"

namespace velto::tui {

// One cell of the screen. A double-width character occupies its cell (width 2)
// and the cell to its right (width 0, a continuation that holds no character).
struct Cell {
    char32_t ch = U' ';
    std::uint8_t width = 1;
    Style style{};

    bool operator==(const Cell&) const = default;
};

// An in-memory grid of cells that widgets draw onto. The renderer turns the
// difference between two screens into terminal output; tests read it directly.
class Screen {
  public:
    Screen() = default;
    Screen(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }

    void resize(int width, int height);
    void clear(Style style = {});

    const Cell& at(int x, int y) const { return cells_[index(x, y)]; }

    // Fills the part of `area` that lies on the screen with blanks in `style`.
    void fill(Rect area, Style style);

    // Puts one character at (x, y) if its cells lie on the screen and inside
    // `clip`; zero-width characters (controls included) are dropped. Returns the
    // number of cells the character takes (0, 1 or 2), drawn or not.
    int putChar(int x, int y, char32_t ch, Style style, Rect clip);

    // Draws a UTF-8 text starting at column `x`, skipping its first `skipCells`
    // cells (horizontal scrolling), cut at the right edge of `clip`. Returns
    // whether the text was cut there. Work stops at the edge, so a huge text
    // costs no more than the visible part.
    bool putText(int x, int y, std::string_view text, Style style, Rect clip, int skipCells = 0);

    // The text cursor: where the terminal's cursor stands after drawing, or
    // none for a hidden cursor.
    void setCursor(std::optional<Point> cursor) { cursor_ = cursor; }
    std::optional<Point> cursor() const { return cursor_; }

    // The characters of one row as UTF-8 (continuation cells add nothing).
    std::string rowText(int y) const;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    void setCell(int x, int y, const Cell& cell);

    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
    std::optional<Point> cursor_;
};

} // namespace velto::tui
