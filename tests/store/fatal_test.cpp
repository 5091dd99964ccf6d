/*
 * Checks the fatal line's exact text, then that a fatal end runs the hook, writes the line and
 * exits with status 1. EXPECT_EXIT runs each ending in a child process, so the hook and exit
 * handler set there do not reach other tests.
 */
#include <gtest/gtest.h>

#include "os/streams.h"
#include "store/fatal.h"

#include "fatal_line.h"

#include <cstdio>
#include <cstdlib>

namespace velto::store {
namespace {

TEST(Fatal, LineShape) {
    EXPECT_EQ(formatFatalLine({2024, 3, 5, 9, 7, 3},
                              "Error decoding command file:", "unexpected end of JSON input"),
              "2024/03/05 09:07:03 Error decoding command file: unexpected end of JSON input\n");
    // Year 987 is padded to four digits, and the space before an empty error text stays.
    EXPECT_EQ(formatFatalLine({987, 12, 31, 23, 59, 58}, "M:", ""), "0987/12/31 23:59:58 M: \n");
}

void announceHook() {
    os::writeStandardError("hook ran\n");
}
// FatalLine accepts nothing around the line, so this text would fail the match.
void announceExit() {
    std::fputs("atexit ran\n", stderr);
}

TEST(Fatal, WritesTheLineAndEndsWithStatusOne) {
    EXPECT_EXIT(
        {
            std::atexit(announceExit); // must not run
            fatal("Error opening command file:", "open /x: No such file or directory");
        },
        testing::ExitedWithCode(1),
        testing_store::FatalLine("Error opening command file:",
                                 "open /x: No such file or directory"));
}

TEST(Fatal, HookRunsBeforeTheLine) {
    EXPECT_EXIT(
        {
            setBeforeFatal(announceHook);
            fatal("M:", "text");
        },
        testing::ExitedWithCode(1),
        testing_store::FatalLineAfter(std::string("hook ran\n"), std::string("M:"),
                                      std::string("text")));
}

} // namespace
} // namespace velto::store
