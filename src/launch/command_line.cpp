/*
 * Splits a stored line into a program call and joins a name and arguments into a line to show.
 * Joining what was split at a space gives the stored text back.
 */
#include "launch/command_line.h"

namespace velto::launch {

ProgramCall splitCommandText(std::string_view text, bool alwaysOneArgument) {
    const auto space = text.find(' ');
    if (space == std::string_view::npos) {
        if (alwaysOneArgument)
            return {std::string(text), {std::string()}, std::nullopt};
        return {std::string(text), {}, std::nullopt};
    }
    // "ssh -p 22 host" gives the name "ssh" and the single argument "-p 22 host"; a leading space
    // gives an empty name.
    return {
        std::string(text.substr(0, space)), {std::string(text.substr(space + 1))}, std::nullopt};
}

std::string displayLine(std::string_view name, const std::vector<std::string>& args) {
    std::string line(name);
    for (const auto& arg : args) {
        line += ' ';
        line += arg;
    }
    return line;
}

} // namespace velto::launch
