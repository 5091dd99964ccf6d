/*
 * Sends keys to a Form and checks which element has the focus, what its callbacks reported and
 * what it draws. FormFixture builds the form, press feeds it keys, draw paints it on a new Screen,
 * and focus turns the focused element into an index that counts items first and then buttons: 0 to
 * 2 for the fields and the drop-down, 3 for Create, 4 for Go Back. Drawing tests compare rows as
 * text and then single cells by style, in windows from 80x24 down to 3x3.
 */
#include <gtest/gtest.h>

#include <functional>

#include "form_styles.h"
#include "key_script.h"
#include "tui/form.h"

namespace velto::tui {
namespace {

using namespace script;
using namespace styles;

// The new-command form as the menu builds it: two fields, the type drop-down
// and the buttons Create and Go Back.
struct FormFixture {
    FormFixture() {
        form.setBorder(true);
        form.setTitle("Create New Command");
        form.setBorderColor(purple);
        form.addInputField("Name", 20, [this](const std::string& text) { name = text; });
        form.addInputField("Command", 20, [this](const std::string& text) { command = text; });
        // The form runs this callback while it adds the drop-down. type is declared after form but
        // exists already, since members are built before the constructor body starts.
        form.addDropDown("Type", {"Command", "SSH"}, 0,
                         [this](const std::string& text, int) { type = text; });
        // onCreate is looked up at each press, so a test can set it after the form is built;
        // calling it while empty would throw std::bad_function_call.
        form.addButton("Create", [this] {
            if (onCreate)
                onCreate();
        });
        form.addButton("Go Back", [this] { ++goBackPresses; });
        form.setFocus(true);
    }

    void press(const std::vector<Key>& sequence) {
        for (const Key& key : sequence)
            form.handleKey(key);
    }

    Screen draw(int width, int height) {
        Screen screen(width, height);
        form.draw(screen, screen.bounds());
        return screen;
    }

    // Position of the focused element in focus order.
    int focus() {
        const FormElement* focused = form.focusedElement();
        for (std::size_t i = 0; i < form.itemCount(); ++i) {
            if (focused == &form.item(i))
                return static_cast<int>(i);
        }
        for (std::size_t i = 0; i < form.buttonCount(); ++i) {
            if (focused == &form.button(i))
                return static_cast<int>(form.itemCount() + i);
        }
        return -1;
    }

