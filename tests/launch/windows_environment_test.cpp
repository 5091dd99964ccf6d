/*
 * Checks how adjustWindowsEnvironment removes repeated names and adds the system root to a list of
 * entries.
 */
#include <gtest/gtest.h>

#include "launch/windows_environment.h"

namespace velto {
namespace {

TEST(AdjustWindowsEnvironment, LastEntryOfANameWinsAndSystemRootIsAdded) {
    using List = std::vector<std::string>;
    struct Case {
        List entries;
        List expected;
    };
    // Names compare without regard to case: a=3 replaces A=1 and keeps its own later place.
    // Entries such as =C:=C:\work are told apart by drive, so both stay.
    const std::vector<Case> cases{
        {{R"(Path=C:\x)", R"(SystemRoot=C:\Windows)"},
         {R"(Path=C:\x)", R"(SystemRoot=C:\Windows)"}},
        {{"A=1", "B=2", "a=3"}, {"B=2", "a=3", R"(SYSTEMROOT=C:\Windows)"}},
        {{"PATH=1", "Path=2", "path=3", "X=y"}, {"path=3", "X=y", R"(SYSTEMROOT=C:\Windows)"}},
        {{R"(=C:=C:\work)", R"(=D:=D:\)", "HOME=h", R"(systemroot=C:\W)"},
         {R"(=C:=C:\work)", R"(=D:=D:\)", "HOME=h", R"(systemroot=C:\W)"}},
        {{"EQ=a=b", "EQ=c=d"}, {"EQ=c=d", R"(SYSTEMROOT=C:\Windows)"}},
        {{}, {R"(SYSTEMROOT=C:\Windows)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(adjustWindowsEnvironment(c.entries, R"(C:\Windows)"), c.expected);
}

} // namespace
} // namespace velto
