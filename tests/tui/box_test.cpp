/*
 * Draws a Box on small screens and compares the rows as text, with and without focus and with
 * titles that do and do not fit.
 */
#include <gtest/gtest.h>

#include "tui/box.h"

namespace velto::tui {
namespace {

// Six columns lie between the corners, so the title Hi has two line characters on each side and
// starts at column 3. The title keeps its theme colour whatever the border colour is.
TEST(Box, FrameLinesFollowTheFocusAndTitleIsCentred) {
    Box box;
    box.setBorder(true);
    box.setTitle("Hi");
    box.setBorderColor(Color::palette(129));
    Screen screen(8, 3);
    box.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(0), "┌──Hi──┐");
    EXPECT_EQ(screen.rowText(1), "│      │");
    EXPECT_EQ(screen.rowText(2), "└──────┘");
    EXPECT_EQ(screen.at(0, 0).style.fg, Color::palette(129));
    EXPECT_EQ(screen.at(3, 0).style.fg, theme::title);
    EXPECT_EQ(screen.at(3, 0).style.bg, theme::background);

    box.setFocus(true);
    box.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(0), "╔══Hi══╗");
    EXPECT_EQ(screen.rowText(2), "╚══════╝");
}

TEST(Box, TitleTooWideIsCutWithAnEllipsis) {
    Box box;
    box.setBorder(true);
    box.setTitle("Your Velto Commands");
    Screen screen(12, 3);
    box.draw(screen, screen.bounds());
    // Ten columns are free: nine for the title and one for the ellipsis. At width 21 the 19
    // characters fit exactly and nothing is cut.
    EXPECT_EQ(screen.rowText(0), "┌Your Velt…┐");
    Screen exact(21, 3);
    box.draw(exact, exact.bounds());
    EXPECT_EQ(exact.rowText(0), "┌Your Velto Commands┐");
}

} // namespace
} // namespace velto::tui
