#include "screens_fixture.h"

#include "menu/menu_style.h"

namespace velto::menu::testing {
namespace {

using namespace tui::script;

TEST_F(ScreensTest, MainMenuListsTheRecordsThenTheFixedEntries) {
    start(twoRecords);
    const tui::Screen screen = draw(30, 14);
    const std::vector<std::string> expected{
        "╔════Your Velto Commands═════╗", "║    Build                   ║",
        "║    make all                ║", "║ () Backups                 ║",
        "║    ssh backup-box          ║", "║(a) Add Command             ║",
        "║                            ║", "║(d) Toggle Delete           ║",
        "║                            ║", "║(q) Quit                    ║",
        "║                            ║", "║                            ║",
        "║                            ║", "╚════════════════════════════╝",
    };
    for (int y = 0; y < screen.height(); ++y)
        EXPECT_EQ(screen.rowText(y), expected[y]) << y;
    EXPECT_EQ(screen.at(0, 0).style.fg, mainFramePurple);
    // Entry 1 has shortcut code 1: a control character, shown as empty parentheses.
    EXPECT_EQ(screens->mainMenu().itemCount(), 5u);
}

TEST_F(ScreensTest, PickingACommandEntryStopsAndLaunchesWithoutTheEmptyArgument) {
    start(twoRecords);
    press({down, enter});
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].first.Name, "Backups");
    EXPECT_FALSE(launches[0].second);
}

TEST_F(ScreensTest, FixedEntriesByShortcut) {
    start(twoRecords);
    press(tui::Key::character(U'a'));
    EXPECT_TRUE(screens->pages().isPageVisible("addForm"));
    EXPECT_FALSE(screens->pages().isPageVisible("defaultMenu"));
    press(escape);           // to Name
    press({backTab, enter}); // Go Back
    EXPECT_TRUE(screens->pages().isPageVisible("defaultMenu"));
    press(tui::Key::character(U'd'));
    EXPECT_TRUE(screens->deleteMode());
    press(tui::Key::character(U'A')); // shortcuts match exactly
    EXPECT_TRUE(screens->pages().isPageVisible("defaultMenu"));
    EXPECT_TRUE(launches.empty());
}

} // namespace
} // namespace velto::menu::testing
