/*
 * Starts real child processes on a POSIX system and compares, as exact text, what the launcher
 * prints and what the child receives. The fixture makes a temporary folder, puts it first on PATH
 * and names a file in it through VELTO_ARGV_FILE. A test places a script or the recorder there,
 * launches it under output capture and compares the captured text. The recorder leaves its
 * arguments in the named file, from which the fixture reads them back. Expected output begins with
 * the launcher's echo of the call, goes on with the child's own output and ends with two more
 * lines if the child failed.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "launch/launch.h"
#include "posix_fixtures.h"

namespace velto::launch {
namespace {

using testing_posix::Captured;
using testing_posix::captureOutput;
using testing_posix::readFile;
using testing_posix::RedirectedDescriptor;
using testing_posix::ScopedCurrentDirectory;
using testing_posix::ScopedEnvironmentVariable;
using testing_posix::TempFolder;
using testing_posix::writeFile;
using testing_posix::writeScript;

std::string failureLines(const std::string& errorText) {
    return "> error: " + errorText + "\n> press any key to continue\n";
}

class RealChild : public testing::Test {
  protected:
    // Uses the form of execute that takes no stream, so the launcher's lines and the child's
    // output land in one capture, in the order they were written.
    Captured run(const std::string& name, const std::vector<std::string>& args) {
        return captureOutput(folder, [&] { execute(name, args); });
    }

    // The arguments the recorder received, argv[0] first.
    std::vector<std::string> recordedArguments() const {
        const std::string bytes = readFile(argvFile);
        std::vector<std::string> args;
        std::size_t start = 0;
        // A NUL ends each argument instead of standing between two, so empty arguments survive:
        // "recorder\0\0" gives {"recorder", ""}. Bytes after the last NUL are dropped, and empty
        // input gives an empty vector.
        for (auto end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
            args.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        return args;
    }

    // Must stay first: the members below are initialised from it in declaration order, and
    // destruction in reverse order lets it outlive them.
    TempFolder folder;
    std::string argvFile = folder / "argv";
    ScopedEnvironmentVariable recorderTarget{"VELTO_ARGV_FILE", argvFile};
    // With the folder in front, a script named "ssh" or "tail" is found before the system's
    // program of that name.
    ScopedEnvironmentVariable searchPath{"PATH", folder.path().string() + ":/usr/bin:/bin"};
};

TEST_F(RealChild, TheOneArgumentArrivesByteForByte) {
    std::filesystem::copy_file(VELTO_ARGV_RECORDER, folder / "recorder");
    // A shell would change nearly all of this: quotes, the double space, backslashes, $HOME and *.
    // The first literal is raw so that its backslashes count as written; the second is an ordinary
    // one, so its \t is a real tab.
    const std::string argument = R"(she said "hi"  \\server\share\ C:\dir\ 'x' ünï ☃)"
                                 "\ttab $HOME *";
    const Captured captured = captureOutput(
        folder, [&] { launchCommand("rec", "recorder " + argument, "Command", false); });
    EXPECT_EQ(captured.out, ">> Executing rec\n> recorder " + argument + "\n");
    EXPECT_EQ(recordedArguments(), (std::vector<std::string>{"recorder", argument}));
}

TEST_F(RealChild, TheRebuiltMenuPassesOneEmptyArgument) {
    std::filesystem::copy_file(VELTO_ARGV_RECORDER, folder / "recorder");
    // The last argument, true, asks for one argument even though the line has no space. The echo
    // joins name and arguments with spaces, so the empty argument shows as a space at the end of
    // "> recorder ".
    const Captured captured =
        captureOutput(folder, [&] { launchCommand("rec", "recorder", "Command", true); });
    EXPECT_EQ(captured.out, ">> Executing rec\n> recorder \n");
    EXPECT_EQ(recordedArguments(), (std::vector<std::string>{"recorder", ""}));
}

TEST_F(RealChild, ArgumentZeroIsTheNameAsWrittenAndEveryArgumentStays) {
    const std::vector<std::string> args{"", "two words", "-x", "\"q\""};
    const Captured captured = run(VELTO_ARGV_RECORDER, args);
    std::vector<std::string> expected{VELTO_ARGV_RECORDER};
    expected.insert(expected.end(), args.begin(), args.end());
    EXPECT_EQ(recordedArguments(), expected);
    // The empty first argument leaves two spaces after the name, and the echo adds no quotes
    // around "two words".
    EXPECT_EQ(captured.out, std::string("> ") + VELTO_ARGV_RECORDER + "  two words -x \"q\"\n");
}

TEST_F(RealChild, ANonZeroExitCodeGivesTheFailureLinesAfterTheChildsOutput) {
    // 255 is the largest status a POSIX child can pass on through a normal exit, which keeps only
    // eight bits.
    for (const int code : {3, 255}) {
        const std::string script = folder / ("exit" + std::to_string(code));
        writeScript(script, "echo from the child\nexit " + std::to_string(code));
        const Captured captured = run(script, {});
        // The child's line between the echo and the failure lines shows two orderings: the echo is
        // flushed before the child starts, and the launcher waits for the child before it reports.
        EXPECT_EQ(captured.out, "> " + script + "\nfrom the child\n" +
                                    failureLines("exit status " + std::to_string(code)));
    }
}

TEST_F(RealChild, SuccessPrintsNothingMore) {
    writeScript(folder / "ok", "echo fine");
    EXPECT_EQ(run("ok", {"a b"}).out, "> ok a b\nfine\n");
}

TEST_F(RealChild, TheChildsStandardErrorReachesTheProgramsStandardError) {
    writeScript(folder / "ssh", "echo 'ssh: Could not resolve hostname nowhere' >&2\nexit 255");
    const Captured captured = run("ssh", {"nowhere"});
    // The child's message is expected on standard error alone, while the launcher's failure lines
    // go to standard output.
    EXPECT_EQ(captured.err, "ssh: Could not resolve hostname nowhere\n");
    EXPECT_EQ(captured.out, "> ssh nowhere\n" + failureLines("exit status 255"));
}

TEST_F(RealChild, TheChildReadsTheProgramsStandardInput) {
    writeFile(folder / "input", "typed line\n");
    writeScript(folder / "reader", "read line\necho \"got $line\"");
    // The child inherits descriptor 0, so its "read" takes the line from this file. The
    // redirection has to be in place before the launch.
    const RedirectedDescriptor input(STDIN_FILENO, folder / "input", O_RDONLY);
    EXPECT_EQ(run("reader", {}).out, "> reader\ngot typed line\n");
}

TEST_F(RealChild, NotFound) {
    // Replaces the fixture's PATH for this test; with /usr/bin still on it, the system's own tail
    // would be found and run.
    const ScopedEnvironmentVariable onlyFolder("PATH", folder.path().string());
    EXPECT_EQ(run("tail", {"-f"}).out,
              "> tail -f\n" + failureLines("exec: \"tail\": executable file not found in $PATH"));
}

TEST_F(RealChild, AProgramInTheCurrentDirectoryRunsOnlyWhenNamedWithAPath) {
    // Relative PATH elements resolve against the current directory, so it must be the folder that
    // holds the scripts.
    const ScopedCurrentDirectory inFolder(folder.path());
    std::filesystem::create_directories(folder / "bin");
    struct Case {
        std::string searchPath; // holding a relative or an empty element
        std::string name;
        std::string nameWithPath;
    };
    // "bin" in the first PATH is relative, and the empty element between the two colons of the
    // second means the current directory. The search therefore finds bin/prog and ./here, but
    // refuses to run them. A name with a slash skips the search, so the same files run when named
    // that way.
    for (const Case& c :
         {Case{"/usr/bin:bin", "prog", "bin/prog"}, Case{"/usr/bin::/bin", "here", "./here"}}) {
        writeScript(folder / c.nameWithPath, "echo ran " + c.name);
        const ScopedEnvironmentVariable relativeElement("PATH", c.searchPath);
        EXPECT_EQ(
            run(c.name, {}).out,
            "> " + c.name + "\n" +
                failureLines("exec: \"" + c.name +
                             "\": cannot run executable found relative to current directory"));
        EXPECT_EQ(run(c.nameWithPath, {}).out, "> " + c.nameWithPath + "\nran " + c.name + "\n");
    }
}

TEST_F(RealChild, AFileThatCannotBeStartedGivesTheSystemsMessage) {
    const ScopedCurrentDirectory inFolder(folder.path());
    // Mode 0644 has no execute permission, so the file is found but the system refuses to start
    // it. The missing file below fails earlier, with "exec:" in place of "fork/exec".
    writeFile(folder / "notes", "just text\n", 0644);
    EXPECT_EQ(run("./notes", {}).out,
              "> ./notes\n" + failureLines("fork/exec ./notes: Permission denied"));
    EXPECT_EQ(run("./missing", {}).out,
              "> ./missing\n" + failureLines("exec: \"./missing\": file does not exist"));
}

TEST_F(RealChild, AChildKilledByASignalIsReportedByTheSignalsName) {
    // $$ is the shell's own process id, so the script ends itself by the signal and has no exit
    // status to report.
    writeScript(folder / "killed", "kill -KILL $$");
    writeScript(folder / "terminated", "kill -TERM $$");
    EXPECT_EQ(run("killed", {}).out, "> killed\n" + failureLines("signal: killed"));
    EXPECT_EQ(run("terminated", {}).out, "> terminated\n" + failureLines("signal: terminated"));
}

TEST_F(RealChild, TheChildStartsWithDefaultSignalHandling) {
    // The program ignores SIGINT and blocks SIGTERM; the child must not inherit either.
    struct sigaction ignore {};
    // An ignored signal and the blocked mask both survive exec, whereas a handler is reset to the
    // default. The launcher therefore has to undo these two states in the child itself.
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGINT, &ignore, &previous);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigset_t previousMask;
    sigprocmask(SIG_BLOCK, &term, &previousMask);

    // "exit 0" is reached only if the signal had no effect. The run would then count as a success,
    // print no failure lines and fail the comparison below.
    writeScript(folder / "interrupted", "kill -INT $$\nexit 0");
    writeScript(folder / "terminated", "kill -TERM $$\nexit 0");
    const std::string interrupted = run("interrupted", {}).out;
    const std::string terminated = run("terminated", {}).out;

    // The mask and the SIGINT setting belong to the test process, so both are put back before the
    // results are compared and before another test runs.
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    sigaction(SIGINT, &previous, nullptr);
    EXPECT_EQ(interrupted, "> interrupted\n" + failureLines("signal: interrupt"));
    EXPECT_EQ(terminated, "> terminated\n" + failureLines("signal: terminated"));
}

} // namespace
} // namespace velto::launch
