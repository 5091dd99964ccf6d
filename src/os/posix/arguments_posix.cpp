/*
 * Copies argv from index 1 on; an argc of 0 or 1 gives an empty list.
 */
#include "os/arguments.h"

namespace velto::os {

std::vector<std::string> programArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

} // namespace velto::os
