/*
 * Drives the form that adds a command by key presses alone and checks what reaches the command
 * file, the rebuilt menu and the launches. Each test loads a JSON text with start, then sends keys
 * from the main menu. Create appends a record, saves the file and brings a second menu to the
 * front that lists records only. Create with an empty name adds a button instead and writes
 * nothing. Go Back returns to the main menu with the typed text kept.
 */
#include "screens_fixture.h"

#include "launch/command_line.h"
#include "menu/menu_style.h"

namespace velto::menu::testing {
namespace {

using namespace tui::script;

// From the main menu: open the form, fill in what is given, press Create.
std::vector<tui::Key> createKeys(const std::string& name, const std::string& command,
                                 const std::vector<tui::Key>& typeKeys = {}) {
    // The main menu must be in front, because "a" picks its Add Command entry and the rebuilt menu
    // has no such entry. The three tabs go from Name to Command, Type and Create; without typeKeys
    // the type stays "Command".
    return keys(tui::Key::character(U'a'), name, tab, command, tab, typeKeys, tab, enter);
}

TEST_F(ScreensTest, CreateAppendsSavesAndShowsTheRebuiltMenu) {
    start(R"([{"name":"Build","command":"make all","type":"Command"}])");
    press(createKeys("Logs & <errors>", "notepad C:\\logs\\app.log"));
    EXPECT_EQ(
        fileContent(),
        R"([{"name":"Build","command":"make all","type":"Command"},)"
        R"({"name":"Logs \u0026 \u003cerrors\u003e","command":"notepad C:\\logs\\app.log","type":"Command"}])");
    ASSERT_NE(screens->rebuiltMenu(), nullptr);
    EXPECT_EQ(screens->pages().frontPage(), "defaultMenuNew");
    EXPECT_FALSE(screens->pages().isPageVisible("addForm"));

    const tui::Screen screen = draw(30, 8);
    EXPECT_EQ(screen.rowText(0), "╔════Your Velto Commands═════╗");
    EXPECT_EQ(screen.rowText(1), "║    Build                   ║");
    EXPECT_EQ(screen.rowText(3), "║ () Logs & <errors>         ║");
    EXPECT_EQ(screen.rowText(5), "║                            ║");
    EXPECT_EQ(screen.at(0, 0).style.fg, rebuiltFrameGreen);
    // Just the two records: the fixed entries of the main menu are not carried over.
    EXPECT_EQ(screens->rebuiltMenu()->itemCount(), 2u);
}

// A command without a space runs without arguments, as from the main menu.
TEST_F(ScreensTest, RebuiltMenuSplitsLikeTheMainMenuWhateverTheMode) {
    start(R"([{"name":"Shell","command":"cmd","type":"Command"}])");
    press(tui::Key::character(U'd')); // delete mode on
    press(createKeys("x", "y"));
    // Delete mode was on in the main menu, yet Enter here launches the record.
    press(enter); // the first entry of the rebuilt menu
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].first.Command, "cmd");
    EXPECT_FALSE(launches[0].second);
    EXPECT_TRUE(launch::splitCommandText(launches[0].first.Command, false).args.empty());
    press(escape);                    // nothing there
    press(tui::Key::character(U'q')); // no fixed entries
    EXPECT_EQ(launches.size(), 1u);
}

TEST_F(ScreensTest, IncompleteInputAddsAnInvalidInputsButtonEachTime) {
    start("[]");
    press(createKeys("", "ls"));
    // Focus stays on Create after a refusal, so each Enter presses it again: three presses in all,
    // and 2 + 3 = 5 buttons.
    press({enter, enter});
    tui::Form& form = screens->form();
    ASSERT_EQ(form.buttonCount(), 5u);
    // Buttons 0 and 1 are Create and Go Back; the added ones follow them.
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(form.button(i).label(), "Invalid Inputs");
    EXPECT_EQ(form.focusedElement(), &form.button(0));
    EXPECT_EQ(fileContent(), "[]");
    EXPECT_EQ(screens->rebuiltMenu(), nullptr);

    // Typing into Name and deleting it again leaves it empty.
    press(keys(escape, "n", backspace, tab, tab, tab, enter));
    // Escape goes back to Name, from where three tabs reach Create for a fourth refusal.
    EXPECT_EQ(form.buttonCount(), 6u);
}

