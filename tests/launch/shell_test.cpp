// Which shell runs a Shell record's line, and with what command line; both systems'
// rules, on every system.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "launch/launch.h"
#include "launch/shell.h"
#include "launch/windows_process_setup.h"

namespace velto::launch {
namespace {

// Files by exact path; the executable ones named apart.
class Files : public FileProbe {
  public:
    // The three sets are independent. A path meant to be an executable file has to be in both
    // files and executable, since being in executable alone leaves its kind Missing.
    Files(std::set<std::string> files, std::set<std::string> executable = {},
          std::set<std::string> folders = {})
        : files_(std::move(files)), executable_(std::move(executable)),
          folders_(std::move(folders)) {}
    FileKind kind(const std::string& path) const override {
        // Folders are looked at first, so a path listed as both counts as a folder.
        if (folders_.contains(path))
            return FileKind::Directory;
        return files_.contains(path) ? FileKind::File : FileKind::Missing;
    }
    bool mayExecute(const std::string& path) const override { return executable_.contains(path); }
    bool sameFile(const std::string& a, const std::string& b) const override { return a == b; }

  private:
    std::set<std::string> files_, executable_, folders_;
};

// Builds a lookup over a fixed set of variables. The map is moved into the returned function,
// which therefore stays valid after this call ends. An unset name gives nullopt, while a variable
// set to nothing gives an empty string, so the cases can tell the two apart.
EnvironmentLookup environment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    };
}

TEST(ShellCall, OnPosixTheShellOfShellWhenItIsAnAbsoluteExecutableFileElseBinSh) {
    // "zsh" is listed as an existing executable file, so the row with SHELL=zsh can only fall back
    // because the path is relative.
    const Files files({"/bin/zsh", "/home/u/notes.txt", "zsh"}, {"/bin/zsh", "zsh"}, {"/usr/bin"});
    struct Case {
        std::map<std::string, std::string> variables;
        std::string shell;
    };
    const Case cases[] = {
        {{{"SHELL", "/bin/zsh"}}, "/bin/zsh"},
        {{}, "/bin/sh"},
        {{{"SHELL", ""}}, "/bin/sh"},
        {{{"SHELL", "zsh"}}, "/bin/sh"},               // relative
        {{{"SHELL", "/bin/fish"}}, "/bin/sh"},         // missing
        {{{"SHELL", "/home/u/notes.txt"}}, "/bin/sh"}, // not executable
        {{{"SHELL", "/usr/bin"}}, "/bin/sh"},          // a folder
    };
    for (const Case& c : cases) {
        const ProgramCall call =
            shellCall("echo $HOME | wc -c", os::HostSystem::Posix, environment(c.variables), files);
        // The line travels as a single argument after "-c", with its variable and pipe untouched,
        // and the ready-made Windows command line stays unset.
        EXPECT_EQ(call, (ProgramCall{c.shell, {"-c", "echo $HOME | wc -c"}, std::nullopt}))
            << c.shell;
    }
}

TEST(ShellCall, OnWindowsComSpecWhenItNamesAFileElseCmdInSystemRoot) {
    // No path is marked executable here, so mayExecute answers false throughout. ComSpec is still
    // accepted, because on Windows it only has to name a file; D:\tools is a folder and is
    // refused.
    const Files files({"C:\\Windows\\System32\\cmd.exe", "D:\\tools\\tcc.exe"}, {}, {"D:\\tools"});
    struct Case {
        std::map<std::string, std::string> variables;
        std::string shell;
    };
    // The fallback path is built from SystemRoot and not looked up: E:\WINNT\System32\cmd.exe is
    // not among the files, yet it is returned. A backslash at the end of SystemRoot is not
    // doubled. With neither variable set, the bare name cmd.exe is left.
    const Case cases[] = {
        {{{"ComSpec", "D:\\tools\\tcc.exe"}, {"SystemRoot", "C:\\Windows"}}, "D:\\tools\\tcc.exe"},
        {{{"ComSpec", "D:\\tools\\gone.exe"}, {"SystemRoot", "C:\\Windows"}},
         "C:\\Windows\\System32\\cmd.exe"},
        {{{"ComSpec", "D:\\tools"}, {"SystemRoot", "C:\\Windows"}},
         "C:\\Windows\\System32\\cmd.exe"},
        {{{"ComSpec", ""}, {"SystemRoot", "E:\\WINNT\\"}}, "E:\\WINNT\\System32\\cmd.exe"},
        {{}, "cmd.exe"},
    };
    for (const Case& c : cases) {
        const ProgramCall call =
            shellCall("dir /b", os::HostSystem::Windows, environment(c.variables), files);
        EXPECT_EQ(call.name, c.shell);
        EXPECT_EQ(call.args, (std::vector<std::string>{"/d", "/s", "/c", "dir /b"}));
        // The shell is quoted even when its name holds no blank, so the bare fallback gives
        // "cmd.exe" in quotes.
        EXPECT_EQ(call.windowsCommandLine, "\"" + c.shell + "\" /d /s /c \"dir /b\"");
    }
}

