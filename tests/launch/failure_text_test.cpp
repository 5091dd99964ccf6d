/*
 * Checks the wording of failures without starting a program: an exit code or an outcome goes in,
 * and the text for the error line comes out.
 */
#include <gtest/gtest.h>

#include "launch/failure_text.h"

namespace velto::launch {
namespace {

TEST(ExitStatusText, DecimalBelow65536AndLowerCaseHexAbove) {
    // 65535 and 65536 pin the switch to hex, and the largest value shows that codes are unsigned.
    const std::vector<std::pair<std::uint32_t, std::string>> cases{
        {1, "exit status 1"},
        {255, "exit status 255"},
        {65535, "exit status 65535"},
        {65536, "exit status 0x10000"},
        {0xC0000005u, "exit status 0xc0000005"},
        {0xFFFFFFFFu, "exit status 0xffffffff"},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(exitStatusText(code), expected);
}

TEST(FailureText, OnlyAZeroExitIsSuccess) {

    // Success is the absence of a text, not an empty one.
    EXPECT_EQ(failureText(ChildOutcome::exited(0)), std::nullopt);
    EXPECT_EQ(failureText(ChildOutcome::exited(2)), "exit status 2");
    EXPECT_EQ(failureText(ChildOutcome::signalled("terminated")), "signal: terminated");
    // A start failure's text passes through unchanged, while a signal's name gets a prefix.
    EXPECT_EQ(failureText(ChildOutcome::notStarted("exec: no command")), "exec: no command");
}

TEST(StartFailureText, NamesThePathFoundAndTheSystemMessage) {
    EXPECT_EQ(startFailureText("/tmp/x", "Permission denied"),
              "fork/exec /tmp/x: Permission denied");
}

} // namespace
} // namespace velto::launch
