/*
 * Runs velto --loop in a tmux pane and follows the cycle of menu, picked command, prompt and menu
 * again. The tests cover each way out: Ctrl+C at the prompt, a signal at the prompt, and q or
 * Ctrl+C in the menu. The scripts save the terminal modes to the files "before" and "after" in the
 * temporary home and print the exit status last, so "status=" marks the point where those files
 * can be compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "velto_script.h"

namespace velto::e2e {
namespace {

const std::string prompt = "> press Enter for the menu, Ctrl+C to leave";

// Runs velto --loop in the pane on `home`, noting the terminal modes before and after
// and the exit status ("status=N").
std::string loopScript(const TempHome& home) {
    const std::string dir = shellQuote(home.path().string());
    // The exit code must be kept in $? order: the second stty would overwrite it, so code=$? comes
    // straight after velto. The files "before" and "after" land in the home because of the cd in
    // front.
    return "cd " + dir + " && stty -g > before && HOME=" + dir + " " + VELTO_BINARY +
           " --loop; code=$?; stty -g > after; echo status=$code";
}

// Counts matches that don't overlap, as the search goes on behind each match: "aa" is found once
// in "aaa". The text must not be empty, or the search would stay at one place forever.
std::size_t count(const std::string& screen, const std::string& text) {
    std::size_t found = 0;
    for (std::size_t at = screen.find(text); at != std::string::npos;
         at = screen.find(text, at + text.size()))
        ++found;
    return found;
}

TEST(EndToEnd, LoopShowsTheMenuAgainWithThePickedEntryCurrentUntilCtrlC) {
    TempHome home(R"([{"name":"First","command":"echo first-ran","type":"Command"},)"
                  R"({"name":"Second","command":"echo second-ran","type":"Command"},)"
                  R"({"name":"Fails","command":"false","type":"Command"}])");
    TmuxPane pane(loopScript(home), 60, 20);
    pane.waitForText(menuTitle);
    pane.sendKeys("Down Enter");
    std::string screen = pane.waitForText(prompt);
    EXPECT_NE(screen.find(">> Executing Second\n> echo second-ran\nsecond-ran\n" + prompt),
              std::string::npos)
        << screen;

    // Other keys do nothing at the prompt; Enter shows the menu, Second still current.
    pane.sendKeys("x Space");
    pane.sendKeys("Enter");
    pane.waitForText(menuTitle);
    // Enter without any arrow key: it runs Second only if the loop kept the last pick as the
    // current entry.
    pane.sendKeys("Enter");
    screen = pane.waitForText(prompt);
    EXPECT_NE(screen.find("second-ran\n" + prompt), std::string::npos) << screen;
    // Output of First here would mean that the menu had reopened on its top entry.
    EXPECT_EQ(screen.find("first-ran"), std::string::npos) << screen;

    // A failure: the prompt line takes the place of "> press any key to continue".
    pane.sendKeys("Enter");
    pane.waitForText(menuTitle);
    pane.sendKeys("End Up Up Up Enter"); // Fails, above the three fixed entries
    screen = pane.waitForText(prompt);
    EXPECT_NE(screen.find("> false\n> error: exit status 1\n" + prompt), std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("press any key"), std::string::npos) << screen;

    // The menu is read again from the file: the picked record gone, the first is current.
    std::ofstream(home.file(".commands.json"))
        << R"([{"name":"Added","command":"echo added-ran","type":"Command"}])";
    pane.sendKeys("Enter");
    // The title would look the same with the old list, so the wait is for a name that only the new
    // file holds.
    pane.waitForText("Added");
    pane.sendKeys("Enter");
    screen = pane.waitForText(prompt);
    EXPECT_NE(screen.find("added-ran\n" + prompt), std::string::npos) << screen;

    pane.sendKeys("C-c");
    screen = pane.waitForText("status=");
    // Ctrl+C at the prompt counts as a normal end, so the status is 0 and not the 130 a shell
    // reports for a program killed by SIGINT.
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
    EXPECT_EQ(home.read("before"), home.read("after")) << "the terminal's modes came back";
}

TEST(EndToEnd, LoopEndedBySignalAtThePromptGivesTheTerminalBack) {
    TempHome home(R"([{"name":"First","command":"echo first-ran","type":"Command"}])");
    const std::string dir = shellQuote(home.path().string());
    // The inner sh writes its own process id and then turns into velto through exec, which keeps
    // the id. The file "pid" therefore names velto itself, not a parent shell.
    TmuxPane pane("cd " + dir + " && stty -g > before && HOME=" + dir +
                      " sh -c 'echo $$ > pid; exec " + VELTO_BINARY +
                      " --loop'; code=$?; stty -g > after; echo status=$code",
                  60, 12);
    pane.waitForText(menuTitle);
    pane.sendKeys("Enter");
    pane.waitForText(prompt);
    // The signal comes from the test process and not from a key in the pane. ASSERT stops the test
    // here if kill fails, because velto would then stay at its prompt.
    ASSERT_EQ(std::system(("kill -TERM $(cat " + dir + "/pid)").c_str()), 0);
    const std::string screen = pane.waitForText("status=");
    // 143 is 128 + 15, the shell's way to report an end by SIGTERM.
    EXPECT_TRUE(hasLine(screen, "status=143")) << screen;
    EXPECT_EQ(home.read("before"), home.read("after")) << "the terminal's modes came back";
}

TEST(EndToEnd, LoopEndsWithZeroOnQuitAndCtrlCInTheMenu) {
    for (const char* leave : {"q", "C-c"}) {
        SCOPED_TRACE(leave);
        TempHome home(R"([{"name":"First","command":"echo first-ran","type":"Command"}])");
        TmuxPane pane(loopScript(home), 60, 12);
        pane.waitForText(menuTitle);
        pane.sendKeys(leave);
        const std::string screen = pane.waitForText("status=");
        EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
        // Leaving from the menu must end the loop directly, without stopping at the prompt first.
        EXPECT_EQ(count(screen, prompt), 0u) << screen;
    }
}

} // namespace
} // namespace velto::e2e
