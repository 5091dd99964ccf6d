/*
 * Tables of home folders and the expected command file paths pin down how windowsCommandsPath and
 * posixCommandsPath clean a home and append .commands.json. Homes go in and come out as plain
 * text, so no folder has to exist and both tables run in the same build.
 */
#include <gtest/gtest.h>

#include "store/commands_path.h"

namespace velto::store {
namespace {

struct PathCase {
    std::string home;
    std::string path;
};

TEST(CommandsPath, WindowsRules) {
    const PathCase cases[] = {
        {R"(C:\Users\user)", R"(C:\Users\user\.commands.json)"},
        {R"(C:\Users\user\)", R"(C:\Users\user\.commands.json)"},
        {R"(C:\Users\user/)", R"(C:\Users\user\.commands.json)"},
        {R"(C:/Users/user)", R"(C:\Users\user\.commands.json)"},
        {R"(C:\Users\\/user\\)", R"(C:\Users\user\.commands.json)"},
        {R"(C:\Users\.\user\.)", R"(C:\Users\user\.commands.json)"},
        {R"(C:\Users\other\..\user)", R"(C:\Users\user\.commands.json)"},
        {R"(C:\Users\user\..)", R"(C:\Users\.commands.json)"},
        {R"(C:\..\..\user)", R"(C:\user\.commands.json)"},
        {R"(C:)", R"(C:.commands.json)"},
        {R"(d:)", R"(d:.commands.json)"},
        {R"(C:\)", R"(C:\.commands.json)"},
        {R"(C:dir)", R"(C:dir\.commands.json)"},
        {R"(C:..\dir)", R"(C:..\dir\.commands.json)"},
        {R"(\Users\user)", R"(\Users\user\.commands.json)"},
        {R"(relative\dir)", R"(relative\dir\.commands.json)"},
        {R"(..\home)", R"(..\home\.commands.json)"},
        {R"(a\..)", R"(.commands.json)"},
        // A UNC home keeps its leading double backslash: it names a share, not a folder.
        {R"(\\server\share\user)", R"(\\server\share\user\.commands.json)"},
        {R"(\\server\share\user\)", R"(\\server\share\user\.commands.json)"},
        {R"(//server/share//user/)", R"(\\server\share\user\.commands.json)"},
        {R"(\\server\share\..\..\user)", R"(\\server\share\user\.commands.json)"},
        {R"(\\server\share)", R"(\\server\share\.commands.json)"},
    };
    for (const PathCase& c : cases) {
        // The loop shares this one check, so the home tells which row failed.
        EXPECT_EQ(windowsCommandsPath(c.home), c.path) << "home: " << c.home;
    }
}

// A ".." with nothing left to cancel stays in a relative home: in ./a/../../b the first removes a,
// the second remains, giving ../b. When a/.. leaves nothing, no slash is added, since
// /.commands.json would lie in the root.
TEST(CommandsPath, PosixRules) {
    const PathCase cases[] = {
        {"/home/user", "/home/user/.commands.json"},
        {"/home/user/", "/home/user/.commands.json"},
        {"/home//user///", "/home/user/.commands.json"},
        {"//home/user", "/home/user/.commands.json"},
        {"/home/./user/.", "/home/user/.commands.json"},
        {"/home/other/../user", "/home/user/.commands.json"},
        {"/home/user/..", "/home/.commands.json"},
        {"/../../home/user", "/home/user/.commands.json"},
        {"/", "/.commands.json"},
        {"home", "home/.commands.json"},
        {"../home", "../home/.commands.json"},
        {"a/..", ".commands.json"},
        {"./a/../../b", "../b/.commands.json"},
        {R"(C:\x)", R"(C:\x/.commands.json)"}, // a backslash is an ordinary character here
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(posixCommandsPath(c.home), c.path) << "home: " << c.home;
    }
}

} // namespace
} // namespace velto::store
