// Texts from outside the program (names and command lines from the command file, paths
// from the environment) printed after the full-screen view is gone: on the terminal they
// show as escapes and act on nothing; redirected to a file they keep their bytes.

#include <gtest/gtest.h>

#include "velto_script.h"

namespace velto::e2e {
namespace {

// Sets the window title to "pwned" and clears the screen, if a terminal acts on it.
const std::string titleAndClear = "\x1b]0;pwned\a\x1b[2J";
const std::string titleAndClearJson = R"(\u001b]0;pwned\u0007\u001b[2J)";
const std::string titleAndClearShown = R"(\x1b]0;pwned\a\x1b[2J)";

TEST(EndToEnd, ControlSequencesFromOutsideAreShownNotObeyed) {
    struct Case {
        const char* what;
        bool fatal;           // HOME names a missing folder, else a command is picked
        std::string redirect; // of standard output or error
    };
    const Case cases[] = {
        {"announcement and echo line on the terminal", false, ""},
        {"fatal line on the terminal", true, ""},
        {"announcement and echo line into a file", false, "> out"},
        {"fatal line into a file", true, "2> err"},
    };
    // The command prints nothing itself.
    TempHome home("[{\"name\":\"n" + titleAndClearJson + "\",\"command\":\"true " +
                  titleAndClearJson + "\",\"type\":\"Command\"}]");
    const std::string dir = shellQuote(home.path().string());
    const std::string missingHome = home.path().string() + "/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string homeWords =
            c.fatal ? "\"$(printf '%s/\\033]0;pwned\\007' " + dir + ")\"" : dir;
        TmuxPane pane("cd " + dir + " && HOME=" + homeWords + " " + VELTO_BINARY + " " +
                          c.redirect + "; echo status=$?",
                      120, 20);
        const std::string title = pane.paneFormat("#{pane_title}");
        if (!c.fatal) {
            pane.waitForText(menuTitle);
            pane.sendKeys("Enter");
        }
        const std::string screen = pane.waitForText("status=");
        EXPECT_EQ(pane.paneFormat("#{pane_title}"), title);
        if (c.redirect.empty() && c.fatal) {
            EXPECT_NE(screen.find("open " + missingHome + R"(\x1b]0;pwned\a/.commands.json)"),
                      std::string::npos)
                << screen;
        } else if (c.redirect.empty()) {
            EXPECT_TRUE(hasLine(screen, ">> Executing n" + titleAndClearShown)) << screen;
            EXPECT_TRUE(hasLine(screen, "> true " + titleAndClearShown)) << screen;
        } else if (c.fatal) {
            EXPECT_NE(
                home.read("err").find("open " + missingHome + "\x1b]0;pwned\a/.commands.json"),
                std::string::npos);
        } else {
            EXPECT_EQ(home.read("out"),
                      ">> Executing n" + titleAndClear + "\n> true " + titleAndClear + "\n");
        }
    }
}

} // namespace
} // namespace velto::e2e
