// The real program in a real terminal under rough treatment: a failing save, a storm of
// size changes, floods of pasted input, and the terminal closed under it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

#include "velto_script.h"

namespace velto::e2e {
namespace {

using namespace std::chrono_literals;

// A command file of `count` records named "Command 0", "Command 1", ...
std::string numberedRecords(int count) {
    std::string file = "[";
    for (int i = 0; i < count; ++i) {
        file += i ? "," : "";
        file += R"({"name":"Command )" + std::to_string(i) + R"(","command":"echo )" +
                std::to_string(i) + R"(","type":"Command"})";
    }
    return file + "]";
}

struct ProcessState {
    bool alive = false;
    long cpuTicks = 0; // user and system time, in clock ticks
};

// From /proc; a zombie counts as gone.
ProcessState processState(int pid) {
    // A process reaped between the open and the read fails the read (ESRCH): it is gone.
    std::string text;
    try {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        text.assign(std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return {};
    }
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream fields(text.substr(close + 2));
    std::string state;
    fields >> state;
    std::string skip;
    for (int i = 0; i < 10; ++i) // fields 4 to 13
        fields >> skip;
    long user = 0, system = 0;
    fields >> user >> system;
    return {state != "Z" && state != "X", user + system};
}

// "YYYY/MM/DD HH:MM:SS"
bool isDateAndTime(const std::string& text) {
    const std::string shape = "dddd/dd/dd dd:dd:dd";
    if (text.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i]))
                            : text[i] != shape[i])
            return false;
    }
    return true;
}

TEST(EndToEnd, FailingSaveGivesTheTerminalBackBeforeItsFatalLine) {
    TempHome home(numberedRecords(2));
    TmuxPane pane(veltoScript(home), 200, 20);
    pane.waitForText(menuTitle);
    std::filesystem::remove(home.file(".commands.json"));
    // Delete mode on, then pick the first command: its save finds no file.
    pane.sendKeys("d Home Enter");
    const std::string screen = pane.waitForText("status=");
    const std::string path = home.file(".commands.json").string();
    // At the top of the cleared normal screen: the dated fatal line, then the shell's.
    std::istringstream lines(screen);
    std::string fatal, status;
    std::getline(lines, fatal);
    std::getline(lines, status);
    EXPECT_TRUE(isDateAndTime(fatal.substr(0, 19))) << screen;
    EXPECT_EQ(fatal.substr(std::min<std::size_t>(19, fatal.size())),
              " Error opening command file: open " + path + ": No such file or directory")
        << screen;
    EXPECT_EQ(status, "status=1");
    EXPECT_EQ(home.read("before"), home.read("after"));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The line of a capture that holds `text`, empty when none does.
std::string lineHolding(const std::string& screen, const std::string& text) {
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(text) != std::string::npos)
            return line;
    }
    return {};
}

