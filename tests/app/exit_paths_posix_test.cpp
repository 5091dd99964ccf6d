// The ways out of the program that do not return from main, in real processes: the
// fatal end on a real terminal and on a stream that keeps every write apart, and the
// ways out no code path chooses.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>

#include "app/exit_paths.h"
#include "fatal_line.h"
#include "support/pty_child_posix.h"
#include "tui/system_terminal.h"

namespace velto::app {
namespace {

using testing_support::exitCode;
using testing_support::PtyChild;
using testing_support::sameModes;

// Takes the terminal over as the program does, then ends by `ending`.
int endWhileTerminalIsTaken(void (*ending)()) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    auto terminal = tui::createSystemTerminal();
    if (terminal->open())
        return 10;
    restoreTerminalOnEveryExit();
    ending();
    return 11;
}

TEST(ExitPaths, EveryEndWhileTheTerminalIsTakenGivesItBackFirst) {
    struct Case {
        const char* what;
        void (*ending)();
        int exitCode;                  // as PtyChild's exitCode reports it
        const char* message = nullptr; // of the fatal line that follows the terminal's clearing
        const char* errorText = nullptr;
    };
    const Case cases[] = {
        // As a save that fails in a menu action ends the program.
        {"fatal end",
         [] {
             endWithFatalLine("Error writing to command file:",
                              "open /home/u/.commands.json: Permission denied");
         },
         1, "Error writing to command file:", "open /home/u/.commands.json: Permission denied"},
        // On a thread of its own, where no handler of the test framework is around.
        {"uncaught exception",
         [] { std::thread([] { throw std::runtime_error("nobody catches this"); }).join(); },
         100 + SIGABRT},
        // Sizes no allocation can have, refused before memory is asked for, by exceptions
        // that nobody catches.
        {"allocation beyond the largest size",
         [] {
             std::thread([] {
                 std::string text;
                 text.reserve(text.max_size() + 1);
             }).join();
         },
         1, "Error allocating memory:", "Cannot allocate memory"},
        {"array of more elements than memory has bytes",
         [] {
             std::thread([] {
                 static volatile std::size_t count = std::numeric_limits<std::size_t>::max() / 2;
                 static int* kept = new int[count];
                 (void)kept;
             }).join();
         },
         1, "Error allocating memory:", "Cannot allocate memory"},
#if !defined(__SANITIZE_ADDRESS__)
        // A sanitizer ends the process itself on an allocation this large.
        {"failed allocation",
         [] {
             const std::size_t tooMuch = std::size_t(1) << (sizeof(std::size_t) * 8 - 2);
             static void* kept = ::operator new(tooMuch);
             (void)kept;
         },
         1, "Error allocating memory:", "Cannot allocate memory"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyChild child([&c] { return endWhileTerminalIsTaken(c.ending); });
        ASSERT_TRUE(child.started());
        EXPECT_EQ(exitCode(child.wait()), c.exitCode);
        EXPECT_TRUE(sameModes(child.currentModes(), child.initialModes()));
        const std::optional<std::string> after = child.outputAfterGivingBack();
        ASSERT_TRUE(after);
        if (c.message != nullptr) {
            EXPECT_TRUE(testing_app::isFatalLineText(*after, c.message, c.errorText)) << *after;
        }
    }
}

void announceExit() {
    std::fputs("atexit ran\n", stderr);
}

// Standard error is one end of a datagram socket pair, so that each write arrives as a
// message of its own.
TEST(ExitPaths, FatalEndIsOneWriteOfTheLineThenStatusOneAndNothingElse) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM, 0, pair), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(pair[1], 2);
        std::atexit(announceExit); // must not run
        endWithFatalLine("Error opening command file:", "open /x: No such file or directory");
    }
    ::close(pair[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(exitCode(status), 1);
    std::vector<std::string> writes;
    char buffer[4096];
    ssize_t got;
    while ((got = ::recv(pair[0], buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
        writes.emplace_back(buffer, static_cast<std::size_t>(got));
    ::close(pair[0]);
    ASSERT_EQ(writes.size(), 1u) << ::testing::PrintToString(writes);
    EXPECT_TRUE(testing_app::isFatalLineText(
        writes[0], "Error opening command file:", "open /x: No such file or directory"))
        << writes[0];
}

} // namespace
} // namespace velto::app
