#include "screens_fixture.h"

#include "menu/menu_style.h"

namespace velto::menu::testing {
namespace {

using namespace tui::script;

const tui::Key f2{tui::KeyCode::Function, 2, tui::ModNone, {}};

const std::string threeRecords = R"([{"name":"A","command":"a1","type":"Command"},)"
                                 R"({"name":"B","command":"b","type":"Command"},)"
                                 R"({"name":"A","command":"a2","type":"SSH"}])";

// In the edit form: replace the field's text (focus on Name) and press Save.
std::vector<tui::Key> renameAndSave(const std::string& name) {
    return keys(tui::Key::ctrl('u'), name, tab, tab, tab, enter);
}

TEST_F(ScreensTest, EditFormIsTheFormFilledFromTheRecord) {
    start(twoRecords);
    press({down, f2});
    EXPECT_EQ(screens->pages().frontPage(), "editForm");
    const tui::Screen screen = draw(40, 11);
    EXPECT_EQ(screen.rowText(0), "╔═════════════Edit Command═════════════╗");
    EXPECT_EQ(screen.rowText(2), "║ Name    Backups                      ║");
    EXPECT_EQ(screen.rowText(4), "║ Command ssh backup-box               ║");
    EXPECT_EQ(screen.rowText(6), "║ Type    SSH                          ║");
    EXPECT_EQ(screen.rowText(8), "║   Save     Go Back                   ║");
    EXPECT_EQ(screen.at(0, 0).style.fg, mainFramePurple);
    EXPECT_EQ(screen.cursor(), (tui::Point{17, 2})); // after "Backups", in the focused field
    // The add form keeps its own, empty texts.
    EXPECT_EQ(screens->formState().newName, "");
}

TEST_F(ScreensTest, SaveReplacesTheRecordAndShowsTheRebuiltMenu) {
    start(threeRecords);
    press({down, f2});
    press(renameAndSave("Bee"));
    EXPECT_EQ(fileContent(), R"([{"name":"A","command":"a1","type":"Command"},)"
                             R"({"name":"Bee","command":"b","type":"Command"},)"
                             R"({"name":"A","command":"a2","type":"SSH"}])");
    EXPECT_EQ(screens->pages().frontPage(), "defaultMenuNew");
    const tui::Screen screen = draw(24, 8);
    EXPECT_EQ(screen.rowText(3), "║ () Bee               ║");

    // Edits accumulate: a second edit from the rebuilt menu keeps the first.
    press({down, down, f2, tab, tui::Key::ctrl('u')});
    press(keys("a3", tab, tab, enter));
    EXPECT_EQ(fileContent(), R"([{"name":"A","command":"a1","type":"Command"},)"
                             R"({"name":"Bee","command":"b","type":"Command"},)"
                             R"({"name":"A","command":"a3","type":"SSH"}])");
    press({down, down, enter}); // the rebuilt menu launches the edited record, no empty argument
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].first, (store::Command{"A", "a3", "SSH"}));
    EXPECT_FALSE(launches[0].second);
}

TEST_F(ScreensTest, EditsDeletionsAndCreatesAccumulate) {
    start(threeRecords);
    press({tui::Key::character(U'd'), home, enter}); // delete both "A"
    press({home, down, f2});                         // edit "B" from the main menu, in delete mode
    press(renameAndSave("C"));
    EXPECT_EQ(fileContent(), R"([{"name":"C","command":"b","type":"Command"}])");
    ASSERT_EQ(screens->rebuiltMenu()->itemCount(), 1u);

    press(f2); // the rebuilt menu's entry 0 is the record in the file's slot 1
    press(keys(tab, end, " x", tab, tab, enter));
    EXPECT_EQ(fileContent(), R"([{"name":"C","command":"b x","type":"Command"}])");
}

TEST_F(ScreensTest, TheCreatedRecordCanBeEditedInTheRebuiltMenu) {
    start(R"([{"name":"A","command":"a1","type":"Command"}])");
    press(keys(tui::Key::character(U'a'), "N", tab, "n", tab, tab, enter)); // Create
    press({end, f2});
    press(renameAndSave("M"));
    EXPECT_EQ(fileContent(), R"([{"name":"A","command":"a1","type":"Command"},)"
                             R"({"name":"M","command":"n","type":"Command"}])");
    EXPECT_EQ(screens->formState().newName, "N"); // the add form keeps its texts
}

TEST_F(ScreensTest, EditingADeletedEntryBringsThatRecordBack) {
    start(threeRecords);
    press({tui::Key::character(U'd'), home, enter, f2}); // delete "A", then edit it
    press(keys(tab, tab, tab, enter));                   // Save unchanged
    EXPECT_EQ(fileContent(), R"([{"name":"A","command":"a1","type":"Command"},)"
                             R"({"name":"B","command":"b","type":"Command"}])");
}

