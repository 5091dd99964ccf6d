/*
 * Paints a widget's background, frame and title, and hands back the area left for content. The
 * steps overwrite one another, so order matters: the fill comes first, then edges and corners,
 * then the title over the top edge. Focus alters only the frame's glyphs, not its colours or the
 * inner area.
 */
#include "tui/box.h"

#include "text/char_width.h"
#include "text/utf8.h"

namespace velto::tui {
namespace {

struct FrameGlyphs {
    char32_t horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};

// Double lines show where the focus is.
constexpr FrameGlyphs focusedFrame{U'═', U'║', U'╔', U'╗', U'╚', U'╝'};
constexpr FrameGlyphs plainFrame{U'─', U'│', U'┌', U'┐', U'└', U'┘'};

} // namespace

Rect Box::drawBox(Screen& screen, Rect area) const {
    const Style background{theme::primaryText, backgroundColor_, AttrNone};
    screen.fill(area, background);
    // A frame needs two cells each way for its corners. A smaller area gets only the background
    // and returns an empty default Rect, whereas a box without a border gives its content the
    // whole area.
    if (!border_ || area.width < 2 || area.height < 2)
        return border_ ? Rect{} : area;

    const FrameGlyphs& g = hasFocus() ? focusedFrame : plainFrame;
    const Style frame{borderColor_, backgroundColor_, AttrNone};
    // right() and bottom() lie one past the end, so the last column of an area at x 5 with width
    // 10 is 14.
    const int left = area.x, top = area.y, right = area.right() - 1, bottom = area.bottom() - 1;
    for (int x = left + 1; x < right; ++x) {
        screen.putChar(x, top, g.horizontal, frame, area);
        screen.putChar(x, bottom, g.horizontal, frame, area);
    }
    for (int y = top + 1; y < bottom; ++y) {
        screen.putChar(left, y, g.vertical, frame, area);
        screen.putChar(right, y, g.vertical, frame, area);
    }
    screen.putChar(left, top, g.topLeft, frame, area);
    screen.putChar(right, top, g.topRight, frame, area);
    screen.putChar(left, bottom, g.bottomLeft, frame, area);
    screen.putChar(right, bottom, g.bottomRight, frame, area);
    drawTitle(screen, area);
    return area.inset(1);
}

// The title sits between the two top corners; one that does not fit is cut and
// its last visible cell shows an ellipsis.
void Box::drawTitle(Screen& screen, Rect area) const {
    // Leaves out both corner cells; a box two cells wide has no room for a title.
    const int space = area.width - 2;
    if (title_.empty() || space <= 0)
        return;
    const Style style{titleColor_, backgroundColor_, AttrNone};
    const Rect titleRow{area.x + 1, area.y, space, 1};
    const int width = text::textWidth(title_);
    // With 6 cells and a title 10 wide, the text is clipped to 5 cells and the ellipsis takes the
    // sixth.
    if (width > space) {
        screen.putText(titleRow.x, titleRow.y, title_, style,
                       Rect{titleRow.x, titleRow.y, space - 1, 1});
        screen.putChar(titleRow.right() - 1, titleRow.y, U'…', style, titleRow);
        return;
    }
    int offset = 0;
    // Left alignment keeps offset 0. When centring leaves an odd cell it falls on the right: a
    // title 5 wide in 10 cells starts at offset 2.
    if (titleAlign_ == Align::Center)
        offset = (space - width) / 2;
    if (titleAlign_ == Align::Right)
        offset = space - width;
    screen.putText(titleRow.x + offset, titleRow.y, title_, style, titleRow);
}

} // namespace velto::tui
