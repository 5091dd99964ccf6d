// The open menu while another program changes the command file: its saves keep the
// other program's records, and its entries keep running and deleting what they show.

#include "screens_fixture.h"

#include "menu/menu_style.h"

namespace velto::menu::testing {
namespace {

using namespace tui::script;

const tui::Key f2{tui::KeyCode::Function, 2, tui::ModNone, {}};

const std::string frontRecord = R"({"name":"Front","command":"added outside","type":"Command"},)";
const std::string build = R"({"name":"Build","command":"make all","type":"Command"})";
const std::string backups = R"({"name":"Backups","command":"ssh backup-box","type":"SSH"})";

TEST_F(ScreensTest, ARecordAddedOutsideAtTheFrontMovesNoEntry) {
    start(twoRecords);
    writeFile("[" + frontRecord + build + "," + backups + "]");
    // Deleting the second entry deletes Backups, the record it shows, and keeps Front.
    press(keys("d", home, down, enter));
    EXPECT_EQ(fileContent(), "[" + frontRecord + build + "]");
    EXPECT_EQ(screens->mainMenu().title(), deletedTitle);
    // Ctrl+Z puts Backups back where it stood, after Build.
    press(tui::Key::ctrl('z'));
    EXPECT_EQ(fileContent(), "[" + frontRecord + build + "," + backups + "]");
    // Picking the first entry runs Build, the record it shows.
    press(keys("d", home, enter));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].first, (store::Command{"Build", "make all", "Command"}));
}

TEST_F(ScreensTest, TheRebuiltMenuShowsWhatWasMerged) {
    start(twoRecords);
    writeFile("[" + frontRecord + backups + "]"); // Build was deleted outside
    press(keys("a", "New", tab, "true", tab, tab, enter));
    const std::string created = R"({"name":"New","command":"true","type":"Command"})";
    EXPECT_EQ(fileContent(), "[" + frontRecord + backups + "," + created + "]");
    expectRows(draw(30, 8), {"╔════Your Velto Commands═════╗", "║    Front                   ║",
                             "║    added outside           ║", "║ () Backups                 ║",
                             "║    ssh backup-box          ║", "║ () New                     ║",
                             "║    true                    ║", "╚════════════════════════════╝"});
    // An edit there of a record only the merged list holds replaces it in the file.
    press({home, f2, tab, tui::Key::ctrl('u')});
    press(keys("edited", tab, tab, enter));
    EXPECT_EQ(fileContent(), R"([{"name":"Front","command":"edited","type":"Command"},)" + backups +
                                 "," + created + "]");
}

TEST_F(ScreensTest, AFileBrokenOutsideIsNotOverwritten) {
    start(twoRecords);
    writeFile("[{");
    saveMayFail = true;
    press(keys("d", home, enter));
    ASSERT_TRUE(lastSaveError);
    EXPECT_EQ(lastSaveError->message, "Error decoding command file:");
    EXPECT_EQ(fileContent(), "[{");
}

} // namespace
} // namespace velto::menu::testing
