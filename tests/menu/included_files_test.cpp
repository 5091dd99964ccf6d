// The records of included files in the menus: after the user's own, with their file's
// name at the right end of the command row, run like the others, and never deleted or
// edited.

#include "screens_fixture.h"

#include "menu/menu_style.h"
#include "tui/theme.h"

namespace velto::menu::testing {
namespace {

using namespace tui::script;

const tui::Key f2{tui::KeyCode::Function, 2, tui::ModNone, {}};

std::vector<IncludedCommands> teamFile() {
    return {{"team.json", {{"Deploy", "make deploy", "Command"}, {"Jump", "ssh jump", "SSH"}}}};
}

TEST_F(ScreensTest, IncludedRecordsFollowTheOwnWithTheirFileAtTheRight) {
    start(twoRecords, teamFile());
    const tui::Screen screen = draw(34, 16);
    expectRows(screen,
               {"╔══════Your Velto Commands═══════╗", "║    Build                       ║",
                "║    make all                    ║", "║ () Backups                     ║",
                "║    ssh backup-box              ║", "║ () Deploy                      ║",
                "║    make deploy        team.json║", "║ () Jump                        ║",
                "║    ssh jump           team.json║", "║(a) Add Command                 ║",
                "║                                ║", "║(d) Toggle Delete               ║",
                "║                                ║", "║(q) Quit                        ║",
                "║                                ║", "╚════════════════════════════════╝"});
    // The shortcuts run on: Jump is entry 3.
    EXPECT_EQ(screens->mainMenu().item(3).shortcut, U'\3');
    EXPECT_EQ(screen.at(24, 6).style.fg, tui::theme::tertiaryText);
    EXPECT_EQ(screen.at(32, 8).style.fg, tui::theme::tertiaryText);
    // Picking one runs it.
    press({down, down, down, enter});
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].first, (store::Command{"Jump", "ssh jump", "SSH"}));
}

TEST_F(ScreensTest, AnIncludedRecordIsNeitherDeletedNorEdited) {
    start(twoRecords, teamFile());
    const std::string before = fileContent();
    press(keys("d", home, down, down, enter));
    EXPECT_EQ(screens->mainMenu().title(), "Deploy comes from team.json");
    EXPECT_EQ(fileContent(), before);
    // Nothing was deleted, so Ctrl+Z has nothing to take back.
    press(tui::Key::ctrl('z'));
    EXPECT_EQ(screens->mainMenu().title(), "Deploy comes from team.json");
    EXPECT_EQ(fileContent(), before);
    press(keys("d", home, down, down, down, f2));
    EXPECT_EQ(screens->pages().frontPage(), "defaultMenu");
    EXPECT_EQ(screens->mainMenu().title(), "Jump comes from team.json");
    EXPECT_EQ(fileContent(), before);
}

TEST_F(ScreensTest, TheFilterFindsIncludedRecords) {
    start(twoRecords, teamFile());
    press(keys(tui::Key::ctrl('f'), "jmp", enter));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].first, (store::Command{"Jump", "ssh jump", "SSH"}));
}

// A Create writes the own file alone, and the rebuilt menu lists the included records
// after the own, refusing F2 on them too.
TEST_F(ScreensTest, CreateWritesTheOwnFileAndTheRebuiltMenuKeepsTheIncluded) {
    start(twoRecords, teamFile());
    press(keys("a", "New", tab, "true", tab, tab, enter));
    EXPECT_EQ(fileContent(), twoRecords.substr(0, twoRecords.size() - 1) +
                                 R"(,{"name":"New","command":"true","type":"Command"}])");
    tui::List* rebuilt = screens->rebuiltMenu();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->itemCount(), 5u);
    EXPECT_EQ(rebuilt->item(3).mainText, "Deploy");
    press({end, f2});
    EXPECT_EQ(rebuilt->title(), "Jump comes from team.json");
    press(enter);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].first, (store::Command{"Jump", "ssh jump", "SSH"}));
}

} // namespace
} // namespace velto::menu::testing