// Hundreds of size changes within a second, each signalled to the program by the kernel,
// then back to the pane's own size: the frame is the one drawn before the storm (the
// first entry is current, so no size scrolls the list). Then the screen is wiped behind
// the program's back: a size change to the same size must repaint every cell.
TEST(EndToEnd, ResizeStormEndsWithTheRightFrameAndARepaintRestoresEveryCell) {
    TempHome home(numberedRecords(40));
    TmuxPane pane(veltoScript(home), 80, 24);
    pane.waitFor(frameDrawn(80, 24));
    const std::string framed = pane.capture(true);

    const int tty = ::open(pane.paneTty().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(tty, 0) << pane.paneTty();
    std::mt19937 random(7);
    winsize size{};
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 400; ++i) {
        size.ws_col = static_cast<unsigned short>(5 + random() % 200);
        size.ws_row = static_cast<unsigned short>(2 + random() % 70);
        ASSERT_EQ(::ioctl(tty, TIOCSWINSZ, &size), 0);
        std::this_thread::sleep_for(1ms);
    }
    size.ws_col = 80;
    size.ws_row = 24;
    ASSERT_EQ(::ioctl(tty, TIOCSWINSZ, &size), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    const auto isFramed = [&](const std::string& s) { return s == framed; };
    EXPECT_EQ(pane.waitFor(isFramed, 5s, true), framed);

    // Written to the terminal itself, so the program does not know its cells are gone.
    const std::string wipe = "\x1b[0m\x1b[H\x1b[2Jwiped";
    ASSERT_EQ(::write(tty, wipe.data(), wipe.size()), static_cast<ssize_t>(wipe.size()));
    ::close(tty);
    const std::string wiped = pane.waitForText("wiped");
    ASSERT_EQ(wiped.find(menuTitle), std::string::npos) << wiped;
    ASSERT_EQ(::kill(std::stoi(home.read("pid")), SIGWINCH), 0);
    EXPECT_EQ(pane.waitFor(isFramed, 5s, true), framed);
    pane.sendKeys("q");
    EXPECT_TRUE(hasLine(pane.waitForText("status="), "status=0"));
}

// A megabyte pasted into the menu changes nothing; a flood of typed arrows and stray
// letters ends on the entry that as many single key presses reach.
TEST(EndToEnd, FloodsOfPastedInputEndWithTheRightFrame) {
    const int records = 7; // 10 entries with the fixed ones
    TempHome home(numberedRecords(records));
    TmuxPane pane(veltoScript(home), 80, 30);
    pane.waitFor(frameDrawn(80, 30));
    const std::string start = pane.capture(true);

    pane.paste(std::string(1 << 20, 'q') + "\n", true);
    pane.sendKeys("Down Up");
    EXPECT_EQ(pane.waitFor([&](const std::string& s) { return s == start; }, 10s, true), start);

    std::string flood;
    const int downs = 2503;
    for (int i = 0; i < downs; ++i)
        flood += "\x1b[Bxyz";
    pane.paste(flood, false);

    TempHome freshHome(numberedRecords(records));
    TmuxPane fresh(veltoScript(freshHome), 80, 30);
    fresh.waitFor(frameDrawn(80, 30));
    const int current = downs % (records + 3);
    for (int i = 0; i < current; ++i)
        fresh.sendKeys("Down");
    // The highlight only moves down, so once it reaches the entry every key is handled.
    const std::string entry = "Command " + std::to_string(current);
    const std::string expected = fresh.waitFor(
        [&](const std::string& s) { return lineHolding(s, entry) != lineHolding(start, entry); },
        10s, true);
    ASSERT_NE(lineHolding(expected, entry), lineHolding(start, entry));
    EXPECT_EQ(pane.waitFor([&](const std::string& s) { return s == expected; }, 10s, true),
              expected);
    pane.sendKeys("q");
    EXPECT_TRUE(hasLine(pane.waitForText("status="), "status=0"));
}

// The pane killed under the menu: the program ends at once without spinning, also when
// it was started with hang-ups ignored and only sees its input end.
TEST(EndToEnd, ClosedTerminalEndsTheProgramWithoutSpinning) {
    for (const bool hangUpIgnored : {false, true}) {
        SCOPED_TRACE(hangUpIgnored ? "SIGHUP ignored" : "SIGHUP default");
        TempHome home("[]");
        // With hang-ups ignored the shell outlives the pane; it must not linger after.
        const std::string script =
            hangUpIgnored ? "trap '' HUP; " + veltoScript(home) + "; exit" : veltoScript(home);
        TmuxPane pane(script, 60, 12);
        pane.waitForText(menuTitle);
        const int pid = std::stoi(home.read("pid"));
        const ProcessState running = processState(pid);
        ASSERT_TRUE(running.alive);
        pane.killPane();
        const auto killed = std::chrono::steady_clock::now();
        ProcessState last = running;
        for (ProcessState now = processState(pid); now.alive; now = processState(pid)) {
            last = now;
            if (std::chrono::steady_clock::now() - killed > 2s)
                break;
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_FALSE(processState(pid).alive) << "still running 2 s after the pane closed";
        const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
        EXPECT_LE(last.cpuTicks - running.cpuTicks, ticksPerSecond / 5)
            << "CPU time burnt after the pane closed";
        if (processState(pid).alive)
            ::kill(pid, SIGKILL);
    }
}

} // namespace
} // namespace velto::e2e
