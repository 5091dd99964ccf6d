#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell_scripts.h"
#include "text/error_text.h"

namespace velto::app {

// What the program was asked to do.
enum class Mode {
    Menu,            // no option: the full-screen menu, the picked command runs
    Help,            // -h, --help
    Version,         // -V, --version
    Print,           // --print: the menu, the picked command line is printed
    List,            // --list
    Run,             // --run NAME
    ImportSshConfig, // --import-ssh-config [FILE]
    ShellInit,       // --shell-init SHELL
    Completion,      // --completion SHELL
    Add,             // --add NAME COMMAND [--type TYPE]
};

// A value for a parameter of the line --run runs: --set NAME=VALUE.
struct ParameterSetting {
    std::string name;
    std::string value;

    bool operator==(const ParameterSetting&) const = default;
};

struct Options {
    Mode mode = Mode::Menu;
    std::optional<std::string> commandFile;   // --file PATH
    bool loop = false;                        // --loop: the menu again after each command
    std::string runName;                      // --run NAME
    std::optional<std::string> sshConfigFile; // --import-ssh-config FILE
    Shell shell = Shell::Bash;                // --shell-init SHELL, --completion SHELL
    std::vector<ParameterSetting> settings;   // --set, in the order given
    std::string addName, addCommand;          // --add NAME COMMAND
    std::string addType = "Command";          // --type TYPE
};

struct ParsedOptions {
    Options options;
    // Why the arguments were refused, as the line after "velto: "; none when accepted.
    std::optional<text::ErrorText> error;
};

// Reads the program's arguments (without its own name). A value follows its option as
// the next argument or after '=' (--file=PATH, -fPATH); the file of
// --import-ssh-config is optional and taken from the next argument only when that does
// not begin with '-'. --help and --version win over every other argument; --print,
// --list, --run, --import-ssh-config, --add, --shell-init and --completion exclude
// each other and --loop; --file goes with all. --add takes the next two arguments,
// whatever they are; --type goes only with --add, --set (repeatable) only with --run,
// and a value it sets may hold neither a NUL byte nor a line break.
ParsedOptions parseOptions(const std::vector<std::string>& arguments);

// Every spelling of every option, short and long ("-f", "--file", ...), in the order
// of the option table: what a completion script must offer.
std::vector<std::string_view> optionSpellings();

} // namespace velto::app
