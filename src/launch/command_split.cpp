/*
 * Cuts a stored line at its first space into a name and at most one argument.
 */
#include "launch/command_split.h"

namespace velto {

ProgramCall splitCommandText(std::string_view text, bool alwaysOneArgument) {
    const auto space = text.find(' ');
    if (space == std::string_view::npos) {
        if (alwaysOneArgument)
            return {std::string(text), {std::string()}};
        return {std::string(text), {}};
    }
    // A trailing space counts too: "ls " gives "ls" and one empty argument, whatever the flag
    // says.
    return {std::string(text.substr(0, space)), {std::string(text.substr(space + 1))}};
}

} // namespace velto