TEST_F(ScreensTest, EditFormKeepsAnUnofferedTypeAndChecksItsFields) {
    start(R"([{"name":"n","command":"c","type":"Telnet"},{"name":"m","command":"d"}])");
    press(f2);
    EXPECT_EQ(draw(40, 11).rowText(6), "║ Type    Telnet                       ║");
    press(keys(tab, tui::Key::ctrl('u'), tab, tab, enter)); // empty command
    ASSERT_EQ(screens->editForm()->buttonCount(), 3u);
    EXPECT_EQ(screens->editForm()->button(2).label(), "Invalid Inputs");
    EXPECT_EQ(screens->pages().frontPage(), "editForm");
    press(keys(backTab, backTab, "e", tab, tab, enter)); // Save
    EXPECT_EQ(fileContent(), R"([{"name":"n","command":"e","type":"Telnet"},)"
                             R"({"name":"m","command":"d","type":""}])");

    // An empty type is kept too, and counts as empty.
    press({down, f2, tab, tab, tab, enter});
    EXPECT_EQ(screens->editForm()->buttonCount(), 3u);
    EXPECT_EQ(screens->pages().frontPage(), "editForm");
}

// The edit form offers Shell records; the new-command form keeps its two types.
TEST_F(ScreensTest, OnlyTheEditFormsDropDownOffersShell) {
    start(twoRecords);
    press(keys(f2, tab, tab, enter)); // open the Type list
    tui::Screen screen = draw(40, 12);
    EXPECT_EQ(screen.rowText(6), "║ Type    Command                      ║");
    EXPECT_EQ(screen.rowText(7), "║         Command                      ║");
    EXPECT_EQ(screen.rowText(8), "║   Save  SSH    ack                   ║"); // over the buttons
    EXPECT_EQ(screen.rowText(9), "║         Shell                        ║");
    press(keys("sh", enter, tab, enter)); // "sh" finds Shell; pick it, Save
    EXPECT_EQ(fileContent(), R"([{"name":"Build","command":"make all","type":"Shell"},)"
                             R"({"name":"Backups","command":"ssh backup-box","type":"SSH"}])");

    ScreensTest::TearDown();
    start(twoRecords);
    press(keys(tui::Key::character(U'a'), tab, tab, enter));
    screen = draw(40, 12);
    EXPECT_EQ(screen.rowText(7), "║         Command                      ║");
    EXPECT_EQ(screen.rowText(8), "║   CreateSSH     Back                 ║");
    EXPECT_EQ(screen.rowText(9), "║                                      ║");
}

TEST_F(ScreensTest, AnUnofferedTypeIsAFourthOption) {
    start(R"([{"name":"n","command":"c","type":"Telnet"}])");
    press(keys(f2, tab, tab, enter));
    const tui::Screen screen = draw(40, 12);
    EXPECT_EQ(screen.rowText(9), "║         Shell                        ║");
    EXPECT_EQ(screen.rowText(10), "║         Telnet                       ║");
}

TEST_F(ScreensTest, GoBackSavesNothingAndReturnsWhereItCameFrom) {
    start(twoRecords);
    press(keys(f2, "changed", backTab, enter)); // Go Back
    EXPECT_EQ(screens->pages().frontPage(), "defaultMenu");
    EXPECT_EQ(fileContent(), twoRecords);
    press({end, f2}); // a fixed entry: nothing
    EXPECT_EQ(screens->pages().frontPage(), "defaultMenu");
    press({home, f2});
    press(renameAndSave("x"));
    press({f2, backTab, enter});
    EXPECT_EQ(screens->pages().frontPage(), "defaultMenuNew");
}

TEST_F(ScreensTest, F2EditsTheEntryCurrentInTheFilter) {
    start(twoRecords);
    press(keys(tui::Key::ctrl('f'), "bk", f2));
    EXPECT_EQ(draw(40, 11).rowText(2), "║ Name    Backups                      ║");
    press(keys(backTab, enter, "zzz", f2)); // nothing shown: nothing to edit
    EXPECT_EQ(screens->pages().frontPage(), "defaultMenu");
}

