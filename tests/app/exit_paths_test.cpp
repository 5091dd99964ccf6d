/*
 * Pins the exact bytes of a fatal line: zero-padded date and time, message, error text and line
 * feed, with the separating space kept before an empty text.
 */
#include <gtest/gtest.h>

#include "app/exit_paths.h"

namespace velto::app {
namespace {

TEST(FatalLine, DateTimeMessageAndErrorTextOnOneLine) {
    EXPECT_EQ(formatFatalLine({2024, 3, 5, 9, 7, 3},
                              "Error decoding command file:", "unexpected end of JSON input"),
              "2024/03/05 09:07:03 Error decoding command file: unexpected end of JSON input\n");
    EXPECT_EQ(formatFatalLine({987, 12, 31, 23, 59, 58}, "M:", ""), "0987/12/31 23:59:58 M: \n");
}

} // namespace
} // namespace velto::app
