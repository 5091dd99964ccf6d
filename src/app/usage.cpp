#include "app/usage.h"

#include "os/host.h"

namespace velto::app {
namespace {

constexpr bool onWindows = os::hostSystem == os::HostSystem::Windows;

} // namespace

std::string usageText() {
    const std::string commandFile =
        onWindows ? "%USERPROFILE%\\.commands.json" : "~/.commands.json";
    const std::string sshConfig = onWindows ? "%USERPROFILE%\\.ssh\\config" : "~/.ssh/config";
    return "Usage: velto [-f PATH] [--print | --list | --run NAME [--set NAME=VALUE]... |\n"
           "             --import-ssh-config [FILE] | --add NAME COMMAND [--type TYPE]]\n"
           "       velto -h | -V\n"
           "\n"
           "Without options: the menu of saved commands; the one picked runs here.\n"
           "\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "  -f, --file PATH     use PATH as the command file\n"
           "      --print         pick in the menu, print the command line, run nothing\n"
           "      --list          print each saved command: name, type, command line (tabs)\n"
           "      --run NAME      run the first command named NAME; exit with its status\n"
           "      --set NAME=VALUE  with --run: the value of {{NAME}} in a Shell line\n"
           "      --import-ssh-config [FILE]\n"
           "                      save every Host alias of FILE (default " +
           sshConfig +
           ")\n"
           "                      as an SSH command; creates a missing command file\n"
           "      --add NAME COMMAND [--type TYPE]\n"
           "                      append a command of TYPE (Command, SSH, Shell; default\n"
           "                      Command) in one save; creates a missing command file\n"
           "\n"
           "--print, --list, --run, --import-ssh-config and --add exclude each other;\n"
           "--file goes with each. --help and --version ignore the other options.\n"
           "The command file is " +
           commandFile +
           "; a Shell command runs through your shell.\n"
           "More in the manual: man velto\n";
}

std::string versionLine() {
    return "velto " VELTO_VERSION "\n";
}

} // namespace velto::app