// cmd.exe with /s takes away the first and the last quote of what follows /c and runs
// the rest as it stands: the line keeps every quote, backslash and blank of its own.
TEST(CmdCommandLine, WrapsTheShellAndTheLineInQuotesAndNothingElse) {
    const std::string cmd = "C:\\Windows\\System32\\cmd.exe";
    struct Case {
        std::string line;
        std::string commandLine;
    };
    // Quotes inside the line are not escaped. For the last row the text after /c is "echo "", and
    // taking away its first and last quote leaves echo " as it was written. An empty line still
    // gets its pair of quotes, and blanks or backslashes at the end stay inside them.
    const Case cases[] = {
        {"dir", R"("C:\Windows\System32\cmd.exe" /d /s /c "dir")"},
        {"", R"("C:\Windows\System32\cmd.exe" /d /s /c "")"},
        {R"("C:\Program Files\App\app.exe" "a b" c)",
         R"("C:\Windows\System32\cmd.exe" /d /s /c ""C:\Program Files\App\app.exe" "a b" c")"},
        {R"(echo %USERPROFILE% & type a.txt | find "x" > out.txt)",
         R"("C:\Windows\System32\cmd.exe" /d /s /c "echo %USERPROFILE% & type a.txt | find "x" > out.txt")"},
        {"dir C:\\dir\\ \t", "\"C:\\Windows\\System32\\cmd.exe\" /d /s /c \"dir C:\\dir\\ \t\""},
        {"echo \"", R"("C:\Windows\System32\cmd.exe" /d /s /c "echo "")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cmdCommandLine(cmd, c.line), c.commandLine) << c.line;
        // A call that carries a ready command line gets it back unchanged. Its arguments are not
        // quoted again, which would put a backslash before each quote of the line.
        const ProgramCall call{cmd, {"/d", "/s", "/c", c.line}, cmdCommandLine(cmd, c.line)};
        EXPECT_EQ(windowsCommandLine(call), c.commandLine) << c.line;
    }
    // The quotes around the shell keep a path with a blank in one piece.
    EXPECT_EQ(cmdCommandLine("D:\\my tools\\tcc.exe", "ver"),
              R"("D:\my tools\tcc.exe" /d /s /c "ver")");
    // Every other call's line is quoted argument by argument, as before.
    EXPECT_EQ(windowsCommandLine(ProgramCall{"ssh", {"-v my host"}, std::nullopt}),
              "ssh \"-v my host\"");
}

TEST(ShellRecord, EchoesTheWholeLineAndRunsItThroughTheShellFromEitherMenu) {
    // A Shell line is not split into program and arguments, so this flag must make no difference
    // to the echo, the line run or the outcome.
    for (const bool alwaysOneArgument : {false, true}) {
        std::ostringstream out;
        std::vector<std::string> lines;
        const ChildOutcome outcome = launchCommand(
            "count", "echo $HOME | wc -l", "Shell", alwaysOneArgument, out,
            [](const std::string&, const std::vector<std::string>&) {
                // A call here fails the test, but an outcome must still be returned for the
                // function to have the right type.
                ADD_FAILURE() << "no program is split off a Shell line";
                return ChildOutcome::exited(0);
            },
            LineSink::Exact, FailureEnd::PressAnyKeyLine,
            [&](const std::string& line) {
                // Records the line instead of starting a shell. Status 3 differs from the 0 of the
                // program runner above, so the outcome also shows which of the two was used.
                lines.push_back(line);
                return ChildOutcome::exited(3);
            });
        EXPECT_EQ(out.str(), ">> Executing count\n> echo $HOME | wc -l\n"
                             "> error: exit status 3\n> press any key to continue\n");
        // Comparing the whole list proves that the shell runner was called once and got the
        // complete line.
        EXPECT_EQ(lines, std::vector<std::string>{"echo $HOME | wc -l"});
        EXPECT_EQ(outcome, ChildOutcome::exited(3));
    }
}

TEST(ShellRecord, OnlyTheExactTypeShellRunsThroughTheShell) {
    // The type is compared exactly: another case or a blank at the end makes the record an
    // ordinary one.
    for (const char* type : {"shell", "SHELL", "Shell ", "Command", ""}) {
        std::ostringstream out;
        std::string program;
        launchCommand(
            "n", "echo $HOME", type, false, out,
            [&](const std::string& name, const std::vector<std::string>&) {
                program = name;
                return ChildOutcome::exited(0);
            },
            LineSink::Exact, FailureEnd::PressAnyKeyLine,
            [](const std::string&) {
                ADD_FAILURE() << "not a Shell record";
                return ChildOutcome::exited(0);
            });
        // The text was split at the blank, leaving "echo" as the program. Had the program runner
        // not been called, this string would still be empty.
        EXPECT_EQ(program, "echo") << type;
    }
}

} // namespace
} // namespace velto::launch
