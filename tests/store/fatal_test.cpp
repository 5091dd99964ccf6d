#include <gtest/gtest.h>

#include "store/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace velto {
namespace {

TEST(Fatal, LineShape) {
    EXPECT_EQ(formatFatalLine({2024, 3, 5, 9, 7, 3},
                              "Error decoding command file:", "unexpected end of JSON input"),
              "2024/03/05 09:07:03 Error decoding command file: unexpected end of JSON input\n");
    EXPECT_EQ(formatFatalLine({987, 12, 31, 23, 59, 58}, "M:", ""), "0987/12/31 23:59:58 M: \n");
}

void announceHook() {
    std::fputs("hook ran\n", stderr);
}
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
        "^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} Error opening command file: "
        "open /x: No such file or directory\n$");
}

TEST(Fatal, HookRunsBeforeTheLine) {
    EXPECT_EXIT(
        {
            setBeforeFatal(announceHook);
            fatal("M:", "text");
        },
        testing::ExitedWithCode(1), "^hook ran\n[0-9/]{10} [0-9:]{8} M: text\n$");
}

} // namespace
} // namespace velto
