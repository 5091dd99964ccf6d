/*
 * Compares two ways of lowering text: asciiLower, which leaves everything outside A to Z alone,
 * and lowerCase, which also lowers Latin, Greek and Cyrillic capitals.
 */
#include <gtest/gtest.h>

#include "text/ascii.h"
#include "text/letter_case.h"

namespace velto::text {
namespace {

TEST(Ascii, LowersOnlyAToZ) {
    EXPECT_EQ(asciiLower(std::string_view("PATH=C:\\Äx")), "path=c:\\Äx");
    EXPECT_EQ(asciiLower(U'Q'), U'q');
    // The characters next to A and Z catch a range that is one too wide.
    EXPECT_EQ(asciiLower(U'@'), U'@');
    EXPECT_EQ(asciiLower(U'['), U'[');
    EXPECT_EQ(asciiLower(U'Ä'), U'Ä');
}

TEST(LetterCase, LowersLatinGreekAndCyrillicCapitals) {
    EXPECT_EQ(lowerCase(std::string_view("SSH Ärger ΣΩ ЖЁ × ß")), "ssh ärger σω жё × ß");
}

} // namespace
} // namespace velto::text
