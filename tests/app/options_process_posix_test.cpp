/*
 * Runs the built program as a child process, with a fresh temporary folder as its home, and
 * compares exit status, standard output, standard error and the files left behind. Runs that must
 * leave the command file alone are mostly table rows handed to check, which also compares that
 * file before and after. Tests that launch commands, add records or import host aliases set up
 * their own folder and do their own comparisons. Expected texts are exact, so a change of wording
 * in the program has to be repeated here. Relative paths such as other.json are found because the
 * program works in the home folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "velto_process.h"

namespace velto::app {
namespace {

using testing::runVelto;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

// Ends the messages about malformed arguments. Other refusals with status 2, such as an unknown
// command name or an unusable terminal, come without it.
const std::string tryHelp = "Try \"velto --help\".\n";
// Compact JSON that ends in "]" with no line feed after it: the write error test cuts off that
// last character to append a record to the expected text.
const std::string twoRecords =
    R"([{"name":"Build","command":"make all","type":"Command"},{"name":"Backups","command":"ssh backup-box","type":"SSH"}])";

// One run of the program: the command file before and after, what it prints, how it ends.
struct OptionCase {
    std::string title;
    std::vector<std::string> arguments;
    // A missing file and an empty list are different cases: with none, check also expects that no
    // file appears, while the text "null" is written out and read as a list without records.
    std::optional<std::string> commandFile; // ~/.commands.json before the run; none: missing
    int status;
    std::string out;
    // Standard error exactly; a fatal line is compared without its date and time, and
    // "{home}" stands for the home folder.
    std::string err;
    bool fatalLine = false;
    // A value of none removes the variable, an empty string sets it to nothing. The cases are
    // filled in by position, so a case that needs this field has to spell out fatalLine before it.
    std::map<std::string, std::optional<std::string>> environment = {};
};

// Replaces each "{home}", six characters long, by the folder's path, which is known only once the
// run has its folder. The search starts over from the front after a replacement, so the path
// itself must not contain "{home}" or the loop would not end.
std::string withHome(std::string text, const std::string& home) {
    for (std::size_t at = text.find("{home}"); at != std::string::npos; at = text.find("{home}"))
        text.replace(at, 6, home);
    return text;
}

// Carries out one case: sets up the folder, runs the program, compares status and both streams,
// and then makes sure that the command file is as it was. Only modes that must not write belong
// here; a case that adds a record would fail on the last comparison.
void check(const OptionCase& c) {
    SCOPED_TRACE(c.title);
    const TempFolder home;
    const std::string file = home / ".commands.json";
    if (c.commandFile)
        writeFile(file, *c.commandFile);
    // Present in each run, so that a case can point --file or VELTO_FILE at a second list whose
    // output cannot be mistaken for that of ~/.commands.json.
    writeFile(home / "other.json", R"([{"name":"Other","command":"true","type":"Command"}])");
    const testing::ProcessResult result = runVelto(home, c.arguments, c.environment);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, withHome(c.out, home.path().string()));
    const std::string expectedErr = withHome(c.err, home.path().string());
    if (c.fatalLine) {
        // "YYYY/MM/DD HH:MM:SS " is 10 + 1 + 8 + 1 = 20 characters. The size is asserted first
        // because substr throws when it starts beyond the end; a failed assertion leaves only this
        // function, so the caller goes on with its next case.
        ASSERT_GE(result.err.size(), 20u) << result.err;
        EXPECT_EQ(result.err.substr(20), expectedErr);
    } else {
        EXPECT_EQ(result.err, expectedErr);
    }
    if (c.commandFile)
        EXPECT_EQ(readFile(file), *c.commandFile) << "the command file changed";
    else
        EXPECT_FALSE(std::filesystem::exists(file)) << "a command file was created";
}

// Refused arguments end with status 2, print nothing to standard output and name the offending
// argument in quotes.
TEST(OptionsAsProcesses, HelpVersionAndRefusedArguments) {
    // The version cases run without a command file or with one they do not need. In "version
    // wins", -f names a file that does not exist and --list would print records, yet only the
    // version appears.
    const std::vector<OptionCase> cases{
        {"version", {"--version"}, std::nullopt, 0, "velto " VELTO_VERSION "\n", ""},
        {"short version", {"-V"}, std::nullopt, 0, "velto " VELTO_VERSION "\n", ""},
        {"version wins",
         {"-f", "x", "--list", "-V"},
         twoRecords,
         0,
         "velto " VELTO_VERSION "\n",
         ""},
        {"unknown option", {"--x"}, twoRecords, 2, "", "velto: unknown option \"--x\"\n" + tryHelp},

        {"stray argument",
         {"deploy"},
         twoRecords,
         2,
         "",
         "velto: unexpected argument \"deploy\"\n" + tryHelp},
        {"missing value",
         {"--list", "--file"},
         twoRecords,
         2,
         "",
         "velto: option \"--file\" needs a value\n" + tryHelp},
        {"two modes",
         {"--list", "--print"},
         twoRecords,
         2,
         "",
         "velto: \"--list\" and \"--print\" cannot be combined\n" + tryHelp},
    };
    for (const OptionCase& c : cases)
        check(c);
}

// Help and version are recognised even on command lines that would otherwise be refused, so a user
// who got the arguments wrong can still reach them.
TEST(OptionsAsProcesses, HelpAndVersionWinOverEveryOtherArgument) {
    // The lines combine errors refused elsewhere in these tests: two modes at once, an unknown
    // option, a stray argument and --file without its value. "-V --help" also settles the order
    // between the two: help wins, although the version option comes first.
    const std::vector<std::vector<std::string>> commandLines{
        {"--help", "--print", "--list"},           {"--x", "--help"}, {"stray", "-h", "--run"},
        {"--list", "--print", "--help", "--file"}, {"-V", "--help"},  {"--run", "--help"},
    };
    for (const std::vector<std::string>& arguments : commandLines) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const TempFolder home; // no command file
        const testing::ProcessResult result = runVelto(home, arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.out.starts_with("Usage: velto ")) << result.out;
        EXPECT_EQ(result.err, "");
    }
    const TempFolder home;
    // The same for the version, with an unknown option before it and a stray argument after it.
    const testing::ProcessResult version = runVelto(home, {"--bogus", "--version", "stray"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "velto " VELTO_VERSION "\n");
}

TEST(OptionsAsProcesses, HelpFitsOneScreenAndNamesEveryOption) {
    for (const char* option : {"--help", "-h"}) {
        const TempFolder home; // no command file, no terminal
        const testing::ProcessResult result = runVelto(home, {option});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(result.out.starts_with("Usage: velto ")) << result.out;
        // Counts line feeds, not columns: 24 lines are the limit, so a new option has to fit in or
        // take the place of other text.
        EXPECT_LE(std::count(result.out.begin(), result.out.end(), '\n'), 24);
        // Looks for each name anywhere in the text, so the help can be rearranged freely as long
        // as no entry is dropped.
        for (const char* named :
             {"--help", "-V", "--version", "-f, --file PATH", "--print", "--list", "--run NAME",
              "--import-ssh-config [FILE]", "~/.commands.json", "man velto", "--loop",
              "--shell-init SHELL", "--completion SHELL", "$VELTO_FILE", "--set NAME=VALUE",
              "--add NAME COMMAND [--type TYPE]", "Shell"})
            EXPECT_NE(result.out.find(named), std::string::npos) << named;
    }
}

// What --shell-init and --completion print is the source tree's file, byte for byte;
// neither needs a command file.
TEST(OptionsAsProcesses, ShellScriptsAreTheSourceTreesFiles) {
    const std::string source = VELTO_SOURCE_DIR;
    // The expected output is read from these files when the test runs, so editing a script needs
    // no change here; a new shell needs an entry in both tables and in the message for an unknown
    // one.
    const std::pair<std::string, std::string> shells[] = {{"bash", "velto.bash"},
                                                          {"zsh", "velto.zsh"},
                                                          {"fish", "velto.fish"},
                                                          {"powershell", "velto.ps1"}};
    // The names match those of the key bindings except for zsh, whose completion functions go by a
    // leading underscore. The folders differ as well, so bash has two separate files called
    // velto.bash.
    const std::pair<std::string, std::string> completions[] = {{"bash", "velto.bash"},
                                                               {"zsh", "_velto"},
                                                               {"fish", "velto.fish"},
                                                               {"powershell", "velto.ps1"}};
    std::vector<OptionCase> cases;
    for (const auto& [shell, file] : shells)
        cases.push_back({"key binding for " + shell,
                         {"--shell-init", shell},
                         std::nullopt,
                         0,
                         readFile(source + "/examples/shell/" + file),
                         ""});
    // Uses the form with "=" in a single argument, where the key bindings above pass the shell as
    // a separate one, so both spellings are covered.
    for (const auto& [shell, file] : completions)
        cases.push_back({"completion for " + shell,
                         {"--completion=" + shell},
                         std::nullopt,
                         0,
                         readFile(source + "/packaging/completions/" + file),
                         ""});
    cases.push_back({"unknown shell",
                     {"--shell-init", "tcsh"},
                     std::nullopt,
                     2,
                     "",
                     "velto: unknown shell \"tcsh\" (bash, zsh, fish or powershell)\n" + tryHelp});
    cases.push_back({"no shell",
                     {"--completion"},
                     std::nullopt,
                     2,
                     "",
                     "velto: option \"--completion\" needs a value\n" + tryHelp});
    for (const OptionCase& c : cases) {
        // The expected text comes from a file, and two empty texts would compare as equal. Asking
        // for more than 100 bytes rules that out; cases with a status other than 0 expect no
        // output and are exempt.
        EXPECT_TRUE(c.status != 0 || c.out.size() > 100) << c.title << ": the file was read";
        check(c);
    }
}

// Each record is one line of name, type and command, in that order, although the file stores the
// command before the type.
TEST(OptionsAsProcesses, ListPrintsTabSeparatedRecordsAsStored) {
    const std::string controls =
        R"([{"name":"a\u001b[2Jb","command":"printf x\ty","type":"Command"},{"name":"","command":"","type":""}])";
    // Together the cases fix which file is read: --file first, then a VELTO_FILE that is not
    // empty, then ~/.commands.json. A path given by the user appears in the error as typed,
    // "missing.json", while the default appears with the full home path. TERM=dumb makes no
    // difference, since listing does not draw a menu.
    const std::vector<OptionCase> cases{
        {"list",
         {"--list"},
         twoRecords,
         0,
         "Build\tCommand\tmake all\nBackups\tSSH\tssh backup-box\n",
         ""},
        {"empty list", {"--list"}, "null", 0, "", ""},
        {"control characters to a file",
         {"--list"},
         controls,
         0,
         "a\x1b[2Jb\tCommand\tprintf x\ty\n\t\t\n",
         ""},
        {"another file",
         {"--file", "other.json", "--list"},
         twoRecords,
         0,
         "Other\tCommand\ttrue\n",
         ""},
        {"another file after",
         {"--list", "-fother.json"},
         twoRecords,
         0,
         "Other\tCommand\ttrue\n",
         ""},
        {"list without a command file",
         {"--list"},
         std::nullopt,
         1,
         "",
         "Error opening command file: open {home}/.commands.json: No such file or directory\n",
         true},
        {"missing file named as given",
         {"--list", "-f", "missing.json"},
         twoRecords,
         1,
         "",
         "Error opening command file: open missing.json: No such file or directory\n",
         true},
        {"broken file",
         {"--list"},
         "[",
         1,
         "",
         "Error decoding command file: unexpected end of JSON input\n",
         true},
        {"VELTO_FILE names the command file",
         {"--list"},
         twoRecords,
         0,
         "Other\tCommand\ttrue\n",
         "",
         false,
         {{"VELTO_FILE", "other.json"}}},
        {"--file wins over VELTO_FILE",
         {"--list", "-f", ".commands.json"},
         twoRecords,
         0,
         "Build\tCommand\tmake all\nBackups\tSSH\tssh backup-box\n",
         "",
         false,
         {{"VELTO_FILE", "other.json"}}},
        {"an empty VELTO_FILE is not set",
         {"--list"},
         twoRecords,
         0,
         "Build\tCommand\tmake all\nBackups\tSSH\tssh backup-box\n",
         "",
         false,
         {{"VELTO_FILE", ""}}},
        {"a missing VELTO_FILE is named as given",
         {"--list"},
         twoRecords,
         1,
         "",
         "Error opening command file: open missing.json: No such file or directory\n",
         true,
         {{"VELTO_FILE", "missing.json"}}},
        {"list on a dumb terminal",
         {"--list"},
         twoRecords,
         0,
         "Build\tCommand\tmake all\nBackups\tSSH\tssh backup-box\n",
         "",
         false,
         {{"TERM", "dumb"}}},
    };
    for (const OptionCase& c : cases)
        check(c);
}

// Three checks follow one another before a menu appears, and each case stops at a different one:
// the command file, then TERM, then opening /dev/tty.
TEST(OptionsAsProcesses, TheMenuNeedsATerminalThatCanMoveTheCursor) {
    // No run here has a terminal, so the cases with TERM dumb or unset show that TERM is judged
    // before /dev/tty is opened; only "xterm" gets as far as the open, which fails for a process
    // without a controlling terminal. In the last case TERM is dumb too, but the missing file is
    // reported, with status 1 instead of 2.
    const std::vector<OptionCase> cases{
        {"dumb",
         {},
         twoRecords,
         2,
         "",
         "velto: this terminal (TERM=dumb) cannot show the menu\n",
         false,
         {{"TERM", "dumb"}}},
        {"print on dumb",
         {"--print"},
         twoRecords,
         2,
         "",
         "velto: this terminal (TERM=dumb) cannot show the menu\n",
         false,
         {{"TERM", "dumb"}}},
        {"unset",
         {},
         twoRecords,
         2,
         "",
         "velto: this terminal (TERM unset) cannot show the menu\n",
         false,
         {{"TERM", std::nullopt}}},
        {"no terminal at all",
         {},
         twoRecords,
         2,
         "",
         "velto: open /dev/tty: No such device or address\n",
         false,
         {{"TERM", "xterm"}}},
        {"the command file is read first",
         {},
         std::nullopt,
         1,
         "",
         "Error opening command file: open {home}/.commands.json: No such file or directory\n",
         true,
         {{"TERM", "dumb"}}},
    };
    for (const OptionCase& c : cases)
        check(c);
}

// Programs the run cases start, in the home folder.
void writePrograms(const TempFolder& home) {
    // The mode is set by a separate chmod after the file exists, so the umask of the test run has
    // no say in it.
    const auto script = [&](const std::string& name, const std::string& body, mode_t mode) {
        writeFile(home / name, "#!/bin/sh\n" + body + "\n");
        ::chmod((home / name).c_str(), mode);
    };
    // Writes to both streams and fails, so a case can tell which stream each text went to and that
    // the status is handed on.
    script("exit3", "echo out; echo why >&2; exit 3", 0755);
    // In the shell, $$ is its own process id, so the script ends by a signal and not by an exit
    // status.
    script("die", "kill -TERM $$", 0755);
    // Has no execute permission: the file is found, but starting it is refused.
    script("plain", "exit 0", 0644);
    // The shell's printf repeats its format for each argument, so every argument ends in "|" and
    // the splitting becomes visible: "a b" as one argument prints "a b|", as two it prints "a|b|".
    script("show", "printf '%s|' \"$0\" \"$@\"; echo", 0755);
}

TEST(OptionsAsProcesses, RunLaunchesTheFirstRecordOfTheNameAndPassesItsStatusOn) {
    // "twice" is there two times, and only the first may run. Its command has two spaces in a row:
    // the line is split at the first space alone, so the program gets the single argument "first
    // arg" with both spaces intact. "bare" has nothing after the program and must not receive an
    // empty argument.
    const std::string records =
        R"([)"
        R"({"name":"fails","command":"./exit3","type":"Command"},)"
        R"({"name":"killed","command":"./die","type":"Command"},)"
        R"({"name":"refused","command":"./plain","type":"Command"},)"
        R"({"name":"missing","command":"no-such-program-here","type":"Command"},)"
        R"({"name":"twice","command":"./show first  arg","type":"SSH"},)"
        R"({"name":"twice","command":"./show second","type":"Command"},)"
        R"({"name":"bare","command":"./show","type":"Command"}])";
    struct RunCase {
        std::string name;
        // The command's own status where it has one, such as 3. Otherwise 128 plus the signal
        // number, which is 143 for a SIGTERM of 15, then 126 for a file that may not be executed
        // and 127 for a program that is not found, as shells report them. An unknown name launches
        // nothing and gives 2.
        int status;
        std::string out;
        // The order of lines matters: "why" comes from the command itself and must stand between
        // the announcement and the error line, so the announcement has to be written out before
        // the launch.
        std::string err;
    };
    // Velto's own lines go to standard error, so standard output is the command's alone;
    // nothing asks for a key.
    const std::vector<RunCase> cases{
        {"fails", 3, "out\n", ">> Executing fails\n> ./exit3\nwhy\n> error: exit status 3\n"},
        {"killed", 128 + SIGTERM, "",
         ">> Executing killed\n> ./die\n> error: signal: terminated\n"},
        {"refused", 126, "",
         ">> Executing refused\n> ./plain\n> error: fork/exec ./plain: Permission denied\n"},
        {"missing", 127, "",
         ">> Executing missing\n> no-such-program-here\n> error: exec: \"no-such-program-here\": "
         "executable file not found in $PATH\n"},
        {"twice", 0, "./show|first  arg|\n", ">> Connecting you to twice\n> ./show first  arg\n"},
        {"bare", 0, "./show|\n", ">> Executing bare\n> ./show\n"},
        {"nobody", 2, "", "velto: no command named \"nobody\"\n"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder home;
        writeFile(home / ".commands.json", records);
        writePrograms(home);
        const testing::ProcessResult result = runVelto(home, {"--run", c.name});
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        // Running a record must leave the command file byte for byte as it was.
        EXPECT_EQ(readFile(home / ".commands.json"), records);
    }
}

TEST(OptionsAsProcesses, RunFillsTheParametersOfAShellLine) {
    // The doubled backslash becomes \n for printf after JSON decoding, while the single one in
    // "broken" becomes a real line feed inside the default value. "plain" holds the same {{who}}
    // notation but is not of type Shell.
    const std::string records =
        R"([{"name":"greet","command":"printf '%s|%s\\n' {{who}} \"{{how=kindly}}\"; exit {{code=0}}","type":"Shell"},)"
        R"({"name":"plain","command":"./show {{who}}","type":"Command"},)"
        R"({"name":"broken","command":"echo {{x=a\nb}}","type":"Shell"}])";
    struct RunCase {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    };
    // A value from --set replaces the default after "=", and the last one for a name wins: who is
    // given as "$USER's" and then as "Bo", and only Bo appears. Without a value or default the run
    // is refused. For "plain" the braces are ordinary text, passed on literally, so any --set is
    // refused there. "broken" fails through its default only; with x=ok the line break is never
    // used and the command runs.
    const std::vector<RunCase> cases{
        {{"--run", "greet", "--set", "who=Ann"},
         0,
         "Ann|kindly\n",
         ">> Executing greet\n> printf '%s|%s\\n' Ann \"kindly\"; exit 0\n"},
        {{"--run", "greet", "--set", "who=$USER's", "--set", "how=a b", "--set", "code=4", "--set",
          "who=Bo"},
         4,
         "Bo|a b\n",
         ">> Executing greet\n> printf '%s|%s\\n' Bo \"a b\"; exit 4\n> error: exit status 4\n"},
        // Standard input is no terminal here, so nothing can be asked.
        {{"--run", "greet"}, 2, "", "velto: no value for parameter \"who\"\n"},
        {{"--run", "greet", "--set", "whom=x"},
         2,
         "",
         "velto: no parameter \"whom\" in \"greet\"\n"},
        {{"--run", "plain", "--set", "who=x"}, 2, "", "velto: no parameter \"who\" in \"plain\"\n"},
        {{"--run", "plain"}, 0, "./show|{{who}}|\n", ">> Executing plain\n> ./show {{who}}\n"},
        {{"--run", "broken"}, 2, "", "velto: the value of \"x\" holds a line break\n"},
        {{"--run", "broken", "--set", "x=ok"}, 0, "ok\n", ">> Executing broken\n> echo ok\n"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const TempFolder home;
        writeFile(home / ".commands.json", records);
        writePrograms(home);
        // SHELL is fixed so that the result does not depend on the login shell of whoever runs the
        // tests.
        const testing::ProcessResult result = runVelto(home, c.arguments, {{"SHELL", "/bin/sh"}});
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(readFile(home / ".commands.json"), records);
    }
}

// Goes through a file's life in one folder: created by the first add, extended by the second, then
// given other permissions, then broken. Each step builds on the file the previous one left.
TEST(OptionsAsProcesses, AddAppendsOneRecordAndCreatesAMissingFileForTheUserAlone) {
    const TempFolder home;
    const std::string file = home / ".commands.json";
    testing::ProcessResult result =
        runVelto(home, {"--add", "count", "echo $HOME | wc -l", "--type", "Shell"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "velto: added \"count\"\n");
    EXPECT_EQ(readFile(file),
              R"([{"name":"count","command":"echo $HOME | wc -l","type":"Shell"}])");
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Names need not be unique. The second "count" is appended with a note and status 0, and
    // without --type the record becomes a "Command".
    result = runVelto(home, {"--add", "count", "ls -la"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "velto: added \"count\" (a command with this name exists)\n");
    EXPECT_EQ(readFile(file), R"([{"name":"count","command":"echo $HOME | wc -l","type":"Shell"},)"
                              R"({"name":"count","command":"ls -la","type":"Command"}])");

    // An existing file keeps its permissions; a broken one is not overwritten.
    chmod(file.c_str(), 0640);
    EXPECT_EQ(runVelto(home, {"--add", "x", "y", "--type", "SSH"}).status, 0);
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // 0640 differs from the 0600 of a newly created file, so a save that applied the creation mode
    // again would show up here.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    writeFile(file, "[{");
    result = runVelto(home, {"--add", "x", "y"});
    EXPECT_EQ(result.status, 1);
    // The add has to read the list before it writes anything; a text that does not decode stops it
    // with the file untouched.
    EXPECT_EQ(readFile(file), "[{");
}

// A configuration with what real ones hold: Include with globs and ~, wildcard and
// negated patterns, several aliases on a line, comments, '=' and keywords in any case.
void writeSshConfig(const TempFolder& home) {
    std::filesystem::create_directories(home.path() / ".ssh/conf.d");
    // Plain aliases come from Host lines only, so "foo" on the Match line is none. Words with * or
    // ? and those starting with "!" are left out, but "bastion" counts since it also stands there
    // without the "!". The second "web1" adds nothing, and "backup" loses its quotes.
    writeFile(home / ".ssh/config", "# my hosts\n"
                                    "Host web1 web2  # both behind the balancer\n"
                                    "    HostName example.org\n"
                                    "HOST=db\n"
                                    "host *.internal !bastion bastion\n"
                                    "Host laptop? web*\n"
                                    "Host -oProxyCommand=touch%20pwned\n"
                                    "INCLUDE conf.d/*.conf\n"
                                    "Include ~/more-hosts\n"
                                    "Match host foo\n"
                                    "  User bar\n"
                                    "Host web1 \"backup\"\n");
    // Written in the opposite order to the one expected, alpha before beta, so the files matched
    // by the pattern have to be read sorted by name. The alpha line also ends in a carriage return
    // that must not become part of the alias.
    writeFile(home / ".ssh/conf.d/20-beta.conf", "Host beta\n");
    writeFile(home / ".ssh/conf.d/10-alpha.conf", "  host   =  alpha\r\n");
    // Neither this file nor the next may be read: one does not end in .conf, and a leading * does
    // not match the dot of a hidden name.
    writeFile(home / ".ssh/conf.d/ignored.txt", "Host gamma\n");
    writeFile(home / ".ssh/conf.d/.hidden.conf", "Host hidden\n");
    writeFile(home / "more-hosts", "hOsT extra1 extra2\n");
}

// Builds the exact bytes of a saved record. The alias goes in without JSON escaping, so it must
// not hold a quote, a backslash or a control character.
std::string sshRecord(const std::string& alias) {
    return R"({"name":")" + alias + R"(","command":"ssh )" + alias + R"(","type":"SSH"})";
}

TEST(OptionsAsProcesses, ImportAppendsEveryPlainHostAliasOnceInFileOrder) {
    const TempFolder home;
    writeSshConfig(home);
    const std::string file = home / ".commands.json";

    // A missing command file is created, for the owner alone.
    testing::ProcessResult first = runVelto(home, {"--import-ssh-config"});
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.err, "velto: skipped Host \"-oProxyCommand=touch%20pwned\": not a host name\n");
    // Included files take effect where their Include stands, so alpha to extra2 come before
    // "backup", which follows the Include lines in the main file.
    const std::vector<std::string> aliases{"web1", "web2",   "db",     "bastion", "alpha",
                                           "beta", "extra1", "extra2", "backup"};
    std::string expectedOut, expectedFile = "[";
    for (const std::string& alias : aliases) {
        expectedOut += "added " + alias + ": ssh " + alias + "\n";
        // The comma is left out only while the text is still "[". The closing bracket is added at
        // the comparison, so the same string serves both runs.
        expectedFile += (expectedFile.size() > 1 ? "," : "") + sshRecord(alias);
    }
    EXPECT_EQ(first.out, expectedOut);
    EXPECT_EQ(readFile(file), expectedFile + "]");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Nothing new the second time: the file stays as it is.
    const testing::ProcessResult second = runVelto(home, {"--import-ssh-config"});
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, "nothing to add: no Host alias in " + home.path().string() +
                              "/.ssh/config is missing from the command file\n");
    EXPECT_EQ(readFile(file), expectedFile + "]");
    EXPECT_FALSE(std::filesystem::exists(home / "pwned"));
}

// A name already in the list decides alone: "db" is kept with its own port and not replaced by a
// plain "ssh db", and the output does not mention it.
TEST(OptionsAsProcesses, ImportKeepsTheRecordsAndSkipsTheirNames) {
    const TempFolder home;
    writeSshConfig(home);
    writeFile(home / "mine.json", R"([{"name":"db","command":"ssh -p 2222 db","type":"SSH"}])");
    ::chmod((home / "mine.json").c_str(), 0640);
    // The Include path has no folder of its own here, yet alpha is found: relative paths are
    // looked up in ~/.ssh and not beside the file that names them.
    writeFile(home / "only", "Host db fresh\nInclude conf.d/10-alpha.conf\n");

    const testing::ProcessResult result =
        runVelto(home, {"-f", "mine.json", "--import-ssh-config", "only"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "added fresh: ssh fresh\nadded alpha: ssh alpha\n");
    EXPECT_EQ(readFile(home / "mine.json"),
              R"([{"name":"db","command":"ssh -p 2222 db","type":"SSH"},)" + sshRecord("fresh") +
                  "," + sshRecord("alpha") + "]");
    struct stat status {};
    ASSERT_EQ(::stat((home / "mine.json").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "an existing file keeps its permissions";
    // With -f the import is saved to the given file, and the default one must not come into being
    // on the side.
    EXPECT_FALSE(std::filesystem::exists(home / ".commands.json"));
}

// Output that cannot be written ends each printing mode with the write error and status
// 1; what the mode does besides still happens.
TEST(OptionsAsProcesses, OutputThatCannotBeWrittenIsAnError) {
    struct Case {
        std::vector<std::string> arguments;
        bool withSshConfig = false;
    };
    // Each entry is run with both kinds of output, 7 times 2 runs, and each run gets a new folder
    // because the first import changes its command file.
    const std::vector<Case> cases{
        {{"--help"}},
        {{"-V"}},
        {{"--list"}},
        {{"--shell-init", "bash"}},
        {{"--completion", "fish"}},
        {{"--import-ssh-config"}, true},               // something to add
        {{"-f", "other.json", "--import-ssh-config"}}, // nothing to add
    };
    const std::vector<std::pair<testing::StandardOutput, std::string>> outputs{
        {testing::StandardOutput::Full, "No space left on device"},
        {testing::StandardOutput::Closed, "Bad file descriptor"},
    };
    for (const Case& c : cases) {
        for (const auto& [output, errorText] : outputs) {
            SCOPED_TRACE(c.arguments.back() + " into " + errorText);
            const TempFolder home;
            writeFile(home / ".commands.json", twoRecords);
            writeFile(home / "other.json", "[]");
            std::filesystem::create_directories(home.path() / ".ssh");
            // The file exists in all runs, empty where nothing is to be added, so an import cannot
            // fail for want of a configuration before it reaches its output.
            writeFile(home / ".ssh/config", c.withSshConfig ? "Host web\n" : "");
            const testing::ProcessResult result = runVelto(home, c.arguments, {}, output);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, "velto: write error: " + errorText + "\n");
            if (c.withSshConfig) {
                // The records are on disk although the report about them could not be printed. The
                // expected text is the old list without its closing bracket, followed by the new
                // record.
                EXPECT_EQ(readFile(home / ".commands.json"),
                          twoRecords.substr(0, twoRecords.size() - 1) + "," + sshRecord("web") +
                              "]")
                    << "the import was saved";
            }
        }
    }
}

// What a hostile or unlucky configuration holds: an alias that a shell would run, one in
// Latin-1, includes that loop and fan out, and a file name holding a wildcard.
TEST(OptionsAsProcesses, ImportSkipsNoHostNamesAndEndsIncludeLoops) {
    const TempFolder home;
    std::filesystem::create_directories(home.path() / ".ssh/conf.d");
    // ${IFS} stands where a space would be, so the configuration still reads it all as one word; a
    // shell that expanded it would create the file "pwned".
    const std::string hidden = "prod-db$(touch${IFS}" + home.path().string() + "/pwned)";
    // The first "caf\xe9" is a lone Latin-1 byte and not valid UTF-8, so it is skipped; the
    // second, in UTF-8, is accepted. The file then includes itself under several spellings of its
    // path, and the run can finish only if such repeats are cut short.
    writeFile(home / ".ssh/config", "Host " + hidden +
                                        " ok\n"
                                        "Host caf\xe9 café\n"
                                        "Include config config config ./config ../.ssh/config\n"
                                        "Include conf.d/*\n");
    writeFile(home / ".ssh/conf.d/*starred", "Host starred\nInclude ~/.ssh/config\n");

    const testing::ProcessResult result = runVelto(home, {"--import-ssh-config"});
    EXPECT_EQ(result.status, 0);
    // Each skipped alias is reported once, however often its file is included.
    EXPECT_EQ(result.err, "velto: skipped Host \"" + hidden +
                              "\": not a host name\n"
                              "velto: skipped Host \"caf\xe9\": not a host name\n");
    EXPECT_EQ(result.out, "added ok: ssh ok\nadded café: ssh café\nadded starred: ssh starred\n");
    EXPECT_EQ(readFile(home / ".commands.json"),
              "[" + sshRecord("ok") + "," + sshRecord("café") + "," + sshRecord("starred") + "]");
    EXPECT_FALSE(std::filesystem::exists(home / "pwned"));
}

// A source that cannot be opened ends the import before anything is saved, so no empty command
// file is left behind. The message names the path as given and carries no date and time.
TEST(OptionsAsProcesses, ImportFromAFileThatCannotBeReadChangesNothing) {
    const TempFolder home;
    const testing::ProcessResult result = runVelto(home, {"--import-ssh-config", "nowhere"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "velto: open nowhere: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(home / ".commands.json"));
}

} // namespace
} // namespace velto::app
