#include "screens_fixture.h"

#include "menu/menu_style.h"
#include "tui/form_styles.h"
#include "tui/theme.h"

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
    expectRows(screen, expected);
    EXPECT_EQ(screen.at(0, 0).style.fg, mainFramePurple);
    // Entry 1 has shortcut code 1: a control character, shown as empty parentheses.
    EXPECT_EQ(screens->mainMenu().itemCount(), 5u);
}

TEST_F(ScreensTest, MainMenuColours) {
    start(twoRecords);
    const tui::Screen screen = draw(40, 14);
    using tui::styles::black, tui::styles::white;
    EXPECT_EQ(screen.at(0, 5).style.fg, mainFramePurple);
    EXPECT_EQ(screen.at(10, 0).style, (tui::Style{white, black, tui::AttrNone})); // title
    // Only the five cells of "Build" are highlighted: black on white.
    for (int x = 0; x < 40; ++x) {
        const bool highlighted =
            screen.at(x, 1).style.fg == black && screen.at(x, 1).style.bg == white;
        EXPECT_EQ(highlighted, x >= 5 && x < 10) << x;
    }
    EXPECT_EQ(screen.at(5, 2).style, (tui::Style{tui::theme::tertiaryText, black, tui::AttrNone}));
    EXPECT_EQ(screen.at(5, 3).style, (tui::Style{white, black, tui::AttrNone})); // "Backups"
    EXPECT_EQ(screen.at(1, 5).style.fg, tui::theme::secondaryText);              // "(a)"
}

TEST_F(ScreensTest, EmptyCommandListShowsOnlyTheFixedEntries) {
    start("[]");
    const tui::Screen screen = draw(30, 8);
    const std::vector<std::string> expected{
        "╔════Your Velto Commands═════╗", "║(a) Add Command             ║",
        "║                            ║", "║(d) Toggle Delete           ║",
        "║                            ║", "║(q) Quit                    ║",
        "║                            ║", "╚════════════════════════════╝",
    };
    expectRows(screen, expected);
    EXPECT_EQ(screens->mainMenu().itemCount(), 3u);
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

// A paste arrives bracketed: its shortcuts, blanks and line breaks pick nothing, in the
// menu and in delete mode; in the form it goes into the field, line breaks and tabs as
// blanks.
TEST_F(ScreensTest, APasteNeverPicksAnEntry) {
    start(twoRecords);
    const tui::Key paste = tui::Key::paste("\x01 a\rd\nq\r\n");
    press(paste);
    EXPECT_TRUE(screens->pages().isPageVisible("defaultMenu"));
    EXPECT_FALSE(screens->deleteMode());
    press(tui::Key::character(U'd'));
    press(paste);
    EXPECT_TRUE(screens->deleteMode());
    EXPECT_EQ(fileContent(), twoRecords);
    EXPECT_TRUE(launches.empty());

    press({tui::Key::character(U'd'), tui::Key::character(U'a')}); // the form's Name field
    press(tui::Key::paste("web\tserver\r\nprod\n"));
    EXPECT_EQ(screens->formState().newName, "web server prod");
    EXPECT_TRUE(launches.empty());
}

// A command file of `count` records named "host0", "host1", ...
std::string numberedRecords(std::size_t count) {
    std::string file = "[";
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = "host" + std::to_string(i);
        file += (i == 0 ? "" : ",") + std::string(R"({"name":")") + name + R"(","command":"ssh )" +
                name + R"(","type":"SSH"})";
    }
    return file + "]";
}

// Entries 97, 100 and 113 would have "a", "d" and "q" as shortcuts, the keys shown
// next to the fixed entries: those keys pick the fixed entries, and the three command
// entries have no shortcut.
TEST_F(ScreensTest, WithLongListsAQAndDStillPickTheFixedEntries) {
    start(numberedRecords(120));
    tui::List& menu = screens->mainMenu();
    EXPECT_EQ(menu.item(96).shortcut, U'`');
    for (const std::size_t taken : {97u, 100u, 113u})
        EXPECT_EQ(menu.item(taken).shortcut, 0u) << taken;
    EXPECT_EQ(menu.item(98).shortcut, U'b');
    EXPECT_EQ(menu.item(120).shortcut, U'a');

    press(tui::Key::character(U'd'));
    EXPECT_TRUE(screens->deleteMode());
    press(tui::Key::character(U'd'));
    EXPECT_FALSE(screens->deleteMode());
    EXPECT_EQ(fileContent(), numberedRecords(120)) << "nothing deleted";
    press(tui::Key::character(U'a'));
    EXPECT_TRUE(screens->pages().isPageVisible("addForm"));
    press(escape);
    press({backTab, enter});
    press(tui::Key::character(U'b'));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].first.Name, "host98");
    launches.clear();
    press(tui::Key::character(U'q'));
    EXPECT_TRUE(launches.empty());

    // The entry without its shortcut shows an empty shortcut column, as entry 0 does.
    menu.setCurrentItem(98);
    const tui::Screen screen = draw(30, 8);
    EXPECT_EQ(screen.rowText(1), "║(`) host96                  ║");
    EXPECT_EQ(screen.rowText(3), "║    host97                  ║");
    EXPECT_EQ(screen.rowText(5), "║(b) host98                  ║");
}

// The rebuilt menu has no fixed entries: there every entry keeps the shortcut of its
// position, "a" for entry 97 among them.
TEST_F(ScreensTest, TheRebuiltMenuKeepsEveryShortcut) {
    start(numberedRecords(120));
    press(tui::Key::character(U'a'));
    for (const char* text : {"n", "x"}) {
        press(tui::Key::paste(text));
        press(enter);
    }
    press(tab); // from Type, which stays "Command", to Create
    press(enter);
    tui::List* rebuilt = screens->rebuiltMenu();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->item(97).shortcut, U'a');
    EXPECT_EQ(rebuilt->item(113).shortcut, U'q');
    press(tui::Key::character(U'q'));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].first.Name, "host113");
}

} // namespace
} // namespace velto::menu::testing
