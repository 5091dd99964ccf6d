/*
 * Checks the text and the environment prepared for a Windows child process, using only strings,
 * without starting one. Arguments are quoted one by one, joined behind the program name, and then
 * split again by splitArguments, a model of what the child does, to show that the same list comes
 * back. Further tests fix the exact command line for a few calls and for cmd records. The last
 * test covers the list of environment entries.
 */
#include <gtest/gtest.h>

#include "launch/command_line.h"
#include "launch/windows_process_setup.h"

namespace velto::launch {

namespace {

TEST(QuoteWindowsArgument, FollowsTheSplittingConvention) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", R"("")"},
        {"plain", "plain"},
        {"-v myserver", R"("-v myserver")"},
        {"tab\there", "\"tab\there\""},
        {R"(C:\dir\file)", R"(C:\dir\file)"},
        {R"(C:\dir\)", R"(C:\dir\)"},
        {R"(C:\my dir\)", R"("C:\my dir\\")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(a\"b)", R"(a\\\"b)"},
        {R"(a\\"b)", R"(a\\\\\"b)"},
        {R"(")", R"(\")"},
        {R"("my file.txt")", R"("\"my file.txt\"")"},
    };
    for (const auto& [arg, expected] : cases)
        EXPECT_EQ(quoteWindowsArgument(arg), expected) << arg;
}

// The splitting a Windows child's C runtime applies to the text after the
// program name.
std::vector<std::string> splitArguments(std::string_view line) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i == line.size())
            return args;
        std::string arg;
        bool quoted = false;
        // A blank ends the argument only outside quotes.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            std::size_t backslashes = 0;
            while (i < line.size() && line[i] == '\\')
                ++backslashes, ++i;
            // A run of backslashes before a quote counts in pairs. Three give one backslash and a
            // literal quote; two give one backslash, and the quote then opens or closes a quoted
            // part.
            if (i < line.size() && line[i] == '"') {
                arg.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1)
                    arg += '"';
                else
                    quoted = !quoted;
                ++i;
            } else {
                arg.append(backslashes, '\\');
                if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t')))
                    arg += line[i++];
            }
        }
        // An empty argument is kept, so "" in the line yields one empty string.
        args.push_back(arg);
    }
}

TEST(WindowsCommandLine, TheChildSplitsItBackIntoTheSameArguments) {
    const std::vector<std::vector<std::string>> argumentLists{
        {},
        {""},
        {"-v myserver"},
        {R"(C:\my dir\)", R"(trailing\\)", "\t"},
        {R"(she said "hi \"there\"")", R"(\\server\share\)"},
        {"", "", "x"},
        {"ünï cødé", R"(a"b)"},
    };
    for (const auto& args : argumentLists) {
        const std::string line = windowsCommandLine("ssh", args);
        // The check below cuts off three characters as the name, so the test stops here if the
        // line does not begin with it.
        ASSERT_EQ(line.rfind("ssh", 0), 0u);
        EXPECT_EQ(splitArguments(std::string_view(line).substr(3)), args) << line;
    }
}

TEST(WindowsCommandLine, NameAsWrittenThenOneSpaceAndEachArgument) {
    EXPECT_EQ(windowsCommandLine("cmd", {}), "cmd");
    EXPECT_EQ(windowsCommandLine("cmd", {""}), R"(cmd "")");
    EXPECT_EQ(windowsCommandLine("ssh", {"-v myserver"}), R"(ssh "-v myserver")");
}

// A Command record "cmd /c LINE" is split as any other: cmd gets "/c LINE" as its one
// argument, quoted as every argument with a blank is, the line's own quotes escaped.
TEST(WindowsCommandLine, ACmdCommandRecordGivesCmdTheRestInQuotes) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"cmd /c echo hi", R"(cmd "/c echo hi")"},
        {R"(cmd /c type "a b.txt")", R"(cmd "/c type \"a b.txt\"")"},
    };
    for (const auto& [record, commandLine] : cases)
        EXPECT_EQ(windowsCommandLine(splitCommandText(record, false)), commandLine) << record;
}

} // namespace

namespace {

TEST(AdjustWindowsEnvironment, LastEntryOfANameWinsAndSystemRootIsAdded) {
    using List = std::vector<std::string>;
    struct Case {
        List entries;
        List expected;
    };
    // A name ends at its first equals sign, so EQ=a=b and EQ=c=d are the same variable and the
    // later one stays. An existing systemroot keeps its own value, C:\W, whatever its case; the
    // folder passed in is used only when there is no such entry.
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

} // namespace velto::launch
