/*
 * Copies the arguments and environment out of the C runtime's arrays into strings of the caller's
 * own, with the bytes unchanged.
 */
#include "os/environment.h"

#include <cstdlib>

extern char** environ;

namespace velto::os {

std::vector<std::string> programArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

std::optional<std::string> getEnvironmentVariable(std::string_view name) {
    // A string_view need not end in a NUL, which getenv needs, hence the temporary string.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

std::vector<std::string> environmentEntries() {
    std::vector<std::string> entries;
    // `environ` itself can be null, for instance after clearenv.
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        entries.emplace_back(*entry);
    }
    return entries;
}

} // namespace velto::os
