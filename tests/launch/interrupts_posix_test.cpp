// Ctrl+C and Ctrl+\ typed at the terminal while a launched program runs: they reach the
// program and the launcher alike, and only the program acts on them. The launcher waits
// for it and reports how it ended, whether the program ended on the key or went on.

#include <gtest/gtest.h>

#include "launch/failure_text.h"
#include "launch/process.h"
#include "support/pty_child_posix.h"

namespace velto::launch {
namespace {

using testing_support::exitCode;
using testing_support::PtyChild;

TEST(Interrupts, TypedWhileAProgramRunsAreTheProgramsAlone) {
    struct Case {
        const char* what;
        const char* script; // ends by itself after a while unless a key ends it
        std::string_view key;
        std::string failure;
    };
    const Case cases[] = {
        {"Ctrl+C ends the program", "echo ready; exec sleep 5", "\x03", "signal: interrupt"},
        {"Ctrl+\\ ends the program", "echo ready; exec sleep 5", "\x1c", "signal: quit"},
        // Like an interactive interpreter, which takes Ctrl+C as a key of its own.
        {"the program goes on after Ctrl+C", "trap '' INT; echo ready; sleep 1; exit 7", "\x03",
         "exit status 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyChild child([&c] {
            const ChildOutcome outcome = runProgram("sh", {"-c", c.script});
            const std::string text = "outcome=" + failureText(outcome).value_or("none") + ";";
            (void)!::write(1, text.data(), text.size());
            return 0;
        });
        ASSERT_TRUE(child.readUntil("ready"));
        child.send(c.key);
        EXPECT_EQ(exitCode(child.wait()), 0); // the launcher itself ended normally
        EXPECT_NE(child.output().find("outcome=" + c.failure + ";"), std::string::npos)
            << child.output();
    }
}

} // namespace
} // namespace velto::launch
