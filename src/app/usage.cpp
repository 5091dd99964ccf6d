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
    return "Usage: velto [-f PATH] [-I PATH]... [--print | --list | --run NAME | "
           "--import-ssh-config [FILE]]\n"
           "       velto -h | -V\n"
           "\n"
           "Without options: the menu of saved commands; the one picked runs here.\n"
           "\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "  -f, --file PATH     use PATH as the command file\n"
           "  -I, --include PATH  also offer the commands of PATH, a shared file that is\n"
           "                      never written; repeatable (else VELTO_INCLUDE)\n"
           "      --print         pick in the menu, print the command line, run nothing\n"
           "      --list          print each saved command: name, type, command line,\n"
           "                      separated by tabs\n"
           "      --run NAME      run the first command named NAME, without the menu;\n"
           "                      exit with its status\n"
           "      --import-ssh-config [FILE]\n"
           "                      save every Host alias of FILE (default " +
           sshConfig +
           ")\n"
           "                      as an SSH command; creates a missing command file\n"
           "\n"
           "--print, --list, --run and --import-ssh-config exclude each other; --file and\n"
           "--include go with each. --help and --version ignore the other options.\n"
           "The command file is " +
           commandFile +
           "; the menu never creates it.\n"
           "More in the manual: man velto\n";
}

std::string versionLine() {
    return "velto " VELTO_VERSION "\n";
}

} // namespace velto::app
