// The ways out that no code path chooses, in a real process on a real terminal.

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <sys/resource.h>
#include <thread>

#include "../store/fatal_line.h"
#include "menu/exit_paths.h"
#include "store/fatal.h"
#include "support/pty_child_posix.h"
#include "tui/system_terminal.h"

namespace velto::menu {
namespace {

using testing_support::clearBytes;
using testing_support::exitCode;
using testing_support::leaveBytes;
using testing_support::PtyChild;
using testing_support::sameModes;

// Takes the terminal over as the program does, then ends by `ending`.
int endWhileTerminalIsTaken(void (*ending)()) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    auto terminal = tui::createSystemTerminal();
    if (terminal->open())
        return 10;
    store::setBeforeFatal(tui::restoreActiveTerminal);
    restoreTerminalOnEveryExit();
    ending();
    return 11;
}

TEST(ExitPaths, UncaughtExceptionAndFailedAllocationGiveTheTerminalBack) {
    struct Case {
        const char* what;
        void (*ending)();
        int exitCode; // as PtyChild's exitCode reports it
        bool fatalLine;
    };
    const Case cases[] = {
        // On a thread of its own, where no handler of the test framework is around.
        {"uncaught exception",
         [] { std::thread([] { throw std::runtime_error("nobody catches this"); }).join(); },
         100 + SIGABRT, false},
#if !defined(__SANITIZE_ADDRESS__)
        // A sanitizer ends the process itself on an allocation this large.
        {"failed allocation",
         [] {
             const std::size_t tooMuch = std::size_t(1) << (sizeof(std::size_t) * 8 - 2);
             static void* kept = ::operator new(tooMuch);
             (void)kept;
         },
         1, true},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyChild child([&c] { return endWhileTerminalIsTaken(c.ending); });
        ASSERT_TRUE(child.started());
        EXPECT_EQ(exitCode(child.wait()), c.exitCode);
        EXPECT_TRUE(sameModes(child.currentModes(), child.initialModes()));
        const std::string& out = child.output();
        const std::size_t leave = out.find(leaveBytes);
        ASSERT_NE(leave, std::string::npos);
        const std::size_t clear = out.find(clearBytes, leave);
        ASSERT_NE(clear, std::string::npos);
        if (c.fatalLine) {
            // The pty turns the line feed into CR LF.
            std::string line = out.substr(clear + clearBytes.size());
            if (line.ends_with("\r\n"))
                line.replace(line.size() - 2, 2, "\n");
            EXPECT_TRUE(testing_store::isFatalLineText(
                line, "Error allocating memory:", "Cannot allocate memory"))
                << line;
        }
    }
}

} // namespace
} // namespace velto::menu