    Form form;
    std::string name, command, type;
    int goBackPresses = 0;
    std::function<void()> onCreate;
};

// The std::string constructor repeats a single char, while a box-drawing character takes three
// bytes in UTF-8.
std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A row of the frame holding `content` after the one-cell margin.
std::string framed(std::string_view content, int width) {
    // Four cells go to the two frame lines and the two margins. For "Name" at width 80 that leaves
    // 80 - 4 - 4 = 72 blanks. Content wider than width - 4 would make the count negative, and the
    // cast would turn it into a huge size.
    return "║ " + std::string(content) +
           std::string(static_cast<std::size_t>(width - 4 - text::textWidth(content)), ' ') + " ║";
}

TEST(Form, At80x24) {
    FormFixture f;
    const Screen screen = f.draw(80, 24);

    EXPECT_EQ(screen.rowText(0),
              "╔" + repeated("═", 30) + "Create New Command" + repeated("═", 30) + "╗");
    EXPECT_EQ(screen.rowText(1), framed("", 80));
    EXPECT_EQ(screen.rowText(2), framed("Name", 80));
    EXPECT_EQ(screen.rowText(3), framed("", 80));
    EXPECT_EQ(screen.rowText(4), framed("Command", 80));
    EXPECT_EQ(screen.rowText(5), framed("", 80));
    EXPECT_EQ(screen.rowText(6), framed("Type    Command", 80));
    // Fields start at column 10: the content begins at 2, the longest label, "Command", takes 7
    // cells, and one blank follows.
    EXPECT_EQ(screen.rowText(7), framed("", 80));
    EXPECT_EQ(screen.rowText(8), framed("  Create     Go Back", 80));
    for (int y = 9; y < 23; ++y)
        EXPECT_EQ(screen.rowText(y), framed("", 80)) << y;
    EXPECT_EQ(screen.rowText(23), "╚" + repeated("═", 78) + "╝");

    EXPECT_EQ(screen.at(0, 0).style.fg, purple);
    EXPECT_EQ(screen.at(0, 12).style.fg, purple);
    EXPECT_EQ(screen.at(30, 0).style.fg, purple);
    EXPECT_EQ(screen.at(31, 0).style.fg, Color::palette(15)); // title
    EXPECT_EQ(screen.at(2, 2).style, yellowOnBlack);
    EXPECT_EQ(screen.at(2, 4).style, yellowOnBlack);
    EXPECT_EQ(screen.at(2, 6).style, yellowOnBlack);
    EXPECT_EQ(screen.at(9, 2).style, blank);
    for (int y : {2, 4}) {
        EXPECT_EQ(screen.at(10, y).style, whiteOnBlue) << y;
        EXPECT_EQ(screen.at(29, y).style, whiteOnBlue) << y;
        EXPECT_EQ(screen.at(30, y).style, blank) << y;
    }
    EXPECT_EQ(screen.at(10, 6).style, whiteOnBlue);
    EXPECT_EQ(screen.at(16, 6).style, whiteOnBlue);
    EXPECT_EQ(screen.at(17, 6).style, blank);
    // A button is its label with two blanks on each side: Create covers 2 to 11, a gap follows at
    // 12, and Go Back covers 13 to 23.
    EXPECT_EQ(screen.at(2, 8).style, whiteOnBlue);
    EXPECT_EQ(screen.at(11, 8).style, whiteOnBlue);
    EXPECT_EQ(screen.at(12, 8).style, blank);
    EXPECT_EQ(screen.at(13, 8).style, whiteOnBlue);
    EXPECT_EQ(screen.at(23, 8).style, whiteOnBlue);
    EXPECT_EQ(screen.at(24, 8).style, blank);
    EXPECT_EQ(screen.cursor(), (Point{10, 2}));
}

TEST(Form, TypedTextAndCursorShowInTheFocusedField) {
    FormFixture f;
    f.press(keys("ls", tab, "vi x"));
    const Screen screen = f.draw(80, 24);
    EXPECT_EQ(screen.rowText(2), framed("Name    ls", 80));
    EXPECT_EQ(screen.rowText(4), framed("Command vi x", 80));
    EXPECT_EQ(screen.cursor(), (Point{14, 4}));
    EXPECT_EQ(f.name, "ls");
    EXPECT_EQ(f.command, "vi x");
    EXPECT_EQ(f.type, "Command"); // set when the drop-down was built
}

// Which cell turns blue on white, and where the cursor stands, for each focus.
TEST(Form, FocusedElementIsBlueOnWhite) {
    struct Case {
        int tabs;
        Point focusedCell;
        std::optional<Point> cursor;
    };
    const Point typeField{10, 6}, create{2, 8}, goBack{13, 8};
    const Case cases[] = {
        {0, {10, 2}, Point{10, 2}}, {1, {10, 4}, Point{10, 4}}, {2, typeField, std::nullopt},
        {3, create, std::nullopt},  {4, goBack, std::nullopt},
    };
    for (const Case& c : cases) {
        FormFixture f;
        f.press(repeat(tab, c.tabs));
        const Screen screen = f.draw(80, 24);
        EXPECT_EQ(screen.cursor(), c.cursor) << c.tabs;
        // With 0 or 1 tabs the focus is on an input field, which is not in this list, so none of
        // the three cells may be highlighted then.
        for (Point p : {typeField, create, goBack}) {
            const Style expected = p == c.focusedCell ? blueOnWhite : whiteOnBlue;
            EXPECT_EQ(screen.at(p.x, p.y).style, expected) << c.tabs << " at " << p.x;
        }
        // Input fields stay white on blue when focused.
        EXPECT_EQ(screen.at(10, 2).style, whiteOnBlue) << c.tabs;
    }
}

TEST(Form, TooShortWindowMovesRowsUpToTheFocusedElement) {
    FormFixture f;
    Screen screen = f.draw(80, 9); // five content rows
    EXPECT_EQ(screen.rowText(2), framed("Name", 80));
    EXPECT_EQ(screen.rowText(6), framed("Type    Command", 80));
    EXPECT_EQ(screen.rowText(7), framed("", 80));

    f.press(repeat(tab, 3)); // Create
    screen = f.draw(80, 9);
    // Create is on row 8 and the last content row is 6, so the rows move up by 2: Command from 4
    // to 2, Type from 6 to 4, and Name leaves the view.
    EXPECT_EQ(screen.rowText(2), framed("Command", 80));
    EXPECT_EQ(screen.rowText(3), framed("", 80));
    EXPECT_EQ(screen.rowText(4), framed("Type    Command", 80));
    EXPECT_EQ(screen.rowText(6), framed("  Create     Go Back", 80));
    EXPECT_EQ(screen.rowText(7), framed("", 80));
    EXPECT_EQ(screen.rowText(8), "╚" + repeated("═", 78) + "╝");
    EXPECT_EQ(screen.at(2, 6).style, blueOnWhite);

    // Back on the first field the rows return.
    f.press(keys(escape));
    screen = f.draw(80, 9);
    EXPECT_EQ(screen.rowText(2), framed("Name", 80));
    EXPECT_EQ(screen.cursor(), (Point{10, 2}));
}

TEST(Form, WindowWithTwoContentRowsStillShowsTheFocusedRow) {
    FormFixture f;
    f.press(keys(tab)); // Command, on row 2
    Screen screen = f.draw(40, 6);
    // The content rows are 2 and 3. Command moves from row 4 to 3, which leaves the blank row
    // above it on row 2.
    EXPECT_EQ(screen.rowText(2), framed("", 40));
    EXPECT_EQ(screen.rowText(3), framed("Command", 40));
    EXPECT_EQ(screen.cursor(), (Point{10, 3}));

    f.press(repeat(tab, 3)); // Go Back
    screen = f.draw(40, 6);
    EXPECT_EQ(screen.rowText(3), framed("  Create     Go Back", 40));
    EXPECT_EQ(screen.at(13, 3).style, blueOnWhite);
}

TEST(Form, TooNarrowWindowCutsFieldsAndButtons) {
    FormFixture f;
    f.press(keys("a long name"));
    const Screen screen = f.draw(20, 12);
    EXPECT_EQ(screen.rowText(0), "╔Create New Command╗");
    // The field keeps columns 10 to 17, eight cells. The cursor after the last character needs
    // one, so the last seven characters, "ng name", are shown.
    EXPECT_EQ(screen.rowText(2), framed("Name    ng name", 20));
    EXPECT_EQ(screen.rowText(4), framed("Command", 20));
    EXPECT_EQ(screen.rowText(6), framed("Type    Command", 20));
    EXPECT_EQ(screen.rowText(8), framed("  Create     Go", 20));
    for (int y : {2, 4, 8}) {
        EXPECT_EQ(screen.at(17, y).style, whiteOnBlue) << y;
        EXPECT_EQ(screen.at(18, y).style, blank) << y;
    }
    EXPECT_EQ(screen.cursor(), (Point{17, 2})); // the cursor stays in the visible cells
    EXPECT_EQ(f.name, "a long name");
}

TEST(Form, VeryNarrowWindowCutsLabelsAndHidesFields) {
    FormFixture f;
    const Screen screen = f.draw(8, 12);
    // The title gets the six cells between the corners and ends in an ellipsis; the labels get
    // four and are cut without one.
    EXPECT_EQ(screen.rowText(0), "╔Creat…╗");
    EXPECT_EQ(screen.rowText(2), "║ Name ║");
    EXPECT_EQ(screen.rowText(4), "║ Comm ║");
    EXPECT_EQ(screen.rowText(6), "║ Type ║");
    EXPECT_EQ(screen.rowText(8), "║   Cr ║");
    EXPECT_EQ(screen.at(5, 4).style, yellowOnBlack);
    EXPECT_EQ(screen.at(5, 8).style, whiteOnBlue);
    EXPECT_EQ(screen.at(6, 8).style, blank);
    EXPECT_EQ(screen.cursor(), std::nullopt); // the focused field has no visible cell
}

TEST(Form, WindowSmallerThanTheFrameDrawsNothingInside) {
    FormFixture f;
    // Three columns leave one cell inside the frame, fewer than the two margin cells need.
    const Screen screen = f.draw(3, 3);
    EXPECT_EQ(screen.rowText(1), "║ ║");
    EXPECT_EQ(screen.cursor(), std::nullopt);
}

TEST(Form, OpenOptionListLiesOnTopOfTheButtons) {
    FormFixture f;
    f.press(keys(tab, tab, enter, down));
    const Screen screen = f.draw(80, 24);
    EXPECT_EQ(screen.rowText(6), framed("Type    Command", 80));
    EXPECT_EQ(screen.rowText(7), framed("        Command", 80));
    // The list covers columns 10 to 16 and so hides the last two blanks of Create, the gap and the
    // start of Go Back with its "Go"; "Back" is left from column 18.
    EXPECT_EQ(screen.rowText(8), framed("  CreateSSH     Back", 80));
    EXPECT_EQ(screen.at(10, 7).style, blackOnGreen);
    EXPECT_EQ(screen.at(10, 8).style, blackOnWhite);
    EXPECT_EQ(screen.at(16, 8).style, blackOnWhite);
    EXPECT_EQ(screen.at(9, 8).style, whiteOnBlue);  // Create, left of the list
    EXPECT_EQ(screen.at(17, 8).style, whiteOnBlue); // Go Back, right of it
    EXPECT_EQ(screen.at(10, 6).style, blueOnWhite); // the focused field itself
}

TEST(Form, FocusTraversal) {
    struct Step {
        Key key;
        int focus;
    };
    FormFixture f;
    // One form runs through the steps, so each expected focus depends on the keys before it. On
    // the drop-down, index 2, the steps avoid Enter and Down, which would open the list and make
    // it take the keys that follow.
    const Step steps[] = {
        {tab, 1},
        {enter, 2},
        {tab, 3},
        {tab, 4},
        {tab, 0},
        {backTab, 4},
        {backTab, 3},
        {backTab, 2},
        {backTab, 1},
        {backTab, 0},
        {backTab, 4},
        {escape, 0},
        {enter, 1},
        {Key::character(U'x'), 1},
        {down, 1},
        {up, 1},
        {left, 1},
        {right, 1},
        {tab, 2},
        {right, 2},
        {left, 2},
        {up, 2},
        {escape, 0},
        {tab, 1},
        {tab, 2},
        {tab, 3},
        {down, 3},
        {right, 3},
        {Key::character(U'x'), 3},
        {escape, 0},
    };
    EXPECT_EQ(f.focus(), 0);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        f.form.handleKey(steps[i].key);
        EXPECT_EQ(f.focus(), steps[i].focus) << "step " << i;
    }
    EXPECT_EQ(f.command, "x"); // typed while the Command field had the focus
}

TEST(Form, EnterOnTheDropDownOpensItAndPickingKeepsTheFocus) {
    FormFixture f;
    f.press(keys(tab, tab, enter));
    // The cast is unchecked and holds because the drop-down is the third item added.
    auto& type = static_cast<DropDown&>(f.form.item(2));
    EXPECT_TRUE(type.isOpen());
    f.press(keys(down, enter));
    EXPECT_FALSE(type.isOpen());
    EXPECT_EQ(f.focus(), 2);
    EXPECT_EQ(f.type, "SSH");
}

TEST(Form, EscapeInTheOpenListOnlyClosesIt) {
    FormFixture f;
    f.press(keys(tab, tab, "s", escape));
    auto& type = static_cast<DropDown&>(f.form.item(2));
    EXPECT_FALSE(type.isOpen());
    EXPECT_EQ(f.focus(), 2);
    EXPECT_EQ(f.type, "Command");
    // The list is closed now, so this Escape is left to the form, which goes to the first item.
    f.press(keys(escape));
    EXPECT_EQ(f.focus(), 0);
}

TEST(Form, ButtonsAddedByAnActionKeepTheFocusAndStayInFocusOrder) {
    FormFixture f;
    f.onCreate = [&] { f.form.addButton("Invalid Inputs"); };
    // The focus stays on Create, so each of the four Enters presses it again: 2 + 4 = 6 buttons.
    f.press(keys(repeat(tab, 3), repeat(enter, 4)));
    EXPECT_EQ(f.form.buttonCount(), 6u);
    EXPECT_EQ(f.focus(), 3);

    Screen screen = f.draw(80, 24);
    // Each new button takes 14 + 4 = 18 cells. The third starts at column 63 and has 15 cells up
    // to 77, enough for two blanks and 13 letters; the fourth would start at 82.
    EXPECT_EQ(screen.rowText(8),
              framed("  Create     Go Back     Invalid Inputs     Invalid Inputs     "
                     "Invalid Input",
                     80));
    EXPECT_EQ(screen.at(2, 8).style, blueOnWhite);
    EXPECT_EQ(screen.at(77, 8).style, whiteOnBlue);
    EXPECT_EQ(screen.at(78, 8).style, blank);

    // The fourth "Invalid Inputs" has no cell left, yet Tab reaches it.
    f.press(repeat(tab, 5));
    EXPECT_EQ(f.focus(), 8);
    screen = f.draw(80, 24);
    for (int x = 2; x < 78; ++x)
        EXPECT_NE(screen.at(x, 8).style, blueOnWhite) << x;
    f.press(keys(enter)); // no action
    EXPECT_EQ(f.form.buttonCount(), 6u);
    EXPECT_EQ(f.focus(), 8);
    f.press(keys(tab));
    EXPECT_EQ(f.focus(), 0);
    f.press(keys(backTab));
    EXPECT_EQ(f.focus(), 8);
}

TEST(Form, FocusComesBackToTheElementThatHadIt) {
    FormFixture f;
    f.press(repeat(tab, 4));
    f.press(keys(enter)); // Go Back
    EXPECT_EQ(f.goBackPresses, 1);
    f.form.setFocus(false);
    EXPECT_FALSE(f.form.hasFocus());
    EXPECT_FALSE(f.form.button(1).hasFocus());
    Screen screen = f.draw(80, 24);
    // The corner is three bytes long in UTF-8. The frame is a single line without the focus and
    // double with it.
    EXPECT_EQ(screen.rowText(0).substr(0, 3), "┌");
    EXPECT_EQ(screen.at(13, 8).style, whiteOnBlue);

    f.form.setFocus(true);
    EXPECT_EQ(f.focus(), 4);
    EXPECT_TRUE(f.form.button(1).hasFocus());
    screen = f.draw(80, 24);
    EXPECT_EQ(screen.rowText(0).substr(0, 3), "╔");
    EXPECT_EQ(screen.at(13, 8).style, blueOnWhite);
}

TEST(Form, FirstFocusGoesToTheFirstItem) {
    Form form;
    // This reference is compared after addButton, so adding elements must not move earlier ones.
    InputField& first = form.addInputField("Name", 20);
    form.addButton("Create");
    EXPECT_EQ(form.focusedElement(), nullptr);
    form.setFocus(true);
    EXPECT_EQ(form.focusedElement(), &first);
    EXPECT_TRUE(first.hasFocus());
}

TEST(Form, EmptyFormIgnoresKeys) {
    Form form;
    form.setFocus(true);
    // With no element to take the focus, Tab is handed back unused.
    EXPECT_FALSE(form.handleKey(tab));
    Screen screen(10, 5);
    form.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(2), "          ");
}

} // namespace
} // namespace velto::tui
