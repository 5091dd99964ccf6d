/*
 * Checks how a stack of named pages shows, hides, replaces and draws its widgets, and how it hands
 * focus and keys to them. Probe widgets stand in for real content: the stack works on the very
 * objects it is given, so a test reads focus and key counts straight from them. Several tests
 * begin with one visible and one hidden page, change the stack by name, then look at the focus,
 * the front page and the page count. Drawing goes into a small in-memory screen whose rows are
 * compared as text. The last test nests a list in a flex in the stack, so focus and keys pass
 * through two containers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/flex.h"
#include "tui/list.h"
#include "tui/pages.h"

namespace velto::tui {
namespace {

// Fills its area with one letter and counts the keys it is given.
class Probe : public Widget {
  public:
    explicit Probe(char32_t letter) : letter_(letter) {}
    void draw(Screen& screen, Rect area) override {
        // The right and bottom edges are exclusive: Rect{0, 0, 2, 1} fills columns 0 and 1 of row
        // 0 and leaves column 2 alone.
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x)
                screen.putChar(x, y, letter_, Style{}, area);
    }
    // Accepts any key, so a false result from the stack means that the key did not reach a probe.
    bool handleKey(const Key&) override {
        ++keys;
        return true;
    }
    int keys = 0;

  private:
    char32_t letter_;
};

// The stack as the start-up routine builds it, holding the focus.
struct StartUp {
    // The probes are declared before the stack, so they exist when the constructor adds them and
    // are destroyed after it.
    Probe menu{U'm'};
    Probe form{U'f'};
    Pages pages;
    StartUp() {
        pages.addPage("defaultMenu", menu, true);
        pages.addPage("addForm", form, false);
        pages.setFocus(true);
    }
};

TEST(Pages, FocusGoesToTheTopmostVisiblePage) {
    StartUp s;
    EXPECT_TRUE(s.pages.hasFocus());
    EXPECT_TRUE(s.menu.hasFocus());
    EXPECT_FALSE(s.form.hasFocus());
    EXPECT_EQ(s.pages.frontPage(), "defaultMenu");
    // The count shows where the key went, which the return value alone would not.
    EXPECT_TRUE(s.pages.handleKey(Key::special(KeyCode::Down)));
    EXPECT_EQ(s.menu.keys, 1);
    EXPECT_EQ(s.form.keys, 0);
}

TEST(Pages, SwitchShowsOnePageAndMovesTheFocus) {
    StartUp s;
    s.pages.switchToPage("addForm");
    EXPECT_TRUE(s.pages.isPageVisible("addForm"));
    EXPECT_FALSE(s.pages.isPageVisible("defaultMenu"));
    EXPECT_TRUE(s.form.hasFocus());
    EXPECT_FALSE(s.menu.hasFocus());
    // Tab goes to the page like any other key; the stack does not use it to change pages.
    s.pages.handleKey(Key::special(KeyCode::Tab));
    EXPECT_EQ(s.form.keys, 1);
    EXPECT_EQ(s.menu.keys, 0);

    s.pages.switchToPage("defaultMenu");
    EXPECT_TRUE(s.menu.hasFocus());
    EXPECT_FALSE(s.form.hasFocus());
    EXPECT_EQ(s.pages.frontPage(), "defaultMenu");
}

TEST(Pages, AddAndSwitchPutsTheNewPageOnTopAloneAndFocused) {
    StartUp s;
    s.pages.switchToPage("addForm");
    Probe rebuilt{U'r'};
    s.pages.addAndSwitchToPage("defaultMenuNew", rebuilt);
    // Switching only hides the other pages, so the two from the start still count: 2 + 1 = 3.
    EXPECT_EQ(s.pages.pageCount(), 3u);
    EXPECT_TRUE(rebuilt.hasFocus());
    EXPECT_FALSE(s.form.hasFocus());
    EXPECT_FALSE(s.pages.isPageVisible("addForm"));
    EXPECT_FALSE(s.pages.isPageVisible("defaultMenu"));
    EXPECT_EQ(s.pages.frontPage(), "defaultMenuNew");
}

TEST(Pages, AddingAVisiblePageOnTopTakesTheFocus) {
    StartUp s;
    Probe overlay{U'o'};
    s.pages.addPage("overlay", overlay, true);
    EXPECT_TRUE(overlay.hasFocus());
    EXPECT_FALSE(s.menu.hasFocus());
    EXPECT_TRUE(s.pages.isPageVisible("defaultMenu")); // still shown below

    // A hidden page added above the overlay leaves the focus where it was: what counts is the
    // topmost visible page, not the topmost one.
    Probe hidden{U'h'};
    s.pages.addPage("hidden", hidden, false);
    EXPECT_TRUE(overlay.hasFocus());
    EXPECT_FALSE(hidden.hasFocus());
}

TEST(Pages, PageOfTheSameNameIsReplaced) {
    StartUp s;
    Probe newMenu{U'n'};
    s.pages.addPage("defaultMenu", newMenu, true);
    // Still two pages: the entry of that name gave way to the new widget, and the old one lost its
    // focus with it.
    EXPECT_EQ(s.pages.pageCount(), 2u);
    EXPECT_FALSE(s.menu.hasFocus());
    EXPECT_TRUE(newMenu.hasFocus());
    // The replacement went on top of "addForm".
    s.pages.switchToPage("addForm");
    // Adds the same widget again under its own name while it is the focused page; it has to come
    // out of the replacement still focused and not be counted twice.
    s.pages.addPage("addForm", s.form, true);
    EXPECT_EQ(s.pages.frontPage(), "addForm");
    EXPECT_TRUE(s.form.hasFocus());
    EXPECT_FALSE(newMenu.hasFocus());
    EXPECT_EQ(s.pages.pageCount(), 2u);
}

TEST(Pages, WithoutTheFocusNothingInsideGetsIt) {
    Probe menu{U'm'};
    Probe form{U'f'};
    Pages pages;
    pages.addPage("defaultMenu", menu, true);
    pages.addAndSwitchToPage("addForm", form);
    EXPECT_FALSE(menu.hasFocus());
    EXPECT_FALSE(form.hasFocus());
    // The form is visible and would accept the key, so the refusal comes from the stack, which has
    // no focus.
    EXPECT_FALSE(pages.handleKey(Key::special(KeyCode::Down)));

    pages.setFocus(true);
    EXPECT_TRUE(form.hasFocus());
    // Taking the focus from the stack takes it from the page inside as well.
    pages.setFocus(false);
    EXPECT_FALSE(form.hasFocus());
    EXPECT_FALSE(pages.hasFocus());
}

TEST(Pages, DrawsBlanksThenTheVisiblePagesInStackOrder) {
    Probe bottom{U'b'};
    Probe hidden{U'h'};
    Probe top{U't'};
    Pages pages;
    pages.addPage("bottom", bottom, true);
    pages.addPage("hidden", hidden, false);
    Screen screen(3, 1);
    // Old content that shows what a draw touches: "z" in column 2 lies outside the two-column area
    // and has to survive.
    screen.putText(0, 0, "xyz", Style{}, screen.bounds());
    pages.draw(screen, Rect{0, 0, 2, 1});
    EXPECT_EQ(screen.rowText(0), "bbz");
    pages.addPage("top", top, true);
    pages.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(0), "ttt");

    // With no page to draw, the stack still blanks its area, in the theme's background colour, so
    // the earlier "ttt" is gone.
    Pages empty;
    empty.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(0), "   ");
    EXPECT_EQ(screen.at(1, 0).style.bg, theme::background);
}

TEST(Flex, GivesItsItemTheWholeAreaTheFocusAndTheKeys) {
    List list;
    list.setBorder(true);
    list.addItem("one", "", 0, {});
    list.addItem("two", "", 0, {});
    Flex flex(list);
    Pages pages;
    pages.addPage("defaultMenu", flex, true);
    pages.setFocus(true);
    EXPECT_TRUE(list.hasFocus());
    EXPECT_TRUE(flex.hasFocus());

    EXPECT_TRUE(pages.handleKey(Key::special(KeyCode::Down)));
    EXPECT_EQ(list.currentItem(), 1u);
    // Six rows less two of border leave four, two for each item, which puts the names on rows 1
    // and 3.
    Screen screen(8, 6);
    pages.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(0), "╔══════╗");
    EXPECT_EQ(screen.rowText(1), "║one   ║");
    EXPECT_EQ(screen.rowText(3), "║two   ║");
    EXPECT_EQ(screen.rowText(5), "╚══════╝");

    // The border style follows the focus when the list is drawn, so the change from double to
    // single lines shows only after another draw.
    flex.setFocus(false);
    EXPECT_FALSE(list.hasFocus());
    pages.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(0), "┌──────┐");
}

} // namespace
} // namespace velto::tui
