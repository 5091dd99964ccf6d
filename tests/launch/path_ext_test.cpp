/*
 * Checks how parsePathExt turns a list of extensions into lower-case ones that each start with a
 * dot.
 */
#include <gtest/gtest.h>

#include "launch/path_ext.h"

namespace velto {
namespace {

TEST(ParsePathExt, LowerCasesSplitsAndAddsTheDot) {
    using List = std::vector<std::string>;
    // A value with no extension in it, whether empty or a lone separator, falls back to this list.
    const List standard{".com", ".exe", ".bat", ".cmd"};
    const std::vector<std::pair<std::string, List>> cases{
        {"", standard},
        {";", standard},
        {".COM;.EXE;.BAT;.CMD;.VBS;.PY", {".com", ".exe", ".bat", ".cmd", ".vbs", ".py"}},
        {"EXE;.Bat", {".exe", ".bat"}},
        {".exe;;.cmd;", {".exe", ".cmd"}},
        {".PS1", {".ps1"}},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(parsePathExt(value), expected) << value;
}

} // namespace
} // namespace velto
