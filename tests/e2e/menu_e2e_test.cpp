/*
 * Checks in a tmux pane how the full-screen menu starts, redraws, launches a command and gives the
 * terminal back. Each test starts velto through veltoScript, waits for the menu title and ends by
 * waiting for "status=". The files "before", "after" and "pid" in the temporary home connect the
 * script with the test, so "after" may be read only once the status line is there.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "velto_script.h"

namespace velto::e2e {
namespace {

TEST(EndToEnd, PickedCommandRunsAtTheTopOfAClearedScreen) {
    TempHome home(readFile(VELTO_DEMO_FILE));
    TmuxPane pane(veltoScript(home), 80, 24);
    pane.waitForText(menuTitle);
    pane.sendKeys("Down Enter");
    const std::string screen = pane.waitForText("status=");
    // The first three lines are compared by position, which shows that the output starts at the
    // very top and that no remains of the menu stand above it.
    std::istringstream lines(screen);
    std::string first, second, third;
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, third);
    EXPECT_EQ(first, ">> Executing Who am I");
    EXPECT_EQ(second, "> id");
    EXPECT_TRUE(third.starts_with("uid=")) << screen;
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
    EXPECT_EQ(home.read("before"), home.read("after"));
}

TEST(EndToEnd, QuitAndCtrlCGiveTheTerminalBackUnchanged) {
    for (const char* keys : {"q", "C-c"}) {
        TempHome home(R"([{"name":"x","command":"true","type":"Command"}])");
        TmuxPane pane(veltoScript(home), 60, 12);
        pane.waitForText(menuTitle);
        pane.sendKeys(keys);
        const std::string screen = pane.waitForText("status=");
        // The status must be the first text on the screen: leaving without a pick prints nothing
        // of its own.
        EXPECT_TRUE(screen.starts_with("status=0")) << keys << "\n" << screen;
        // Two empty files would be equal as well, so this check gives the next comparison its
        // meaning.
        EXPECT_FALSE(home.read("before").empty());
        EXPECT_EQ(home.read("before"), home.read("after")) << keys;
    }
}

TEST(EndToEnd, TerminationSignalsRestoreTheTerminal) {
    for (int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
        TempHome home("[]");
        TmuxPane pane(veltoScript(home), 60, 12);
        pane.waitForText(menuTitle);
        const int pid = std::stoi(home.read("pid"));
        ASSERT_EQ(::kill(pid, signal), 0);
        const std::string screen = pane.waitForText("status=");
        // A shell reports 128 plus the signal number, so SIGHUP gives 129, SIGQUIT 131 and SIGTERM
        // 143.
        EXPECT_TRUE(hasLine(screen, "status=" + std::to_string(128 + signal))) << screen;
        EXPECT_EQ(home.read("before"), home.read("after")) << signal;
        EXPECT_EQ(screen.find(menuTitle), std::string::npos) << "alternate screen left";
    }
}

TEST(EndToEnd, ResizeRedrawsTheFrameAtTheNewSize) {
    TempHome home(R"([{"name":"x","command":"true","type":"Command"}])");
    TmuxPane pane(veltoScript(home), 60, 12);
    pane.waitForText(menuTitle);
    pane.resize(40, 8);
    // The title was already on the screen before the resize, so waiting for it would prove
    // nothing; only a frame of 40 by 8 shows the redraw.
    const std::string screen = pane.waitFor(frameDrawn(40, 8));
    EXPECT_TRUE(frameDrawn(40, 8)(screen)) << screen;
    pane.sendKeys("q");
    pane.waitForText("status=");
}

TEST(EndToEnd, FormCreatesACommandAndTheRebuiltMenuRunsIt) {
    TempHome home(R"([{"name":"Build","command":"true","type":"Command"}])");
    TmuxPane pane(veltoScript(home), 80, 24);
    pane.waitForText(menuTitle);
    pane.sendKeys("a");
    pane.waitForText("Create New Command");
    pane.sendKeys("-l 'Remote box'");
    pane.sendKeys("Tab");
    pane.sendKeys("-l 'echo connected'");
    // From the command field, Tab reaches the type, Enter opens its list, Down and Enter choose
    // SSH, and the last Tab and Enter save the form.
    pane.sendKeys("Tab Enter Down Enter Tab Enter");
    pane.waitForText("Remote box");
    // The new record is stored after Build, one step below the first entry.
    pane.sendKeys("Down Enter");
    const std::string screen = pane.waitForText("status=");
    // The type chosen in the form decides the wording: an SSH record is announced with "Connecting
    // you to", a Command record with "Executing".
    EXPECT_TRUE(
        screen.starts_with(">> Connecting you to Remote box\n> echo connected\nconnected\n"))
        << screen;
    EXPECT_EQ(home.read(".commands.json"),
              R"([{"name":"Build","command":"true","type":"Command"},)"
              R"({"name":"Remote box","command":"echo connected","type":"SSH"}])");
}

} // namespace
} // namespace velto::e2e
