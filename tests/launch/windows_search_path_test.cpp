/*
 * Runs a table of Windows search path values through splitWindowsSearchPath and compares the
 * resulting folder lists, order included.
 */
#include <gtest/gtest.h>

#include "launch/windows_search_path.h"

namespace velto {
namespace {

TEST(SplitWindowsSearchPath, SplitsAtSemicolonsOutsideQuotes) {
    using List = std::vector<std::string>;
    // An empty value gives no folder at all, but empty pieces between or after semicolons are
    // kept: C:\a;;C:\b; gives four.
    const std::vector<std::pair<std::string, List>> cases{
        {"", {}},
        {R"(C:\Windows)", {R"(C:\Windows)"}},
        {R"(C:\a;C:\b)", {R"(C:\a)", R"(C:\b)"}},
        {R"(C:\a;;C:\b;)", {R"(C:\a)", "", R"(C:\b)", ""}},
        {R"("C:\my;tools";C:\b)", {R"(C:\my;tools)", R"(C:\b)"}},
        {R"(C:\"Program Files"\x)", {R"(C:\Program Files\x)"}},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(splitWindowsSearchPath(value), expected) << value;
}

} // namespace
} // namespace velto
