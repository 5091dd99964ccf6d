/*
 * Drives the system clipboard of a POSIX host with real child processes, so pipes, exit statuses,
 * signals and time limits are the kernel's own. The fixture writes shell scripts into a temporary
 * folder, put hands one to the clipboard as the program of a way, and report reads back the files
 * the script left there. Such files are complete only after the script has ended, so the tests
 * read them after put has returned.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "menu/clipboard.h"
#include "support/temp_folder.h"

namespace velto::menu {
namespace {

using Kind = ClipboardAttempt::Kind;
using std::chrono::milliseconds;

// Fake clipboard tools: shell scripts in a folder of their own, reporting into it.
class PosixClipboardTest : public ::testing::Test {
  protected:
    std::string tool(const std::string& name, const std::string& body) {
        const std::filesystem::path path = folder_.path() / name;
        // The stream is a temporary, so the script is flushed and closed before it is run; Linux
        // refuses to execute a file still open for writing.
        std::ofstream(path) << "#!/bin/sh\n" << body << '\n';
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    }
    std::string report(const std::string& name) const {
        std::ifstream in(folder_.path() / name, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    std::string dir() const { return folder_.path().string(); }

    ClipboardAttempt put(std::vector<std::string> program, std::string_view text,
                         milliseconds timeLimit = milliseconds(5000)) {
        return clipboard_->put(ClipboardWay{"tool", std::move(program), timeLimit}, text);
    }

  private:
    testing_support::TempFolder folder_{"velto-clipboard-"};
    std::unique_ptr<Clipboard> clipboard_ = createSystemClipboard();
};

TEST_F(PosixClipboardTest, TheLineGoesOnAPipeToADetachedTool) {
    // Inside $( ) standard output is a pipe of the shell's own, but $$ still names the outer
    // script, so readlink sees the descriptors the tool was started with.
    const std::string recorder =
        tool("recorder", "d='" + dir() + "'\n" +
                             "cat > \"$d/stdin\"\n"
                             "printf '[%s]' \"$@\" > \"$d/args\"\n"
                             "ps -o sid= -p $$ | tr -d ' ' > \"$d/sid\"; echo $$ > \"$d/pid\"\n"
                             "fds=$(for fd in 0 1 2; do readlink /proc/$$/fd/$fd; done)\n"
                             "echo \"$fds\" > \"$d/fds\"");
    // Quotes, the pipe, ~ and $HOME would change if a shell ever expanded the line; the last two
    // bytes are UTF-8 for ä.
    const std::string line = "echo 'a b' | tee ~/log; $HOME \xc3\xa4";
    EXPECT_EQ(put({recorder, "-selection", "clipboard"}, line),
              (ClipboardAttempt{Kind::Exited, 0, {}}));
    EXPECT_EQ(report("stdin"), line);
    EXPECT_EQ(report("args"), "[-selection][clipboard]");
    EXPECT_EQ(report("sid"), report("pid")); // a session of its own
    if (std::filesystem::exists("/proc/self/fd")) {
        const std::string fds = report("fds");
        EXPECT_TRUE(fds.starts_with("pipe:")) << fds;
        EXPECT_NE(fds.find("\n/dev/null\n/dev/null\n"), std::string::npos) << fds;
    }
}

TEST_F(PosixClipboardTest, WhatATryBrought) {
    EXPECT_EQ(put({tool("fails", "cat > /dev/null; exit 3")}, "x"),
              (ClipboardAttempt{Kind::Exited, 3, {}}));
    EXPECT_EQ(put({tool("killed", "kill -TERM $$")}, "x"),
              (ClipboardAttempt{Kind::Signalled, SIGTERM, {}}));
    EXPECT_EQ(put({"velto-no-such-clipboard-tool"}, "x"),
              (ClipboardAttempt{Kind::NotFound, 0, {}}));
    // The file exists but has no execute bit, which must come out as Failed with the system's
    // error text, not as NotFound.
    const std::string notExecutable = tool("plain", "exit 0");
    std::filesystem::permissions(notExecutable, std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_write);
    const ClipboardAttempt refused = put({notExecutable}, "x");
    EXPECT_EQ(refused.kind, Kind::Failed);
    EXPECT_EQ(refused.errorText, "Permission denied");
    // The clipboard API is Windows's.
    EXPECT_EQ(put({}, "x"), (ClipboardAttempt{Kind::NotFound, 0, {}}));
}

// A tool that stays, one that never ends, and one that reads nothing of a long line:
// the menu waits for the direct child only, and never longer than the time limit.
TEST_F(PosixClipboardTest, NeverWaitsLongerThanTheLimit) {
    using Clock = std::chrono::steady_clock;
    // The background sleep goes on for 3 seconds after the script has ended, so the 2500 ms bound
    // fails if put waits for it too.
    const std::string daemon =
        tool("daemon", "cat > /dev/null; sleep 3 & echo $! > '" + dir() + "/daemon'; exit 0");
    Clock::time_point start = Clock::now();
    EXPECT_EQ(put({daemon}, "x"), (ClipboardAttempt{Kind::Exited, 0, {}}));
    EXPECT_LT(Clock::now() - start, milliseconds(2500));
    ::kill(std::stoi(report("daemon")), SIGKILL);

    const std::string longLine(4 << 20, 'x'); // far more than a pipe holds
    // The first body leaves the pipe full, so the write has to be cut off; the second takes the
    // whole line, so the wait for its exit has to be.
    for (const char* body : {"sleep 5", "cat > /dev/null; sleep 5"}) {
        start = Clock::now();
        EXPECT_EQ(put({tool("hangs", body)}, longLine, milliseconds(300)),
                  (ClipboardAttempt{Kind::TimedOut, 0, {}}))
            << body;
        EXPECT_LT(Clock::now() - start, milliseconds(2500)) << body;
    }
    // Ends without reading: no SIGPIPE ends this program, the status tells.
    EXPECT_EQ(put({tool("ignores", "exit 0")}, longLine), (ClipboardAttempt{Kind::Exited, 0, {}}));
    // A SIGPIPE blocked during the write would stay pending and strike on unblocking, so none may
    // be left behind.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

} // namespace
} // namespace velto::menu
