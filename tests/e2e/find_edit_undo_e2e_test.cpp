/*
 * Drives velto inside a tmux pane with real keys and checks both the screen and the command file
 * in a temporary home. A test moves in steps: wait for a text that shows the view is ready, send
 * keys, wait for the next text. Those waits matter, since keys sent too early could reach the
 * wrong view. The final "status=" line tells that the program has ended and with which code.
 */
#include <gtest/gtest.h>

#include "velto_script.h"

namespace velto::e2e {
namespace {

TEST(EndToEnd, FilterThenLaunchTheMatch) {
    TempHome home(R"([{"name":"Build","command":"true","type":"Command"},)"
                  R"({"name":"Show logs","command":"echo the logs","type":"Command"}])");
    TmuxPane pane(veltoScript(home), 60, 12);
    pane.waitForText(menuTitle);
    pane.sendKeys("C-f");
    // The letters s, l and g stand in this order, though not side by side, in "Show logs", while
    // "Build" has no s. So one entry is left for Enter to launch.
    pane.sendKeys("-l slg");
    pane.waitForText("Filter: slg");
    pane.sendKeys("Enter");
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(screen.starts_with(">> Executing Show logs\n> echo the logs\nthe logs\n"))
        << screen;
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
}

// The command edited to one without a space runs without an empty argument.
TEST(EndToEnd, EditThenLaunchFromTheRebuiltMenu) {
    TempHome home(R"([{"name":"Who","command":"echo nobody","type":"Command"}])");
    TmuxPane pane(veltoScript(home), 60, 12);
    pane.waitForText(menuTitle);
    pane.sendKeys("F2");
    pane.waitForText("Edit Command");
    // Tab moves from the name to the command, and C-u empties that field, so "id" replaces "echo
    // nobody" instead of being added to it.
    pane.sendKeys("Tab C-u");
    pane.sendKeys("-l id");
    pane.sendKeys("Tab Tab Enter");
    // One entry and no shortcuts: the texts start at the frame.
    const std::string rebuilt = pane.waitForText("║id ");
    EXPECT_NE(rebuilt.find(menuTitle), std::string::npos) << rebuilt;
    EXPECT_EQ(home.read(".commands.json"), R"([{"name":"Who","command":"id","type":"Command"}])");
    pane.sendKeys("Enter");
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(screen.starts_with(">> Executing Who\n> id\nuid=")) << screen;
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
}

TEST(EndToEnd, DeleteThenUndo) {
    const std::string file = R"([{"name":"A","command":"true","type":"Command"},)"
                             R"({"name":"B","command":"true","type":"SSH"}])";
    TempHome home(file);
    TmuxPane pane(veltoScript(home), 60, 12);
    pane.waitForText(menuTitle);
    // After d, Enter deletes the current entry instead of running it; Home makes that entry A.
    pane.sendKeys("d Home Enter");
    pane.waitForText("Deleted, Restart");
    EXPECT_EQ(home.read(".commands.json"), R"([{"name":"B","command":"true","type":"SSH"}])");
    pane.sendKeys("C-z");
    pane.waitForText("Restored: A");
    // Comparing with the whole original text also checks that A returns to its old place before B.
    EXPECT_EQ(home.read(".commands.json"), file);
    pane.sendKeys("q");
    EXPECT_TRUE(hasLine(pane.waitForText("status="), "status=0"));
}

} // namespace
} // namespace velto::e2e
