// A NUL byte would cut a program name or argument short on its way to the system, so
// what runs would differ from what the echo line shows. Such a call never starts, and
// fails before the program is even looked for.

#include <gtest/gtest.h>

#include <sstream>

#include "launch/command_line.h"
#include "launch/launch.h"

namespace velto::launch {
namespace {

using namespace std::string_literals;

TEST(NulByte, InNameOrArgumentFailsBeforeAnyLookup) {
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"in a path that shows another program", "./evil\0/../../usr/bin/top"s, {}},
        {"in the argument", "echo", {"a\0b"s}},
        {"in the name of a program that exists", "sh\0"s, {"-c"}},
        {"alone", "\0"s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runProgram(c.name, c.args),
                  ChildOutcome::notStarted("fork/exec " + c.name + ": invalid argument"));
        std::ostringstream out;
        execute(c.name, c.args, out, runProgram);
        EXPECT_EQ(out.str(), "> " + displayLine(c.name, c.args) + "\n> error: fork/exec " + c.name +
                                 ": invalid argument\n> press any key to continue\n");
    }
}

} // namespace
} // namespace velto::launch
