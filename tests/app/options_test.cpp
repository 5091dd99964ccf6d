/*
 * Feeds whole argument lists to parseOptions and checks what comes back: either filled options or
 * an error text. Accepted lines go through a table that compares the general fields, and two
 * further tests look at what --add, --type and --set store. Refused lines must give their message
 * word for word, so a reworded message has to be changed here too. No state is shared between
 * tests; each call starts from its own argument list.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace velto::app {
namespace {

// The defaults are what parseOptions must leave in place for options that were not given. A row
// names just what its arguments change, and the loop still checks that the other fields stayed
// untouched. Rows fill the members by position, so reordering members changes the meaning of the
// rows.
struct Case {
    std::vector<std::string> arguments;
    Mode mode;
    std::optional<std::string> commandFile = std::nullopt;
    std::string runName = {};
    std::optional<std::string> sshConfigFile = std::nullopt;
    bool loop = false;
};

// The rows pin down when a following argument is a value. A required value may start with a dash
// (--file -odd), but the optional one of --import-ssh-config does not swallow -f. An empty run
// name is accepted as a separate argument. A --help joined by = is plain text for --run, while a
// separate --help or -V wins even where a value is due.
TEST(Options, AcceptedForms) {
    const std::vector<Case> cases{
        {{}, Mode::Menu},
        {{"-h"}, Mode::Help},
        {{"--version"}, Mode::Version},
        {{"--list", "--help"}, Mode::Help},
        {{"-V", "--print"}, Mode::Version},
        {{"-f", "c.json"}, Mode::Menu, "c.json"},
        {{"-fc.json", "--print"}, Mode::Print, "c.json"},
        {{"--file=c.json", "--list"}, Mode::List, "c.json"},
        {{"--list", "--file", "-odd"}, Mode::List, "-odd"},
        {{"--run", "deploy"}, Mode::Run, std::nullopt, "deploy"},
        {{"--run=-x"}, Mode::Run, std::nullopt, "-x"},
        {{"--run", "-x", "-f", "a"}, Mode::Run, "a", "-x"},
        {{"--run", ""}, Mode::Run, std::nullopt, ""},
        {{"--import-ssh-config"}, Mode::ImportSshConfig},
        {{"--import-ssh-config", "cfg"}, Mode::ImportSshConfig, std::nullopt, "", "cfg"},
        {{"--import-ssh-config", "-f", "c"}, Mode::ImportSshConfig, "c"},
        {{"--import-ssh-config=cfg", "-f", "c"}, Mode::ImportSshConfig, "c", "", "cfg"},
        {{"--list", "--list"}, Mode::List},
        // --help and --version win over every other argument, valid or not.
        {{"--help", "stray"}, Mode::Help},
        {{"--x", "--version"}, Mode::Version},
        {{"--version", "-h"}, Mode::Help},
        {{"-f", "--help"}, Mode::Help},
        {{"--run", "-V", "--list", "--print"}, Mode::Version},
        {{"--run=--help"}, Mode::Run, std::nullopt, "--help"},
        {{"--loop"}, Mode::Menu, std::nullopt, "", std::nullopt, true},
        {{"--loop", "-f", "c.json", "--loop"}, Mode::Menu, "c.json", "", std::nullopt, true},
        {{"--add", "n", "c"}, Mode::Add},
        {{"--set", "a=1", "--run", "x"}, Mode::Run, std::nullopt, "x"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = parseOptions(c.arguments);
        const std::string shown = ::testing::PrintToString(c.arguments);
        // Stops the test at the first refused row, as its options are not worth comparing. The
        // message is built only on failure, so error is dereferenced only when it holds a text.
        ASSERT_FALSE(parsed.error) << shown << ": " << *parsed.error;
        EXPECT_EQ(parsed.options.mode, c.mode) << shown;
        EXPECT_EQ(parsed.options.commandFile, c.commandFile) << shown;
        EXPECT_EQ(parsed.options.runName, c.runName) << shown;
        EXPECT_EQ(parsed.options.sshConfigFile, c.sshConfigFile) << shown;
        EXPECT_EQ(parsed.options.loop, c.loop) << shown;
    }
}

// --add takes the next two arguments as they stand: in the third row "-n" and "--list" become name
// and command, and the mode stays Add. --type may come before or after --add, the last one wins,
// an empty one is kept, and without it the type is "Command".
TEST(Options, AddTakesANameACommandLineAndAType) {
    struct AddCase {
        std::vector<std::string> arguments;
        std::string name, command, type;
    };
    const AddCase cases[] = {
        {{"--add", "n", "ls -la"}, "n", "ls -la", "Command"},
        {{"--type", "Shell", "--add", "count", "echo $HOME | wc -c"},
         "count",
         "echo $HOME | wc -c",
         "Shell"},
        {{"--add", "-n", "--list", "--type=", "-f", "c"}, "-n", "--list", ""},
        {{"--add", "n", "c", "--type", "SSH", "--type", "Telnet"}, "n", "c", "Telnet"},
    };
    for (const AddCase& c : cases) {
        const ParsedOptions parsed = parseOptions(c.arguments);
        ASSERT_FALSE(parsed.error) << *parsed.error;
        EXPECT_EQ(parsed.options.mode, Mode::Add);
        EXPECT_EQ(parsed.options.addName, c.name);
        EXPECT_EQ(parsed.options.addCommand, c.command);
        EXPECT_EQ(parsed.options.addType, c.type);
    }
}

// Each setting is split at its first equals sign, so host=a=b gives "host" and "a=b", and port=
// gives an empty value. The repeated host is neither merged nor dropped; both entries stay, in the
// order given.
TEST(Options, SetGivesRunTheValuesInOrder) {
    const ParsedOptions parsed =
        parseOptions({"--run", "ssh", "--set", "host=a=b", "--set=port=", "--set", "host=c"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_EQ(parsed.options.settings,
              (std::vector<ParameterSetting>{{"host", "a=b"}, {"port", ""}, {"host", "c"}}));
}

// Messages use the long name even when the short one was typed, as -f shows, and name two clashing
// options in the order they came. The escape byte of a stray argument is spelled out as \x1b, so
// quoting it cannot drive the terminal. The NUL row gives its length of 3 because a string built
// from the bare literal would end before the NUL.
TEST(Options, RefusedForms) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--x"}, "unknown option \"--x\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"--helpme"}, "unknown option \"--helpme\""},
        {{"--help=yes"}, "unknown option \"--help=yes\""},
        {{"--"}, "unknown option \"--\""},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"-"}, "unexpected argument \"-\""},
        {{"--list", "stray"}, "unexpected argument \"stray\""},
        {{"bad\x1b[2J"}, "unexpected argument \"bad\\x1b[2J\""},
        {{"-f"}, "option \"--file\" needs a value"},
        {{"--file="}, "option \"--file\" needs a value"},
        {{"--run"}, "option \"--run\" needs a value"},
        {{"--import-ssh-config="}, "option \"--import-ssh-config\" needs a value"},
        {{"--list", "--run", "x"}, "\"--list\" and \"--run\" cannot be combined"},
        {{"--loop", "--print"}, "\"--loop\" and \"--print\" cannot be combined"},
        {{"--run", "x", "--loop"}, "\"--run\" and \"--loop\" cannot be combined"},
        {{"--loop", "-f", "c", "--list"}, "\"--loop\" and \"--list\" cannot be combined"},
        {{"--import-ssh-config", "--loop"},
         "\"--import-ssh-config\" and \"--loop\" cannot be combined"},
        {{"--print", "--import-ssh-config"},
         "\"--print\" and \"--import-ssh-config\" cannot be combined"},
        {{"--add"}, "option \"--add\" needs a name and a command line"},
        {{"--add", "n"}, "option \"--add\" needs a name and a command line"},
        {{"--add", "n", "c", "--run", "x"}, "\"--add\" and \"--run\" cannot be combined"},
        {{"--type", "Shell"}, "\"--type\" goes only with \"--add\""},
        {{"--type", "Shell", "--list"}, "\"--type\" goes only with \"--add\""},
        {{"--add", "n", "c", "--type"}, "option \"--type\" needs a value"},
        {{"--set", "a=1"}, "\"--set\" goes only with \"--run\""},
        {{"--print", "--set", "a=1"}, "\"--set\" goes only with \"--run\""},
        {{"--run", "x", "--set", "a"}, "option \"--set\" needs NAME=VALUE, not \"a\""},
        {{"--run", "x", "--set", "=1"}, "option \"--set\" needs NAME=VALUE, not \"=1\""},
        {{"--run", "x", "--set", "a=1\n2"}, "the value of \"a\" holds a line break"},
        {{"--run", "x", "--set", "a=1\r"}, "the value of \"a\" holds a line break"},
        {{"--run", "x", "--set", std::string("a=\0", 3)}, "the value of \"a\" holds a NUL byte"},
    };
    // Compares the optional itself with the text: an accepted line holds no error, differs from
    // any expected message and fails its row without being dereferenced.
    for (const auto& [arguments, error] : cases)
        EXPECT_EQ(parseOptions(arguments).error, error) << ::testing::PrintToString(arguments);
}

} // namespace
} // namespace velto::app
