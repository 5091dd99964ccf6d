#include <gtest/gtest.h>

#include <csignal>

#include "launch/launch.h"
#include "posix_fixtures.h"

namespace velto {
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

const std::string pressAnyKey = "> press any key to continue\n";

class RealChild : public testing::Test {
  protected:
    Captured run(const std::string& name, const std::vector<std::string>& args) {
        return captureOutput(folder, [&] { execute(name, args); });
    }

    // The arguments the recorder received, argv[0] first.
    std::vector<std::string> recordedArguments() const {
        const std::string bytes = readFile(argvFile);
        std::vector<std::string> args;
        std::size_t start = 0;
        for (auto end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
            args.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        return args;
    }

    TempFolder folder;
    std::string argvFile = folder / "argv";
    ScopedEnvironmentVariable recorderTarget{"VELTO_ARGV_FILE", argvFile};
    ScopedEnvironmentVariable searchPath{"PATH", folder.path().string() + ":/usr/bin:/bin"};
};

TEST_F(RealChild, TheOneArgumentArrivesByteForByte) {
    std::filesystem::copy_file(VELTO_ARGV_RECORDER, folder / "recorder");
    const std::string argument = R"(she said "hi"  \\server\share\ C:\dir\ 'x' ünï ☃)"
                                 "\ttab $HOME *";
    const Captured captured = captureOutput(folder, [&] {
        launchCommand({"rec", "recorder " + argument, "Command"}, false);
    });
    EXPECT_EQ(captured.out, ">> Executing rec\n> recorder " + argument + "\n");
    EXPECT_EQ(recordedArguments(), (std::vector<std::string>{"recorder", argument}));
}

TEST_F(RealChild, TheRebuiltMenuPassesOneEmptyArgument) {
    std::filesystem::copy_file(VELTO_ARGV_RECORDER, folder / "recorder");
    const Captured captured = captureOutput(folder, [&] {
        launchCommand({"rec", "recorder", "Command"}, true);
    });
    EXPECT_EQ(captured.out, ">> Executing rec\n> recorder \n");
    EXPECT_EQ(recordedArguments(), (std::vector<std::string>{"recorder", ""}));
}

TEST_F(RealChild, ArgumentZeroIsTheNameAsWrittenAndEveryArgumentStays) {
    const std::vector<std::string> args{"", "two words", "-x", "\"q\""};
    const Captured captured = run(VELTO_ARGV_RECORDER, args);
    std::vector<std::string> expected{VELTO_ARGV_RECORDER};
    expected.insert(expected.end(), args.begin(), args.end());
    EXPECT_EQ(recordedArguments(), expected);
    EXPECT_EQ(captured.out, std::string("> ") + VELTO_ARGV_RECORDER + "  two words -x \"q\"\n");
}

TEST_F(RealChild, ANonZeroExitCodeGivesTheFailureLinesAfterTheChildsOutput) {
    for (const int code : {3, 255}) {
        const std::string script = folder / ("exit" + std::to_string(code));
        writeScript(script, "echo from the child\nexit " + std::to_string(code));
        const Captured captured = run(script, {});
        EXPECT_EQ(captured.out, "> " + script + "\nfrom the child\n> error: exit status " +
                                    std::to_string(code) + "\n" + pressAnyKey);
    }
}

TEST_F(RealChild, SuccessPrintsNothingMore) {
    writeScript(folder / "ok", "echo fine");
    EXPECT_EQ(run("ok", {"a b"}).out, "> ok a b\nfine\n");
}

TEST_F(RealChild, TheChildsStandardErrorReachesTheProgramsStandardError) {
    writeScript(folder / "ssh", "echo 'ssh: Could not resolve hostname nowhere' >&2\nexit 255");
    const Captured captured = run("ssh", {"nowhere"});
    EXPECT_EQ(captured.err, "ssh: Could not resolve hostname nowhere\n");
    EXPECT_EQ(captured.out, "> ssh nowhere\n> error: exit status 255\n" + pressAnyKey);
}

TEST_F(RealChild, TheChildReadsTheProgramsStandardInput) {
    writeFile(folder / "input", "typed line\n");
    writeScript(folder / "reader", "read line\necho \"got $line\"");
    const RedirectedDescriptor input(STDIN_FILENO, folder / "input", O_RDONLY);
    EXPECT_EQ(run("reader", {}).out, "> reader\ngot typed line\n");
}

TEST_F(RealChild, NotFound) {
    const ScopedEnvironmentVariable onlyFolder("PATH", folder.path().string());
    EXPECT_EQ(run("tail", {"-f"}).out,
              "> tail -f\n> error: exec: \"tail\": executable file not found in $PATH\n" +
                  pressAnyKey);
}

TEST_F(RealChild, AProgramInTheCurrentDirectoryRunsOnlyWhenNamedWithAPath) {
    const ScopedCurrentDirectory inFolder(folder.path());
    std::filesystem::create_directories(folder / "bin");
    writeScript(folder / "bin/prog", "echo ran prog");
    const ScopedEnvironmentVariable relativeFolder("PATH", "/usr/bin:bin");
    EXPECT_EQ(run("prog", {}).out,
              "> prog\n> error: exec: \"prog\": cannot run executable found relative to "
              "current directory\n" +
                  pressAnyKey);
    EXPECT_EQ(run("bin/prog", {}).out, "> bin/prog\nran prog\n");

    writeScript(folder / "here", "echo ran here");
    const ScopedEnvironmentVariable emptyElement("PATH", "/usr/bin::/bin");
    EXPECT_EQ(run("here", {}).out,
              "> here\n> error: exec: \"here\": cannot run executable found relative to "
              "current directory\n" +
                  pressAnyKey);
    EXPECT_EQ(run("./here", {}).out, "> ./here\nran here\n");
}

TEST_F(RealChild, AFileThatCannotBeStartedGivesTheSystemsMessage) {
    const ScopedCurrentDirectory inFolder(folder.path());
    writeFile(folder / "notes", "just text\n", 0644);
    EXPECT_EQ(run("./notes", {}).out,
              "> ./notes\n> error: fork/exec ./notes: Permission denied\n" + pressAnyKey);
    EXPECT_EQ(run("./missing", {}).out,
              "> ./missing\n> error: exec: \"./missing\": file does not exist\n" + pressAnyKey);
}

TEST_F(RealChild, AChildKilledByASignalIsReportedByTheSignalsName) {
    writeScript(folder / "killed", "kill -KILL $$");
    writeScript(folder / "terminated", "kill -TERM $$");
    EXPECT_EQ(run("killed", {}).out, "> killed\n> error: signal: killed\n" + pressAnyKey);
    EXPECT_EQ(run("terminated", {}).out,
              "> terminated\n> error: signal: terminated\n" + pressAnyKey);
}

TEST_F(RealChild, TheChildStartsWithDefaultSignalHandling) {
    // The program ignores SIGINT and blocks SIGTERM; the child must not inherit either.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGINT, &ignore, &previous);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigset_t previousMask;
    sigprocmask(SIG_BLOCK, &term, &previousMask);

    writeScript(folder / "interrupted", "kill -INT $$\nexit 0");
    writeScript(folder / "terminated", "kill -TERM $$\nexit 0");
    const std::string interrupted = run("interrupted", {}).out;
    const std::string terminated = run("terminated", {}).out;

    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    sigaction(SIGINT, &previous, nullptr);
    EXPECT_EQ(interrupted, "> interrupted\n> error: signal: interrupt\n" + pressAnyKey);
    EXPECT_EQ(terminated, "> terminated\n> error: signal: terminated\n" + pressAnyKey);
}

} // namespace
} // namespace velto