TEST_F(ScreensTest, WhatTheFormAccepts) {
    struct Case {
        const char* what;
        std::vector<tui::Key> keys;
        store::Command created;
    } cases[] = {
        {"type never touched", createKeys("n", "c"), {"n", "c", "Command"}},
        {"blanks only", createKeys("  ", " "), {"  ", " ", "Command"}},
        {"SSH", createKeys("n", "c", keys(enter, down, enter)), {"n", "c", "SSH"}},
        {"SSH then Command",
         createKeys("n", "c", keys(enter, down, enter, enter, up, enter)),
         {"n", "c", "Command"}},
        {"a name that exists", createKeys("Build", "c"), {"Build", "c", "Command"}},
    };
    // Starting anew for each case gives exactly one record before Create, so the new one is at
    // index 1.
    for (const Case& c : cases) {
        start(R"([{"name":"Build","command":"make all","type":"Command"}])");
        press(c.keys);
        ASSERT_EQ(screens->commands().size(), 2u) << c.what;
        EXPECT_EQ(screens->commands()[1], c.created) << c.what;
        // Reads the store again, so the saved file and the list in memory must agree.
        EXPECT_EQ(store::commandsOf(store::getAllCommands()), screens->commands()) << c.what;
    }
}

TEST_F(ScreensTest, CreateAfterADeletionKeepsTheDeletion) {
    start(R"([{"name":"A","command":"a"},{"name":"B","command":"b"}])");
    press({tui::Key::character(U'd'), home, enter}); // delete "A"
    press(createKeys("A", "new"));
    // "B" had no type in the input; saving writes it out as an empty string.
    EXPECT_EQ(fileContent(), R"([{"name":"B","command":"b","type":""},)"
                             R"({"name":"A","command":"new","type":"Command"}])");
    ASSERT_EQ(screens->rebuiltMenu()->itemCount(), 2u);
    // "B" is now entry 0 and the new "A" entry 1. Its command "new" tells it from the deleted "A",
    // whose command was "a".
    press({down, enter});
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].first.Command, "new");
}

TEST_F(ScreensTest, GoBackKeepsTheFormAndReturnsToGoBack) {
    start(twoRecords);
    // Shift-Tab from Name, the first field, wraps round to the last button, Go Back.
    press(keys(tui::Key::character(U'a'), "half", backTab, enter)); // Go Back
    EXPECT_TRUE(screens->pages().isPageVisible("defaultMenu"));
    press(tui::Key::character(U'a'));
    const tui::Form& form = screens->form();
    // Focus is still on the button that left the form, not on Name.
    EXPECT_EQ(form.focusedElement(), &screens->form().button(1));
    EXPECT_EQ(screens->formState().newName, "half");
}

TEST_F(ScreensTest, FormPageFillsTheWindow) {
    start(twoRecords);
    press(tui::Key::character(U'a'));
    const tui::Screen screen = draw(40, 11);
    EXPECT_EQ(screen.rowText(0), "╔══════════Create New Command══════════╗");
    EXPECT_EQ(screen.rowText(1), "║                                      ║");
    EXPECT_EQ(screen.rowText(2), "║ Name                                 ║");
    EXPECT_EQ(screen.rowText(6), "║ Type    Command                      ║");
    EXPECT_EQ(screen.rowText(8), "║   Create     Go Back                 ║");
    EXPECT_EQ(screen.rowText(9), "║                                      ║");
    EXPECT_EQ(screen.rowText(10), "╚══════════════════════════════════════╝");
    EXPECT_EQ(screen.at(0, 0).style.fg, mainFramePurple);
}

} // namespace
} // namespace velto::menu::testing
