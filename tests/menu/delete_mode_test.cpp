/*
 * Presses keys through the screens fixture to check what delete mode does to the menu and to the
 * stored file. A deletion is written to the file at once but leaves the loaded commands and the
 * menu's entries in place, so positions stay the same while deletions add up. The tests therefore
 * read the effect from fileContent and the display from the menu.
 */
#include "screens_fixture.h"

#include "menu/menu_style.h"

namespace velto::menu::testing {
namespace {

using namespace tui::script;

const std::string threeRecords = R"([{"name":"A","command":"a1","type":"Command"},)"
                                 R"({"name":"B","command":"b","type":"Command"},)"
                                 R"({"name":"A","command":"a2","type":"SSH"}])";

TEST_F(ScreensTest, TogglingShowsTheModeInTitleAndFrame) {
    start(threeRecords);
    tui::List& menu = screens->mainMenu();
    EXPECT_EQ(menu.title(), "Your Velto Commands");
    press(tui::Key::character(U'd'));
    EXPECT_TRUE(screens->deleteMode());
    EXPECT_EQ(menu.title(), "DELETE MODE");
    EXPECT_EQ(menu.borderColor(), deleteFrameOrangeRed);
    press(tui::Key::character(U'd'));
    EXPECT_FALSE(screens->deleteMode());
    EXPECT_EQ(menu.title(), "Your Velto Commmands");
    EXPECT_EQ(menu.borderColor(), mainFramePurple);
    // Switching the mode on and off writes nothing.
    EXPECT_EQ(fileContent(), threeRecords);
}

TEST_F(ScreensTest, DeletionsRemoveEveryRecordOfTheNameAndAccumulate) {
    start(threeRecords);
    // Deletion goes by name, so the third record, the other "A" with command a2, is removed as
    // well.
    press({tui::Key::character(U'd'), home, enter}); // the first "A"
    EXPECT_EQ(fileContent(), R"([{"name":"B","command":"b","type":"Command"}])");
    EXPECT_EQ(screens->mainMenu().title(), "Deleted, Restart to view changes...");
    // Three records plus the three fixed entries for add, toggle delete and quit.
    EXPECT_EQ(screens->mainMenu().itemCount(), 6u); // the menu keeps every entry
    EXPECT_EQ(screens->commands().size(), 3u);

    press(enter); // the same entry again writes the same content
    EXPECT_EQ(fileContent(), R"([{"name":"B","command":"b","type":"Command"}])");

    press(down); // "B": the earlier deletion of "A" stays
    press(enter);
    // With no record left the file holds null, not an empty array.
    EXPECT_EQ(fileContent(), "null");
    EXPECT_TRUE(launches.empty());

    press(tui::Key::character(U'd')); // leaving delete mode after a deletion
    EXPECT_EQ(screens->mainMenu().title(), "Your Velto Commmands");
    press({home, enter}); // a deleted entry still runs its command
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].first.Command, "a1");
}

TEST_F(ScreensTest, NamesAreComparedByteForByte) {
    // Only the record named exactly "a" goes: case is not folded and the trailing blank counts.
    // The records kept gain an empty type when they are written.
    start(R"([{"name":"a","command":"x"},{"name":"A","command":"y"},{"name":"a ","command":"z"}])");
    press({tui::Key::character(U'd'), home, enter});
    EXPECT_EQ(fileContent(), R"([{"name":"A","command":"y","type":""},)"
                             R"({"name":"a ","command":"z","type":""}])");
}

TEST_F(ScreensTest, TheFormLeavesTheModeAlone) {
    start(threeRecords);
    press({tui::Key::character(U'd'), tui::Key::character(U'a')});
    EXPECT_TRUE(screens->pages().isPageVisible("addForm"));
    // Back-tab from the form's first field wraps round to its last button.
    press({backTab, enter}); // Go Back
    EXPECT_TRUE(screens->deleteMode());
    EXPECT_EQ(screens->mainMenu().title(), "DELETE MODE");
}

} // namespace
} // namespace velto::menu::testing
