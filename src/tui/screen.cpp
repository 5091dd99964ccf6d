/*
 * Keeps the grid as one row-major vector of cells and funnels drawing through setCell, which
 * repairs double-width pairs. putText decodes and measures characters, then hands the visible ones
 * to putChar, which clips and stores them. Resizing and clearing replace all cells at once and
 * drop the text cursor.
 */
#include "tui/screen.h"

#include "text/char_width.h"
#include "text/utf8.h"

namespace velto::tui {

Screen::Screen(int width, int height) {
    resize(width, height);
}

void Screen::resize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Cell{});
    cursor_.reset();
}

void Screen::clear(Style style) {
    cells_.assign(cells_.size(), Cell{U' ', 1, style});
    cursor_.reset();
}

void Screen::fill(Rect area, Style style) {
    const Rect r = area.intersect(bounds());
    for (int y = r.y; y < r.bottom(); ++y) {
        for (int x = r.x; x < r.right(); ++x) {
            setCell(x, y, Cell{U' ', 1, style});
        }
    }
}

// Writing over either half of a double-width character blanks the other half,
// so the grid never holds half a character.
void Screen::setCell(int x, int y, const Cell& cell) {
    Cell& target = cells_[index(x, y)];
    // The orphaned half becomes a one-cell blank in its own style, not the new cell's.
    if (target.width == 0 && x > 0) {
        Cell& lead = cells_[index(x - 1, y)];
        lead = Cell{U' ', 1, lead.style};
    }
    if (target.width == 2 && x + 1 < width_) {
        Cell& tail = cells_[index(x + 1, y)];
        tail = Cell{U' ', 1, tail.style};
    }
    target = cell;
}

int Screen::putChar(int x, int y, char32_t ch, Style style, Rect clip) {
    const int w = text::charWidth(ch);
    if (w == 0)
        return 0;
    const Rect r = clip.intersect(bounds());
    // A wide character is drawn whole or not at all: at x = 79 with right edge 80, nothing is
    // stored, yet 2 is returned.
    if (y < r.y || y >= r.bottom() || x < r.x || x + w > r.right())
        return w;
    setCell(x, y, Cell{ch, static_cast<std::uint8_t>(w), style});
    // The lead goes first: storing it blanks the tail of an older wide character at x, which would
    // wipe a continuation written before it.
    if (w == 2)
        setCell(x + 1, y, Cell{U' ', 0, style});
    return w;
}

bool Screen::putText(int x, int y, std::string_view text, Style style, Rect clip, int skipCells) {
    const int limit = clip.intersect(bounds()).right();
    // With x = 5 and skipCells = 3 this starts at 2; a wide character reaching column 4 straddles
    // x and leaves a blank at 5.
    int column = x - skipCells; // screen column of the next character
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t ch = text::decodeUtf8(text, pos);
        const int w = text::charWidth(ch);
        if (w == 0)
            continue;
        if (column + w > limit)
            return true;
        if (column >= x) {
            putChar(column, y, ch, style, clip);
        } else if (column + w > x) {
            // A wide character cut by the scroll offset shows as a blank.
            putChar(x, y, U' ', style, clip);
        }
        column += w;
    }
    return false;
}

std::string Screen::rowText(int y) const {
    std::string out;
    for (int x = 0; x < width_; ++x) {
        const Cell& c = at(x, y);
        if (c.width != 0)
            text::appendUtf8(out, c.ch);
    }
    return out;
}

} // namespace velto::tui
