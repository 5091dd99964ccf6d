#pragma once

#include <optional>
#include <string>
#include <vector>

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
};

struct Options {
    Mode mode = Mode::Menu;
    std::optional<std::string> commandFile;   // --file PATH
    std::vector<std::string> includedFiles;   // each -I, --include PATH, in order
    std::string runName;                      // --run NAME
    std::optional<std::string> sshConfigFile; // --import-ssh-config FILE
};

struct ParsedOptions {
    Options options;
    // Why the arguments were refused, as the line after "velto: "; none when accepted.
    std::optional<text::ErrorText> error;
};

// Reads the program's arguments (without its own name). A value follows its option as
// the next argument or after '=' (--file=PATH, -fPATH); the file of
// --import-ssh-config is optional and taken from the next argument only when that does
// not begin with '-'. --help and --version win over the other options; --print,
// --list, --run and --import-ssh-config exclude each other; --file and --include go
// with all.
ParsedOptions parseOptions(const std::vector<std::string>& arguments);

} // namespace velto::app
