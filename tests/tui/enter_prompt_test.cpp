/*
 * Feeds raw terminal bytes to enterAnswerOf and checks that the first carriage return, line feed
 * or Ctrl+C decides the answer, while input holding none of them, empty input included, gives no
 * answer.
 */
#include <gtest/gtest.h>

#include "tui/enter_prompt.h"

namespace velto::tui {
namespace {

TEST(EnterPrompt, TheFirstEnterOrCtrlCAnswersAndOtherKeysMeanNothing) {
    const std::pair<std::string_view, std::optional<EnterAnswer>> cases[] = {
        {"\r", EnterAnswer::Enter},
        {"\n", EnterAnswer::Enter},
        {"\x03", EnterAnswer::Interrupt},
        {"", std::nullopt},
        {"q", std::nullopt},
        {" \x1b[A\x1b", std::nullopt}, // space, Up, Escape
        {"ab\r\x03", EnterAnswer::Enter},
        {"x\x03\r", EnterAnswer::Interrupt},
    };
    for (const auto& [bytes, answer] : cases)
        EXPECT_EQ(enterAnswerOf(bytes), answer) << ::testing::PrintToString(std::string(bytes));
}

} // namespace
} // namespace velto::tui
