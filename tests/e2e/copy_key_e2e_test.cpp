#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "velto_script.h"

namespace velto::e2e {
namespace {

const std::string copiedLine = "grep -i 'error' /var/log/syslog | tail -n 3 # $HOME";
const std::string commandFile =
    R"([{"name":"Who","command":"id","type":"Command"},)"
    R"({"name":"Logs","command":"grep -i 'error' /var/log/syslog | tail -n 3 # $HOME","type":"Command"}])";

// Fake clipboard tools in the home folder's bin/: each writes what it got on its
// standard input, its arguments and whether it has a terminal into the home folder,
// and ends with `status`.
std::string fakeTools(const TempHome& home, int status) {
    const std::filesystem::path bin = home.file("bin");
    std::filesystem::create_directory(bin);
    for (const char* name : {"wl-copy", "xclip", "xsel"}) {
        std::ofstream(bin / name)
            << "#!/bin/sh\n"
            << "d=" << shellQuote(home.path().string()) << "\n"
            << "cat > \"$d/" << name << ".stdin\"\n"
            << "printf '[%s]' \"$@\" > \"$d/" << name << ".args\"\n"
            << "if (exec 3</dev/tty) 2>/dev/null; then t=tty; else t=none; fi\n"
            << "echo $t > \"$d/" << name << ".tty\"\n"
            << "exit " << status << "\n";
        std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
    }
    return "PATH=" + shellQuote(bin.string()) + ":\"$PATH\"";
}

// The menu on `home` in a pane that lets it set tmux's clipboard, with the fake tools
// first on PATH, in a session of `environment` (env(1) words such as "-u DISPLAY").
std::unique_ptr<TmuxPane> startMenu(const TempHome& home, const std::string& environment,
                                    int toolStatus, int width = 80) {
    const std::string path = fakeTools(home, toolStatus);
    auto pane = std::make_unique<TmuxPane>(veltoScript(home, environment + " " + path), width, 12);
    pane->allowClipboard();
    return pane;
}

const std::string wayland = "-u DISPLAY WAYLAND_DISPLAY=wayland-velto";

// The title's message ends at the next key; q then quits, with the file untouched.
void expectTitleBackAndQuit(TmuxPane& pane, const TempHome& home) {
    pane.sendKeys("Up");
    pane.waitForText(menuTitle);
    pane.sendKeys("C-c");
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
    EXPECT_EQ(home.read(".commands.json"), commandFile);
    EXPECT_EQ(home.read("before"), home.read("after"));
}

TEST(CopyKeyEndToEnd, WaylandGetsTheLineOnTheStandardInputOfWlCopy) {
    TempHome home(commandFile);
    const auto started = startMenu(home, wayland, 0);
    TmuxPane& pane = *started;
    pane.waitForText(menuTitle);
    pane.sendKeys("Down C-y");
    pane.waitForText("Copied: Logs");
    EXPECT_EQ(home.read("wl-copy.stdin"), copiedLine);
    EXPECT_EQ(home.read("wl-copy.args"), "[]");    // no arguments: never the line
    EXPECT_EQ(home.read("wl-copy.tty"), "none\n"); // detached from the terminal
    EXPECT_FALSE(std::filesystem::exists(home.file("xclip.stdin")));
    expectTitleBackAndQuit(pane, home);
}

TEST(CopyKeyEndToEnd, XGetsItThroughXclipAlsoFromTheFilter) {
    TempHome home(commandFile);
    const auto started = startMenu(home, "-u WAYLAND_DISPLAY DISPLAY=:velto", 0);
    TmuxPane& pane = *started;
    pane.waitForText(menuTitle);
    pane.sendKeys("C-f");
    pane.sendKeys("-l tail");
    pane.waitForText("Filter: tail");
    pane.sendKeys("C-y");
    pane.waitForText("Copied: Logs");
    EXPECT_EQ(home.read("xclip.stdin"), copiedLine);
    EXPECT_EQ(home.read("xclip.args"), "[-selection][clipboard]");
    EXPECT_FALSE(std::filesystem::exists(home.file("xsel.stdin")));
    pane.sendKeys("Escape");
    expectTitleBackAndQuit(pane, home);
}

// Without a tool that copies, the terminal gets OSC 52: tmux, allowed to, keeps it as
// its newest buffer, and the bytes written hold the sequence whole.
TEST(CopyKeyEndToEnd, TheTerminalGetsItWhenNoToolCopies) {
    const struct {
        const char* what;
        std::string environment;
        bool toolTried;
    } sessions[] = {
        {"no display", "-u DISPLAY -u WAYLAND_DISPLAY", false},
        {"a failing wl-copy", wayland, true},
    };
    for (const auto& session : sessions) {
        TempHome home(commandFile);
        const auto started = startMenu(home, session.environment, 1);
        TmuxPane& pane = *started;
        const std::string bytes = home.file("output").string();
        pane.recordOutput(bytes);
        pane.waitForText(menuTitle);
        pane.sendKeys("Down C-y");
        pane.waitForText("Copied: Logs");
        EXPECT_EQ(pane.clipboard(), copiedLine) << session.what;
        EXPECT_NE(readFile(bytes).find("\x1b]52;c;Z3JlcCAtaSAnZXJyb3InIC92YXIvbG9nL3N5c2xvZyB8IHRh"
                                       "aWwgLW4gMyAjICRIT01F\x1b\\"),
                  std::string::npos)
            << session.what;
        EXPECT_EQ(std::filesystem::exists(home.file("wl-copy.stdin")), session.toolTried)
            << session.what;
        expectTitleBackAndQuit(pane, home);
    }
}

TEST(CopyKeyEndToEnd, ALineTooLongForTheTerminalFailsAndSaysWhy) {
    const std::string longLine = "echo " + std::string(80000, 'x');
    const std::string file =
        R"([{"name":"Long","command":")" + longLine + R"(","type":"Command"}])";
    TempHome home(file);
    const auto started = startMenu(home, wayland, 1, 120);
    TmuxPane& pane = *started;
    pane.waitForText(menuTitle);
    pane.sendKeys("C-y");
    pane.waitForText("Copy failed: wl-copy ended with status 1 and the line is too long for the");
    EXPECT_EQ(home.read("wl-copy.stdin"), longLine);
    EXPECT_EQ(pane.clipboard(), "");
    pane.sendKeys("C-c");
    pane.waitForText("status=0");
    EXPECT_EQ(home.read(".commands.json"), file);
}

} // namespace
} // namespace velto::e2e
