// The values form a Shell record with parameters opens before it runs.
#include "screens_fixture.h"

#include "menu/menu_style.h"

namespace velto::menu::testing {
namespace {

using namespace tui::script;

const tui::Key f1{tui::KeyCode::Function, 1, tui::ModNone, {}};
const tui::Key f3{tui::KeyCode::Function, 3, tui::ModNone, {}};

// Only Connect, at index 1, is a Shell record, so Down and Enter from the first entry open the
// form. Its port has the default 22 and its host has none, which covers both kinds of field.
// Template holds a placeholder too, but its type is Command.
const std::string records =
    R"([{"name":"Backups","command":"ssh backup-box","type":"SSH"},)"
    R"({"name":"Connect","command":"ssh -p {{port=22}} {{host}}","type":"Shell"},)"
    R"({"name":"Template","command":"echo {{word}}","type":"Command"}])";

// Gives the command line of a single launch. With no launch or several it gives a text that equals
// no expected line, so the comparison fails readably and an empty list is never indexed.
std::string launched(const std::vector<std::pair<store::Command, bool>>& launches) {
    return launches.size() == 1 ? std::string(launches[0].first.Command) : "(none or more)";
}

TEST_F(ScreensTest, AShellRecordWithParametersAsksForTheValuesFirst) {
    start(records);
    press({down, enter});
    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(screens->pages().frontPage(), "valuesForm");
    expectRows(draw(44, 11), {
                                 "╔════════════Values for Connect════════════╗",
                                 "║                                          ║",
                                 "║ port 22                                  ║",
                                 "║                                          ║",
                                 "║ host                                     ║",
                                 "║                                          ║",
                                 "║   Run     Go Back                        ║",
                                 "║                                          ║",
                                 "║ ssh -p 22                                ║",
                                 "║                                          ║",
                                 "╚══════════════════════════════════════════╝",
                             });
    const tui::Screen screen = draw(44, 11);
    EXPECT_EQ(screen.at(0, 0).style.fg, mainFramePurple);
    // Column 2 of row 8 is the first character of the command line shown under the buttons.
    EXPECT_EQ(screen.at(2, 8).style.fg, tui::theme::tertiaryText);

    // The line shown follows every key; Enter in the last field runs it.
    press(keys(tab, "prod-1"));
    // Tab moved from port to host, so the typed text lands in host and port keeps its default 22.
    EXPECT_EQ(draw(44, 11).rowText(8), "║ ssh -p 22 prod-1                         ║");
    press(enter);
    EXPECT_EQ(launched(launches), "ssh -p 22 prod-1");
    EXPECT_EQ(launches[0].first.Name, "Connect");
    EXPECT_EQ(launches[0].first.Type, "Shell");
    // The second value is the alwaysOne flag the launch service was called with.
    EXPECT_FALSE(launches[0].second);
}

TEST_F(ScreensTest, ValuesGoInAsTypedAndTheRunButtonRunsToo) {
    start(records);
    press({down, enter});
    // Ctrl+U empties port of its default before 2222 is typed. Enter in a field that is not the
    // last moves on to the next one. The Tab after the host text reaches the Run button, which
    // Enter presses.
    press(keys(tui::Key::ctrl('u'), "2222", enter, "a b; $(id) 'q'", tab, enter));
    // The value replaces its placeholder as plain text: the space, the semicolon and the quotes
    // gain no quoting.
    EXPECT_EQ(launched(launches), "ssh -p 2222 a b; $(id) 'q'");
}

TEST_F(ScreensTest, EscapeAndGoBackReturnToTheMenuWithoutRunningOrSaving) {
    // Three ways out: Escape at once; three Tabs, past host and Run, to Go Back; and Escape with
    // text already typed into port.
    for (const std::vector<tui::Key>& leave :
         {keys(escape), keys(tab, tab, tab, enter), keys("x", escape)}) {
        start(records);
        press({down, enter});
        press(leave);
        EXPECT_EQ(screens->pages().frontPage(), "defaultMenu");
        // The selection is still on Connect, so the next Enter opens the same form again.
        EXPECT_EQ(screens->mainMenu().currentItem(), 1u);
        EXPECT_TRUE(launches.empty());
        EXPECT_EQ(fileContent(), records);
        // Picked again, the form starts afresh from the defaults.
        press(enter);
        // In the third round an x had been typed into port; it must not be there any more.
        EXPECT_EQ(draw(44, 11).rowText(2), "║ port 22                                  ║");
    }
}

TEST_F(ScreensTest, TheFilterAndTheRebuiltMenuAskForValuesToo) {
    start(records);
    press({f3});
    // Only Connect holds both words: "conn" in its name, in another case, and "host" in its
    // command.
    press(keys("conn", space, "host", enter));
    EXPECT_EQ(screens->pages().frontPage(), "valuesForm");
    press(escape);
    EXPECT_TRUE(screens->mainMenu().filterOpen()); // the filter is as it was left
    EXPECT_EQ(screens->mainMenu().currentItem(), 1u);

    press(escape);                                                          // close the filter
    // The form is filled in and left by its button; the save that follows builds a second menu
    // with a page name of its own.
    press(keys(tui::Key::character(U'a'), "N", tab, "n", tab, tab, enter)); // Create
    ASSERT_NE(screens->rebuiltMenu(), nullptr);
    press({down, enter});
    EXPECT_EQ(screens->pages().frontPage(), "valuesForm");
    press(escape);
    // Escape returns to the menu the form was opened from, here the rebuilt one and not the first.
    EXPECT_EQ(screens->pages().frontPage(), "defaultMenuNew");
    press(enter);
    // The form opens on port, whose default is kept; Tab reaches host, the last field, where Enter
    // runs the line.
    press(keys(tab, "h", enter));
    EXPECT_EQ(launched(launches), "ssh -p 22 h");
}

TEST_F(ScreensTest, OnlyShellRecordsHaveParametersAndDeleteModeAsksForNone) {
    start(records);
    press({down, down, enter}); // a Command line holding {{word}} runs as stored
    EXPECT_EQ(launched(launches), "echo {{word}}");

    // start() rewrites the file and rebuilds the screens but leaves the recorded launches as they
    // are.
    launches.clear();
    start(records);
    // In delete mode Enter acts on the record at once: Connect goes from the file and no form
    // opens.
    press({tui::Key::character(U'd'), home, down, enter});
    EXPECT_EQ(screens->pages().frontPage(), "defaultMenu");
    EXPECT_EQ(fileContent(), R"([{"name":"Backups","command":"ssh backup-box","type":"SSH"},)"
                             R"({"name":"Template","command":"echo {{word}}","type":"Command"}])");
}

TEST_F(ScreensTest, ANulOrALineBreakIsRefusedAndTheFieldSaysWhy) {
    start(records);
    press({down, enter, tab});
    // The paste is refused as a whole, not cut at the line break, so host stays empty. The reason
    // is shown in the field's own row.
    press(tui::Key::paste("prod\nrm -rf x"));
    tui::Screen screen = draw(80, 11);
    EXPECT_EQ(screen.rowText(4),
              "║ host                                refused: the text holds a line break     ║");
    // The space that stood between the two placeholders stays, even though host adds nothing after
    // it.
    EXPECT_EQ(screens->valuesForm()->line(), "ssh -p 22 ");
    press(tui::Key::ctrl(' ')); // a NUL, as the terminal sends Ctrl+Space
    EXPECT_EQ(draw(80, 11).rowText(4),
              "║ host                                refused: the text holds a NUL byte       ║");
    // The next accepted character takes the message away.
    press(keys("ok"));
    EXPECT_EQ(draw(80, 11).rowText(4),
              "║ host ok                                                                      ║");
    // A carriage return counts as a line break as well, and the p before it is dropped with it:
    // the line runs with "ok", not "okp".
    press(tui::Key::paste("p\r"));
    press(enter);
    EXPECT_EQ(launched(launches), "ssh -p 22 ok");
}

TEST_F(ScreensTest, ADefaultHoldingALineBreakIsNotFilledInAndMustBeReplaced) {
    // In the raw string the \n is a JSON escape, so the loaded default holds a real line break.
    start(R"([{"name":"m","command":"echo {{text=one\ntwo}} {{n=1}}","type":"Shell"}])");
    press(enter);
    // The message is cut where the frame's inner width ends.
    EXPECT_EQ(draw(80, 11).rowText(2),
              "║ text                                the default holds a line break: not fill ║");
    press(keys(tab, enter)); // Enter in the last field: the first has no value yet
    EXPECT_TRUE(launches.empty());
    // Instead of running, the form puts the focus on the field that still lacks a value, so the
    // next keys are typed there.
    EXPECT_EQ(screens->valuesForm()->form().focusedElement(),
              &screens->valuesForm()->form().item(0));
    press(keys("three", tab, tab, enter)); // "Run"
    EXPECT_EQ(launched(launches), "echo three 1");
}

TEST_F(ScreensTest, TheLineShownIsEscapedForTheTerminal) {
    // Loading turns the JSON escapes into ESC and BEL. Written raw, that sequence would set the
    // title of many terminals instead of being seen.
    start(R"([{"name":"e","command":"printf '\u001b]0;x\u0007' {{v}}","type":"Shell"}])");
    press(enter);
    // With one field instead of two the line stands two rows higher, in row 6.
    EXPECT_EQ(draw(40, 11).rowText(6), "║ printf '\\x1b]0;x\\a'                  ║");
}

TEST_F(ScreensTest, ALongLineIsShownOverSeveralRows) {
    start(
        R"([{"name":"l","command":"echo {{a=0123456789}} {{b=abcdefghij}} end","type":"Shell"}])");
    press(enter);
    // Width 20 leaves 16 columns between the borders and their padding. "echo 0123456789" takes 15
    // of them, so the next word goes to the following row and the space at the break is not shown
    // there.
    const tui::Screen screen = draw(20, 15);
    EXPECT_EQ(screen.rowText(8), "║ echo 0123456789  ║");
    EXPECT_EQ(screen.rowText(9), "║ abcdefghij end   ║");
}

TEST_F(ScreensTest, F1ListsTheValuesFormsOwnKeys) {
    start(records);
    press({down, enter, f1});
    ASSERT_TRUE(screens->keysBox().isOpen());
    const tui::Screen screen = draw(70, 24);
    // The rows are joined so that the search does not depend on where the box puts each key.
    std::string all;
    for (int y = 0; y < screen.height(); ++y)
        all += screen.rowText(y) + "\n";
    EXPECT_NE(all.find("run the line shown"), std::string::npos) << all;
    EXPECT_NE(all.find("back to the menu, nothing run"), std::string::npos) << all;
    // The open box takes Escape before the form does; otherwise this key would lead back to the
    // menu.
    press(escape); // only closes the box
    EXPECT_EQ(screens->pages().frontPage(), "valuesForm");
}

} // namespace
} // namespace velto::menu::testing
