/*
 * Splits the process's wide command line and converts each argument after the first to UTF-8.
 */
#include "os/arguments.h"

#include <windows.h>

#include <shellapi.h>

#include "os/windows/utf16.h"

namespace velto::os {

std::vector<std::string> programArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // If the split fails, the narrow argv serves instead, with its bytes unchanged.
    if (wide == nullptr) {
        for (int i = 1; i < argc; ++i)
            arguments.emplace_back(argv[i]);
        return arguments;
    }
    for (int i = 1; i < count; ++i)
        arguments.push_back(toUtf8(wide[i]));
    // CommandLineToArgvW returns one block for the array and its strings, so one LocalFree
    // releases both.
    LocalFree(wide);
    return arguments;
}

} // namespace velto::os
