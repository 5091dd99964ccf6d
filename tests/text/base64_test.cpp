#include <gtest/gtest.h>

#include "text/base64.h"

namespace velto::text {
namespace {

TEST(Base64, EncodesEveryGroupLengthAndEveryByte) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        // The last two letters of the alphabet, and bytes with the high bit set.
        {"\xfb\xff\xbf", "+/+/"},
        {std::string_view("\0\0\0", 3), "AAAA"},
        {"ä | tee ~/log", "w6QgfCB0ZWUgfi9sb2c="},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(base64(bytes), expected) << bytes;
}

} // namespace
} // namespace velto::text
