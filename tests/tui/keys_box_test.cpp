/*
 * Checks the key help box that wraps a list: F1 opens it over the list's drawing, and while it is
 * open the next key closes it without reaching the list. A closed box passes other keys on to its
 * list. The tests compare drawn rows and cell styles, and count the picks that got through.
 */
#include <gtest/gtest.h>

#include "form_styles.h"
#include "tui/box.h"
#include "tui/keys_box.h"
#include "tui/list.h"

namespace velto::tui {
namespace {

using namespace styles;

const Key f1{KeyCode::Function, 1, ModNone, {}};

struct Shown {
    // Declared before box, which is built from it.
    List list;
    KeysBox box{list, [] {
                    return KeysBoxContent{{{"Enter", "run"}, {"Ctrl+C", "quit"}}, purple};
                }};
    std::size_t picked = 0;

    Shown() {
        // The action captures this, so a Shown must not be copied or moved.
        list.addItem("one", "", U'o', [this] { ++picked; });
        box.setFocus(true);
    }
};

TEST(KeysBox, F1ShowsTheKeysOverTheContentAt24By7) {
    Shown shown;
    EXPECT_TRUE(shown.box.handleKey(f1));
    EXPECT_TRUE(shown.box.isOpen());
    Screen screen(24, 7);
    shown.box.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(0), "(o) one                 ");
    // The longest line needs 6 + 2 + 4 cells, two blanks and two borders: 16 of 24, so the box
    // starts at x 4.
    EXPECT_EQ(screen.rowText(1), "    ╔═════Keys═════╗    ");
    EXPECT_EQ(screen.rowText(2), "    ║ Enter   run  ║    ");
    EXPECT_EQ(screen.rowText(3), "    ║ Ctrl+C  quit ║    ");
    EXPECT_EQ(screen.rowText(4), "    ╚══════════════╝    ");
    EXPECT_EQ(screen.at(4, 1).style, (Style{purple, black, AttrNone}));
    EXPECT_EQ(screen.at(10, 1).style, (Style{white, black, AttrNone})); // the title
    EXPECT_EQ(screen.at(6, 2).style, (Style{yellow, black, AttrNone}));
    EXPECT_EQ(screen.at(14, 2).style, (Style{white, black, AttrNone}));
}

TEST(KeysBox, AnyKeyOnlyClosesIt) {
    Shown shown;
    shown.box.handleKey(f1);
    EXPECT_TRUE(shown.box.handleKey(Key::character(U'o')));
    EXPECT_FALSE(shown.box.isOpen());
    EXPECT_EQ(shown.picked, 0u);
    shown.box.handleKey(Key::character(U'o')); // closed: the key goes on
    EXPECT_EQ(shown.picked, 1u);
    EXPECT_FALSE(shown.box.handleKey(Key{KeyCode::Function, 1, ModShift, {}}));
}

TEST(KeysBox, CutToASmallWindow) {
    Shown shown;
    shown.box.handleKey(f1);
    // Six inner cells less a blank on each side leave four: "Ente".
    Screen screen(8, 3);
    shown.box.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(0), "╔═Keys═╗");
    EXPECT_EQ(screen.rowText(1), "║ Ente ║");
    EXPECT_EQ(screen.rowText(2), "╚══════╝");
}

} // namespace
} // namespace velto::tui