TEST_F(ScreensTest, UndoRestoresDeletionsLatestFirst) {
    start(threeRecords);
    const tui::Key undo = tui::Key::ctrl('z');
    press(undo);                              // outside delete mode: nothing
    press({tui::Key::character(U'd'), undo}); // nothing deleted yet: nothing
    EXPECT_EQ(screens->mainMenu().title(), "DELETE MODE");
    EXPECT_EQ(fileContent(), threeRecords);

    press({home, enter, down, enter}); // delete "A", then "B"
    EXPECT_EQ(fileContent(), "null");
    press(undo);
    EXPECT_EQ(fileContent(), R"([{"name":"B","command":"b","type":"Command"}])");
    EXPECT_EQ(screens->mainMenu().title(), "Restored: B");
    EXPECT_EQ(screens->mainMenu().borderColor(), deleteFrameOrangeRed);
    press(undo); // "A" comes back at both its places
    EXPECT_EQ(fileContent(), threeRecords);
    EXPECT_EQ(screens->mainMenu().title(), "Restored: A");
    press(undo); // nothing left to take back
    EXPECT_EQ(screens->mainMenu().title(), "Restored: A");

    // A second pick of a deleted name takes nothing more away; one undo brings it back.
    press({home, enter, enter, undo});
    EXPECT_EQ(fileContent(), threeRecords);
    press({home, enter, tui::Key::character(U'd'), undo}); // outside delete mode: nothing
    EXPECT_EQ(fileContent(), R"([{"name":"B","command":"b","type":"Command"}])");
}

TEST_F(ScreensTest, UndoThenCreateKeepsWhatIsInTheFile) {
    start(threeRecords);
    press({tui::Key::character(U'd'), home, enter, down, enter, tui::Key::ctrl('z')});
    press(keys(tui::Key::character(U'a'), "N", tab, "n", tab, tab, enter));
    EXPECT_EQ(fileContent(), R"([{"name":"B","command":"b","type":"Command"},)"
                             R"({"name":"N","command":"n","type":"Command"}])");
}

const tui::Key f1{tui::KeyCode::Function, 1, tui::ModNone, {}};

bool screenShows(const tui::Screen& screen, const std::string& text) {
    for (int y = 0; y < screen.height(); ++y) {
        if (screen.rowText(y).find(text) != std::string::npos)
            return true;
    }
    return false;
}

TEST_F(ScreensTest, F1ListsThePageKeysAndTheNextKeyOnlyClosesTheBox) {
    start(twoRecords);
    press(f1);
    tui::Screen screen = draw(60, 20);
    EXPECT_TRUE(screenShows(screen, "Ctrl+F  F3"));
    EXPECT_TRUE(screenShows(screen, "F2"));
    EXPECT_TRUE(screenShows(screen, "add, toggle delete, quit"));
    EXPECT_TRUE(screenShows(screen, "exact, start, end, leave out"));
    EXPECT_TRUE(screenShows(screen, "pick the entry (space is text)"));
    EXPECT_FALSE(screenShows(screen, "Ctrl+Z"));
    press(tui::Key::character(U'q')); // closes the box, does not quit
    EXPECT_FALSE(screens->keysBox().isOpen());
    EXPECT_EQ(screens->mainMenu().currentItem(), 0u);

    press({tui::Key::character(U'd'), f1});
    screen = draw(60, 20);
    EXPECT_TRUE(screenShows(screen, "take the last deletion back"));
    EXPECT_EQ(screen.rowText(1).substr(0, 6), "║╔");
    EXPECT_EQ(screen.at(1, 1).style.fg, deleteFrameOrangeRed); // the box in the menu's frame colour
    press(enter);
    EXPECT_EQ(fileContent(), twoRecords); // Enter only closed it

    press({tui::Key::character(U'a'), f1});
    EXPECT_TRUE(screenShows(draw(60, 20), "Ctrl+Z  Ctrl+Y"));
    EXPECT_FALSE(screenShows(draw(60, 20), "Type Shell")); // the new-command form has no Shell
    press(tui::Key::character(U'x'));
    EXPECT_EQ(screens->formState().newName, "");

    press({escape, backTab, enter, home, f2, f1}); // Go Back, then edit the first command
    screen = draw(60, 22);
    EXPECT_TRUE(screenShows(screen, "Ctrl+Z  Ctrl+Y"));
    EXPECT_TRUE(screenShows(screen, "the line runs in your shell"));
    EXPECT_TRUE(screenShows(screen, "in it: asked for before a run"));
}

TEST_F(ScreensTest, F1SaysThatAPasteNeverPicks) {
    start(twoRecords);
    press(f1);
    EXPECT_TRUE(screenShows(draw(60, 20), "a paste                never picks an entry"));
    press({escape, tui::Key::character(U'a'), f1});
    EXPECT_TRUE(screenShows(draw(60, 24), "line breaks and tabs as blanks"));
}

} // namespace
} // namespace velto::menu::testing
