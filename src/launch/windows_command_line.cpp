/*
 * Joins a name and its arguments into one Windows command line, quoting each argument by itself.
 */
#include "launch/windows_command_line.h"

namespace velto {

std::string quoteWindowsArgument(std::string_view arg) {
    if (arg.empty())
        return "\"\"";
    if (arg.find_first_of(" \t\"\\") == std::string_view::npos)
        return std::string(arg);
    const bool wrap = arg.find_first_of(" \t") != std::string_view::npos;
    std::string quoted;
    if (wrap)
        quoted += '"';
    // Length of the run of backslashes just before the current character; they matter only in
    // front of a quote.
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
        } else if (c == '"') {
            // One backslash and a quote become three backslashes and the quote.
            quoted.append(backslashes + 1, '\\');
            backslashes = 0;
        } else {
            backslashes = 0;
        }
        quoted += c;
    }
    if (wrap) {
        // Otherwise the last backslash of "C:\my dir\" would escape the closing quote.
        quoted.append(backslashes, '\\');
        quoted += '"';
    }
    return quoted;
}

std::string windowsCommandLine(std::string_view name, const std::vector<std::string>& args) {
    std::string line(name);
    for (const auto& arg : args) {
        line += ' ';
        line += quoteWindowsArgument(arg);
    }
    return line;
}

} // namespace velto
