// A Shell record run for real: through $SHELL, or /bin/sh when SHELL names no
// executable file.
#include <gtest/gtest.h>

#include "launch/launch.h"
#include "posix_fixtures.h"

namespace velto::launch {
namespace {

using testing_posix::captureOutput;
using testing_posix::ScopedEnvironmentVariable;
using testing_posix::TempFolder;
using testing_posix::writeFile;
using testing_posix::writeScript;

TEST(ShellRecordRun, PipesVariablesAndQuotesAreTheShells) {
    const TempFolder folder;
    const ScopedEnvironmentVariable shell("SHELL", "/bin/sh");
    const ScopedEnvironmentVariable word("VELTO_WORD", "two words");
    const auto captured = captureOutput(folder, [] {
        // printf repeats its format for each operand. The quoted variable stays one operand, so
        // with "a" there are two lines and wc prints 2; split at its blank it would give 3.
        launchCommand("count", R"(printf '%s\n' "$VELTO_WORD" a | wc -l; echo "$VELTO_WORD")",
                      "Shell", false);
    });
    EXPECT_EQ(captured.out, ">> Executing count\n"
                            R"(> printf '%s\n' "$VELTO_WORD" a | wc -l; echo "$VELTO_WORD")"
                            "\n2\ntwo words\n");
}

TEST(ShellRecordRun, TheShellNamedBySHELLRunsTheLineElseBinSh) {
    const TempFolder folder;
    const std::string ownShell = folder / "own-shell";
    writeScript(ownShell, "echo \"own shell: $1 $2\"");
    const std::string notExecutable = folder / "plain-file";
    writeFile(notExecutable, "#!/bin/sh\necho never\n", 0644);
    struct Case {
        std::string shell;
        std::string output;
    };
    // The script prints its first two arguments, which shows that a shell gets "-c" and then the
    // line with $0 not yet expanded. /bin/sh expands $0 to its own path, so that output names the
    // shell that ran. The last row is a relative path and is passed over.
    const Case cases[] = {
        {ownShell, "own shell: -c echo from $0\n"},
        {notExecutable, "from /bin/sh\n"},
        {"own-shell", "from /bin/sh\n"},
    };
    for (const Case& c : cases) {
        const ScopedEnvironmentVariable shell("SHELL", c.shell);
        const auto captured =
            captureOutput(folder, [] { launchCommand("s", "echo from $0", "Shell", false); });
        EXPECT_EQ(captured.out, ">> Executing s\n> echo from $0\n" + c.output) << c.shell;
    }
}

TEST(ShellRecordRun, TheShellsExitStatusAndALineHoldingANulAreReportedAsForAnyProgram) {
    const TempFolder folder;
    const ScopedEnvironmentVariable shell("SHELL", "/bin/sh");
    auto captured = captureOutput(folder, [] {
        // The shell's own exit status comes back as the outcome, and the error line is printed
        // from it.
        EXPECT_EQ(launchCommand("f", "exit 7", "Shell", false), ChildOutcome::exited(7));
    });
    EXPECT_EQ(captured.out, ">> Executing f\n> exit 7\n> error: exit status 7\n"
                            "> press any key to continue\n");
    captured = captureOutput(folder, [] {
        // The length is given because a string built from the bare literal would end at the NUL: 8
        // keeps "echo a", the NUL and "b", while the literal alone would give the 6 characters
        // before it.
        EXPECT_EQ(runThroughShell(std::string("echo a\0b", 8)).ending,
                  ChildOutcome::Ending::NotStarted);
    });
}

} // namespace
} // namespace velto::launch
