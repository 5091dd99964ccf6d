/*
 * Checks the launch sequence with runners that return a chosen outcome, so that no program has to
 * start. launchCommand prints the ">> " announcement and splits the saved line into a name and at
 * most one argument; the "> " echo, the run and the failure lines follow. execute begins at the
 * echo, with the name and arguments already separate. Output is collected in a stream, which lets
 * the tests compare its text, flushing and terminal escaping exactly.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "launch/launch.h"

namespace velto::launch {
namespace {

// A saved command's three texts, in the record's order.
struct SavedTexts {
    // The views do not own their text; the cases below fill them from string literals, which live
    // as long as the program.
    std::string_view name;
    std::string_view commandLine;
    std::string_view type;
};

struct LaunchCase {
    const char* what;
    SavedTexts record;
    // Matters only for a line without a space: true passes one empty argument, false passes none.
    bool alwaysOneArgument;
    std::string expectedOutput;
    std::string expectedName;
    std::vector<std::string> expectedArgs;
};

// GoogleTest finds this through the namespace of LaunchCase, so it must stay in the same one; a
// failing case is then shown by its description.
void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.what;
}

class LaunchSequence : public testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchSequence, AnnouncesEchoesAndRunsTheSplitCall) {
    const LaunchCase& c = GetParam();
    std::ostringstream out;
    // The captured name and arguments would show only the last call, so the count is what reveals
    // a second one.
    int calls = 0;
    std::string name;
    std::vector<std::string> args;
    launchCommand(c.record.name, c.record.commandLine, c.record.type, c.alwaysOneArgument, out,
                  [&](const std::string& n, const std::vector<std::string>& a) {
                      ++calls, name = n, args = a;
                      return ChildOutcome::exited(0);
                  });
    EXPECT_EQ(out.str(), c.expectedOutput);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(name, c.expectedName);
    EXPECT_EQ(args, c.expectedArgs);
}

using Args = std::vector<std::string>;

// Only the first space separates: "ssh  myserver" gives "ssh" and " myserver", and "ls " gives
// "ls" and an empty argument. The echo joins the parts with a space and so repeats the saved line,
// except that "cmd" gains a space when the empty argument is forced. The type is compared exactly:
// "SSH" announces a connection, while "ssh" and an empty type announce an execution.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchSequence,
    testing::Values(
        LaunchCase{"no space, main menu: no argument",
                   {"shell", "cmd", "Command"},
                   false,
                   ">> Executing shell\n> cmd\n",
                   "cmd",
                   {}},
        LaunchCase{"no space, rebuilt menu: one empty argument",
                   {"shell", "cmd", "Command"},
                   true,
                   ">> Executing shell\n> cmd \n",
                   "cmd",
                   {""}},
        LaunchCase{"only space at the end",
                   {"l", "ls ", "Command"},
                   false,
                   ">> Executing l\n> ls \n",
                   "ls",
                   {""}},
        LaunchCase{"only space at the end, rebuilt menu",
                   {"l", "ls ", "Command"},
                   true,
                   ">> Executing l\n> ls \n",
                   "ls",
                   {""}},
        LaunchCase{"leading space: empty name",
                   {"x", " rest of it", "Command"},
                   false,
                   ">> Executing x\n>  rest of it\n",
                   "",
                   {"rest of it"}},
        LaunchCase{"two spaces after the name: the argument keeps one",
                   {"web", "ssh  myserver", "SSH"},
                   false,
                   ">> Connecting you to web\n> ssh  myserver\n",
                   "ssh",
                   {" myserver"}},
        LaunchCase{"worked example",
                   {"web", "ssh -v myserver", "SSH"},
                   true,
                   ">> Connecting you to web\n> ssh -v myserver\n",
                   "ssh",
                   {"-v myserver"}},
        LaunchCase{"a tab is no separator",
                   {"t", "a\tb\tc", "Command"},
                   false,
                   ">> Executing t\n> a\tb\tc\n",
                   "a\tb\tc",
                   {}},
        LaunchCase{"quotes and backslashes are ordinary",
                   {"q", R"(vim "my file.txt" C:\dir\x)", "Command"},
                   false,
                   ">> Executing q\n> vim \"my file.txt\" C:\\dir\\x\n",
                   "vim",
                   {R"("my file.txt" C:\dir\x)"}},
        LaunchCase{"UTF-8 stays whole",
                   {"ü", "éd naïve ☃", "Command"},
                   false,
                   ">> Executing ü\n> éd naïve ☃\n",
                   "éd",
                   {"naïve ☃"}},
        LaunchCase{"Type ssh in lower case is a command",
                   {"box", "ssh box", "ssh"},
                   false,
                   ">> Executing box\n> ssh box\n",
                   "ssh",
                   {"box"}},
        LaunchCase{"empty Type", {"n", "top", ""}, false, ">> Executing n\n> top\n", "top", {}},
        LaunchCase{
            "empty command text", {"e", "", "Command"}, false, ">> Executing e\n> \n", "", {}}));

// Records, on every flush, how much of the text was out by then.
class FlushRecorder : public std::stringbuf {
  public:
    std::string flushed;

  protected:
    // The stream calls this on a flush. str() returns the whole text so far, so the snapshot is
    // replaced, not added to; returning 0 reports success, where -1 would put the stream in a
    // failed state.
    int sync() override {
        flushed = str();
        return 0;
    }
};

TEST(Execute, EveryLineIsFlushedBeforeTheChildStartsAndFailureLinesFollowIt) {
    // Declared before the stream that writes to it, so that it is destroyed after it.
    FlushRecorder buffer;
    std::ostream out(&buffer);
    std::string flushedAtStart;
    launchCommand("web", "ssh myserver", "SSH", false, out,
                  [&](const std::string&, const std::vector<std::string>&) {
                      // Taken inside the runner, at the moment a child would start. A line still
                      // unflushed here could appear after the child's own output.
                      flushedAtStart = buffer.flushed;
                      return ChildOutcome::exited(255);
                  });
    EXPECT_EQ(flushedAtStart, ">> Connecting you to web\n> ssh myserver\n");
    // Compares the flushed text, not the buffer's content, so the failure lines must have been
    // flushed as well.
    EXPECT_EQ(buffer.flushed, ">> Connecting you to web\n> ssh myserver\n"
                              "> error: exit status 255\n> press any key to continue\n");
}

TEST(Execute, ReportsEachKindOfFailureAndNothingOnSuccess) {
    struct Case {
        ChildOutcome outcome;
        std::string expectedAfterEcho;
    };
    const std::vector<Case> cases{
        {ChildOutcome::exited(0), ""},
        {ChildOutcome::exited(3), "> error: exit status 3\n> press any key to continue\n"},
        {ChildOutcome::signalled("killed"),
         "> error: signal: killed\n> press any key to continue\n"},
        {ChildOutcome::notStarted("fork/exec /x: Permission denied"),
         "> error: fork/exec /x: Permission denied\n> press any key to continue\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        // The echo does not mark where arguments begin or end: "a" and "b c" print as "a b c".
        execute("prog", Args{"a", "b c"}, out,
                [&](const std::string&, const std::vector<std::string>&) { return c.outcome; });
        EXPECT_EQ(out.str(), "> prog a b c\n" + c.expectedAfterEcho);
    }
}

TEST(Execute, AFailureReportForAScriptEndsWithTheErrorLine) {
    const std::pair<ChildOutcome, std::string> cases[] = {
        {ChildOutcome::exited(0), ""},
        {ChildOutcome::exited(3), "> error: exit status 3\n"},
        {ChildOutcome::notStarted("exec: no command"), "> error: exec: no command\n"},
    };
    for (const auto& [outcome, report] : cases) {
        std::ostringstream out;
        // ErrorLineOnly drops the "press any key" line, which makes sense only with someone at the
        // keyboard. The success case shows that the echo is unaffected.
        execute(
            "prog", Args{}, out,
            [&](const std::string&, const std::vector<std::string>&) { return outcome; },
            LineSink::Exact, FailureEnd::ErrorLineOnly);
        EXPECT_EQ(out.str(), "> prog\n" + report);
    }
}

TEST(Execute, AnEmptyNameFailsWithNoCommandAfterTheEcho) {
    std::ostringstream out;
    // The line starts with the separator, so the name is empty and "rest" is the argument. The
    // real runner is passed, so the failure text is its own answer to an empty name.
    launchCommand("x", " rest", "Command", false, out, runProgram);
    EXPECT_EQ(out.str(),
              ">> Executing x\n>  rest\n> error: exec: no command\n> press any key to continue\n");
}

// Control sequences in a stored name, in a command line or in a path the system reports
// act on a terminal (the clipboard, the title, the screen), so there they are shown
// escaped; a pipe or a file receives the stored bytes.
TEST(LaunchLines, AreEscapedForATerminalOnlyAndExactOtherwise) {
    // The literal is broken before "clip" because a hex escape takes in every hex digit that
    // follows, and "c" is one. The "2J" below is set apart for the same reason.
    const std::string_view name = "\x1b]52;c;aGk=\a\xe2\x80\xae"
                                  "clip";
    const std::string_view commandLine = "run\x1b[2J \xc2\x9b"
                                         "2J";
    // Puts control characters into the error text too, so that escaping is checked on the failure
    // line as well as on the announcement and the echo.
    const ProgramRunner refused = [](const std::string&, const std::vector<std::string>&) {
        return ChildOutcome::notStarted("fork/exec /bin/\x1b]0;title\a: permission denied");
    };
    struct Case {
        LineSink sink;
        std::string output;
    };
    const Case cases[] = {
        {LineSink::Terminal, ">> Executing \\x1b]52;c;aGk=\\a\\u202eclip\n"
                             "> run\\x1b[2J \\u009b2J\n"
                             "> error: fork/exec /bin/\\x1b]0;title\\a: permission denied\n"
                             "> press any key to continue\n"},
        {LineSink::Exact, ">> Executing \x1b]52;c;aGk=\a\xe2\x80\xae"
                          "clip\n"
                          "> run\x1b[2J \xc2\x9b"
                          "2J\n"
                          "> error: fork/exec /bin/\x1b]0;title\a: permission denied\n"
                          "> press any key to continue\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        launchCommand(name, commandLine, "Command", false, out, refused, c.sink);
        EXPECT_EQ(out.str(), c.output);
    }
}

} // namespace
} // namespace velto::launch
