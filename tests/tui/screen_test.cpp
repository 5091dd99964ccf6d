/*
 * Checks what Screen stores for drawn text: clipping, sideways scrolling, dropped control
 * characters and the two cells of a wide character. The tests draw on tiny screens and compare
 * rows as text.
 */
#include <gtest/gtest.h>

#include "tui/screen.h"

namespace velto::tui {
namespace {

TEST(Screen, TextIsClippedScrolledAndControlCharactersDropped) {
    Screen screen(10, 2);
    const Style style{Color::palette(15), Color::palette(0), AttrNone};
    const Rect clip{1, 0, 6, 2};
    EXPECT_TRUE(screen.putText(1, 0, "ab\x1b[2Jcdefgh", style, clip));
    EXPECT_EQ(screen.rowText(0), " ab[2Jc   ");
    // The clip covers columns 1 to 6. Skipping three columns leaves "defgh", five cells, so
    // nothing is cut off and the result is false.
    EXPECT_FALSE(screen.putText(1, 1, "abcdefgh", style, clip, 3));
    EXPECT_EQ(screen.rowText(1), " defgh    ");
    EXPECT_EQ(screen.at(1, 1).style, style);
}

TEST(Screen, WideCharactersTakeTwoCellsAndNeverHalfOfOne) {
    Screen screen(6, 1);
    const Rect all = screen.bounds();
    screen.putText(0, 0, "中文x", Style{}, all);
    EXPECT_EQ(screen.at(0, 0).width, 2);
    EXPECT_EQ(screen.at(1, 0).width, 0);
    EXPECT_EQ(screen.rowText(0), "中文x ");
    screen.putChar(1, 0, U'y', Style{}, all); // overwrites the right half
    EXPECT_EQ(screen.rowText(0), " y文x ");
    // A wide character that does not fit before the clip edge is not drawn.
    Screen narrow(3, 1);
    EXPECT_TRUE(narrow.putText(0, 0, "a中文", Style{}, narrow.bounds()));
    EXPECT_EQ(narrow.rowText(0), "a中");
}

} // namespace
} // namespace velto::tui
