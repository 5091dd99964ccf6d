/*
 * Starts real child processes on Windows and checks both the launcher's printed lines and the
 * arguments that reach the child. The fixture makes a temporary folder the current directory and
 * unsets the variables that would alter program lookup or the recorder's exit code; a test
 * overrides them for a scope where it needs to. A test typically copies the recorder into a folder
 * under a chosen name, launches it, then reads back which file ran and with what arguments. The
 * launcher writes to a string stream passed in by the test, so the child's own output never mixes
 * with it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <sstream>

#include "launch/launch.h"
#include "os/windows/utf16.h"
#include "support/files.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace velto::launch {
namespace {

namespace fs = std::filesystem;
using testing_support::pathFromUtf8;
using testing_support::readFile;
using testing_support::ScopedCurrentDirectory;
using testing_support::ScopedEnvironmentVariable;
using testing_support::TempFolder;
using testing_support::utf8;
using testing_support::writeFile;

// The folder of the running test program, where the build puts the recorder too.
fs::path ownFolder() {
    wchar_t self[MAX_PATH];
    // A null module handle asks for the running program's own file. The returned length leaves out
    // the terminating NUL, so it serves directly as the string's length.
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    return fs::path(std::wstring(self, length)).parent_path();
}

std::string failureLines(const std::string& errorText) {
    return "> error: " + errorText + "\n> press any key to continue\n";
}

// What the recorder wrote: the file it runs from, then its arguments, argv[0] first.
struct Recorded {
    std::string program;
    std::vector<std::string> args;
};

class WindowsChild : public testing::Test {
  protected:
    // Runs the real launcher; returns what it printed.
    std::string run(const std::string& name, const std::vector<std::string>& args) {
        std::ostringstream out;
        // Passing runProgram explicitly selects the form of execute that takes a stream and a
        // runner, here with the real runner.
        execute(name, args, out, runProgram);
        return out.str();
    }

    // Places a copy of the recorder in `folder` under `fileName`.
    void placeRecorder(const fs::path& folder, const std::string& fileName) const {
        fs::create_directories(folder);
        // Without an overwrite option copy_file fails if the target exists, so a test can place
        // each file name only once in a folder.
        fs::copy_file(ownFolder() / VELTO_ARGV_RECORDER_NAME, folder / pathFromUtf8(fileName));
    }

    Recorded recorded() const {
        const std::string bytes = readFile(pathFromUtf8(argvFile));
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Each entry ends with a NUL, so an empty argument is kept as an empty string instead of
        // vanishing.
        for (auto end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
            parts.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        // With no complete entry there is no front element, and begin() + 1 would point past the
        // end; an empty Recorded is returned instead.
        if (parts.empty())
            return {};
        return {parts.front(), {parts.begin() + 1, parts.end()}};
    }

    // The file a recorder in `folder` under `fileName` runs from, as it reports it.
    std::string recorderPath(const fs::path& folder, const std::string& fileName) const {
        // The folder is resolved to its full name, with links followed, so that it can be compared
        // as text with the path the recorder reports. It must already exist, or canonical throws.
        return utf8(fs::canonical(folder) / pathFromUtf8(fileName));
    }

    // Non-ASCII in the folder's name: paths, the environment and the command line all
    // cross the UTF-8 / UTF-16 boundary.
    TempFolder temp{"velto-l\xC3\xA4unch-"};
    // The members are initialised in declaration order, and each of path, argvFile and
    // recorderTarget needs the one before it.
    fs::path path = temp.path();
    std::string argvFile = utf8(path / "argv");
    ScopedEnvironmentVariable recorderTarget{"VELTO_ARGV_FILE", argvFile};
    // nullopt leaves the variable unset, so the values of the machine running the tests cannot
    // influence a result.
    ScopedEnvironmentVariable exitCode{"VELTO_EXIT_CODE", std::nullopt};
    ScopedEnvironmentVariable pathExt{"PATHEXT", std::nullopt};
    ScopedEnvironmentVariable noCurrentDirectory{"NoDefaultCurrentDirectoryInExePath",
                                                 std::nullopt};
    // Declared last and so destroyed first, before temp: Windows does not delete a folder that is
    // still a process's current directory.
    ScopedCurrentDirectory inFolder{path};
};

TEST_F(WindowsChild, EveryArgumentArrivesUnchanged) {
    placeRecorder(path, "recorder.exe");
    // A Windows process receives one command line, not a list, so the launcher must quote
    // arguments such that the child splits them back the same way. A backslash is special only
    // before a quote: in "C:\dir with space\" the last one would escape the closing quote unless
    // doubled. "*" and "%PATH%" stay as they are because no shell reads them.
    const std::vector<std::string> args{
        "",
        "two words",
        "she said \"hi\"",
        "\"",
        "trailing\\",
        "C:\\dir with space\\",
        "\\\\server\\share\\",
        "a\\\\\"b",
        "tab\there",
        "-v myserver",
        "\xC3\xBCn\xC3\xAF \xE2\x98\x83",
        "*",
        "%PATH%",
    };
    const std::string printed = run(".\\recorder", args);
    std::vector<std::string> expected{".\\recorder"};
    expected.insert(expected.end(), args.begin(), args.end());
    EXPECT_EQ(recorded().args, expected);
    // Fourteen characters cover the "> ", the eleven-character name.. and two spaces, the second
    // of which follows the empty first argument.
    EXPECT_EQ(printed.substr(0, 14), "> .\\recorder  ");
}

TEST_F(WindowsChild, TheSavedCommandLineArrivesAsOneArgument) {
    placeRecorder(path, "recorder.exe");
    std::ostringstream out;
    const std::string argument = "she said \"hi\"  C:\\dir\\ \\\\server\\share\\ x\\";
    launchCommand("rec", ".\\recorder " + argument, "Command", false, out, runProgram);
    // The echo shows the text as saved, without the quoting that the command line for the child
    // needs.
    EXPECT_EQ(out.str(), ">> Executing rec\n> .\\recorder " + argument + "\n");
    EXPECT_EQ(recorded().args, (std::vector<std::string>{".\\recorder", argument}));
}

// A Shell record runs through cmd.exe: its quotes, its variables and "&" are cmd's.
TEST_F(WindowsChild, AShellRecordRunsItsWholeLineThroughCmd) {
    placeRecorder(path, "recorder.exe");
    const ScopedEnvironmentVariable word{"VELTO_WORD", "two-words"};
    std::ostringstream out;
    // cmd removes the quotes around "a b", replaces %VELTO_WORD% and takes "&" as the start of a
    // second command. "exit 4" then sets cmd's own exit code, which is the one reported. Had the
    // line been split and started directly, "&", "exit" and "4" would have reached the recorder.
    const std::string line = R"(recorder.exe "a b" %VELTO_WORD% & exit 4)";
    const ChildOutcome outcome = launchCommand("rec", line, "Shell", false, out, runProgram);
    EXPECT_EQ(out.str(), ">> Executing rec\n> " + line + "\n" + failureLines("exit status 4"));
    EXPECT_EQ(outcome, ChildOutcome::exited(4));
    EXPECT_EQ(recorded().args, (std::vector<std::string>{"recorder.exe", "a b", "two-words"}));
}

TEST_F(WindowsChild, ExitCodesAreReportedDecimalBelow65536AndHexFromThere) {
    placeRecorder(path, "recorder.exe");
    // The codes are text because they travel to the recorder through VELTO_EXIT_CODE. The pair
    // 65535 and 65536 pins the switch: the second is printed as 0x10000.
    const struct {
        const char* code;
        std::string printed;
    } cases[] = {
        {"0", ""},
        {"3", failureLines("exit status 3")},
        {"65535", failureLines("exit status 65535")},
        {"65536", failureLines("exit status 0x10000")},
        {"3221225477", failureLines("exit status 0xc0000005")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const ScopedEnvironmentVariable code{"VELTO_EXIT_CODE", c.code};
        EXPECT_EQ(run(".\\recorder", {}), "> .\\recorder\n" + c.printed);
    }
}

TEST_F(WindowsChild, ABatchFileRunsWithItsArgumentAndExitCode) {
    // %~1 is the first argument without its surrounding quotes. No space stands before ">", since
    // echo would write it to the file too; echo ends the line with CR LF, hence the "\r\n"
    // expected below.
    writeFile(path / "script.bat", "@echo off\r\n"
                                   "echo %~1> \"%VELTO_ARGV_FILE%\"\r\n"
                                   "exit /b 7\r\n");
    // This is the current directory too, but its full name on PATH lets the bare name "script"
    // run.
    const ScopedEnvironmentVariable searchPath{"PATH", utf8(path)};
    EXPECT_EQ(run("script", {"two words"}), "> script two words\n" + failureLines("exit status 7"));
    EXPECT_EQ(readFile(pathFromUtf8(argvFile)), "two words\r\n");
}

TEST_F(WindowsChild, WithinAFolderTheExtensionListDecides) {
    const fs::path first = path / "first";
    placeRecorder(first, "tool.com");
    placeRecorder(first, "tool.exe");
    const ScopedEnvironmentVariable searchPath{"PATH", utf8(first)};
    {
        SCOPED_TRACE("PATHEXT unset: .com before .exe");
        EXPECT_EQ(run("tool", {}), "> tool\n");
        // The printed line is the same whichever file ran, so only the path reported by the
        // recorder tells them apart.
        EXPECT_EQ(recorded().program, recorderPath(first, "tool.com"));
    }
    {
        SCOPED_TRACE("PATHEXT set: its order");
        const ScopedEnvironmentVariable order{"PATHEXT", ".EXE;.COM"};
        EXPECT_EQ(run("tool", {}), "> tool\n");
        EXPECT_EQ(recorded().program, recorderPath(first, "tool.exe"));
    }
    {
        SCOPED_TRACE("a name with an extension is first tried as written");
        // PATHEXT is unset again here, so .com comes first. If an extension were added before
        // trying the name as written, "tool.exe" would run this file.
        placeRecorder(first, "tool.exe.com");
        EXPECT_EQ(run("tool.exe", {}), "> tool.exe\n");
        EXPECT_EQ(recorded().program, recorderPath(first, "tool.exe"));
    }
}

TEST_F(WindowsChild, AnEarlierSearchFolderWinsWhateverTheExtension) {
    const fs::path first = path / "first", second = path / "second";
    placeRecorder(first, "tool.exe");
    placeRecorder(second, "tool.com");
    // The search finishes one folder, with all its extensions, before it goes to the next. Going
    // by extension first would pick tool.com from the second folder.
    const ScopedEnvironmentVariable searchPath{"PATH", utf8(first) + ";" + utf8(second)};
    EXPECT_EQ(run("tool", {}), "> tool\n");
    EXPECT_EQ(recorded().program, recorderPath(first, "tool.exe"));
}

TEST_F(WindowsChild, AProgramInTheCurrentDirectoryRunsOnlyWhenNamedWithAPath) {
    placeRecorder(path, "here.exe");
    const fs::path elsewhere = path / "elsewhere";
    placeRecorder(elsewhere, "here.exe");
    // A copy that could run is on PATH, yet the one in the current directory is met first and ends
    // the search with a refusal; the launcher does not go on to the other copy.
    const ScopedEnvironmentVariable searchPath{"PATH", utf8(elsewhere)};
    EXPECT_EQ(run("here", {}),
              "> here\n" + failureLines("exec: \"here\": cannot run executable found relative "
                                        "to current directory"));
    // The recorder would have created this file, so its absence shows that neither copy ran.
    EXPECT_FALSE(fs::exists(pathFromUtf8(argvFile)));

    EXPECT_EQ(run(".\\here", {}), "> .\\here\n");
    EXPECT_EQ(recorded().program, recorderPath(path, "here.exe"));
}

TEST_F(WindowsChild, TheCurrentDirectoryFirstOnTheSearchPathByItsFullNameRuns) {
    placeRecorder(path, "here.exe");
    // The same file as in the refused case is now reached through the full name of its folder, not
    // just through the implied current directory, and so it runs.
    const ScopedEnvironmentVariable searchPath{"PATH", utf8(fs::canonical(path))};
    EXPECT_EQ(run("here", {}), "> here\n");
    EXPECT_EQ(recorded().program, recorderPath(path, "here.exe"));
}

TEST_F(WindowsChild, WithoutTheCurrentDirectoryAProgramOnlyThereIsNotFound) {
    placeRecorder(path, "here.exe");
    // This folder is never created, so PATH offers nothing. With the variable below set, the
    // current directory is not searched either, and the result is "not found" instead of the
    // refusal.
    const ScopedEnvironmentVariable searchPath{"PATH", utf8(path / "empty")};
    const ScopedEnvironmentVariable skip{"NoDefaultCurrentDirectoryInExePath", "1"};
    EXPECT_EQ(run("here", {}),
              "> here\n" + failureLines("exec: \"here\": executable file not found in %PATH%"));
}

TEST_F(WindowsChild, MissingProgramsAreReportedByTheirQuotedName) {
    const ScopedEnvironmentVariable searchPath{"PATH", utf8(path)};
    EXPECT_EQ(run("tail", {"-f"}),
              "> tail -f\n" + failureLines("exec: \"tail\": executable file not found in %PATH%"));
    // The error quotes the name and escapes it, so the single backslash of the echo appears
    // doubled there.
    EXPECT_EQ(run(".\\nothing", {}),
              "> .\\nothing\n" + failureLines("exec: \".\\\\nothing\": file does not exist"));
    // An empty name still gets its echo: the separating space before "x" makes two spaces after
    // ">".
    EXPECT_EQ(run("", {"x"}), ">  x\n" + failureLines("exec: no command"));
}

TEST_F(WindowsChild, AFileTheSystemRefusesToStartGivesItsMessage) {
    // The .exe extension lets the lookup succeed, so the failure comes from the system's attempt
    // to start the file.
    writeFile(path / "broken.exe", "this is not a program");
    const std::string printed = run(".\\broken", {});
    const std::string start = "> .\\broken\n> error: fork/exec .\\broken.exe: ";
    // The error names the file found, extension included, not the name as typed. An ASSERT is
    // needed because the offsets below count on this prefix.
    ASSERT_EQ(printed.substr(0, start.size()), start) << printed;
    const std::string message =
        printed.substr(start.size(), printed.find('\n', start.size()) - start.size());
    EXPECT_FALSE(message.empty());
    // The system's wording varies with its language, so only its shape is checked: the message is
    // one line, directly followed by the closing line.
    EXPECT_TRUE(printed.ends_with(message + "\n> press any key to continue\n")) << printed;
}

} // namespace
} // namespace velto::launch
