/*
 * Builds the two things a Windows child is started with: one command-line string and an
 * environment list with unique names. Windows hands a process its arguments as a single text, so
 * windowsCommandLine passes each one through quoteWindowsArgument before joining them. The
 * functions share no state.
 */
#include "launch/windows_process_setup.h"

#include <algorithm>
#include <unordered_set>

#include "text/ascii.h"

namespace velto::launch {

std::string quoteWindowsArgument(std::string_view arg) {
    if (arg.empty())
        return "\"\"";
    if (arg.find_first_of(" \t\"\\") == std::string_view::npos)
        return std::string(arg);
    const bool wrap = arg.find_first_of(" \t") != std::string_view::npos;
    std::string quoted;
    if (wrap)
        quoted += '"';
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
        } else if (c == '"') {
            // The n backslashes before the quote are already copied, so n + 1 more make 2n + 1:
            // a\"b becomes a\\\"b.
            quoted.append(backslashes + 1, '\\');
            backslashes = 0;
        } else {
            backslashes = 0;
        }
        quoted += c;
    }
    if (wrap) {
        // Undoubled, a backslash at the end would escape the closing quote added next.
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

std::string windowsCommandLine(const ProgramCall& call) {
    // A ready-made line is used as it stands; name and args are then ignored.
    if (call.windowsCommandLine)
        return *call.windowsCommandLine;
    return windowsCommandLine(call.name, call.args);
}

namespace {

// The name part of "NAME=value". A leading "=" belongs to the name, as in the
// hidden per-drive entries "=C:=C:\dir".
std::string_view entryName(std::string_view entry) {
    return entry.substr(0, entry.find('=', 1));
}

} // namespace

std::vector<std::string> adjustWindowsEnvironment(const std::vector<std::string>& entries,
                                                  std::string_view systemRoot) {
    std::vector<std::string> kept;
    std::unordered_set<std::string> seen;
    // Going backwards, the first insert of a name is its last entry; the reverse below restores
    // the order.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (seen.insert(text::asciiLower(entryName(*entry))).second)
            kept.push_back(*entry);
    }
    std::reverse(kept.begin(), kept.end());
    if (!seen.contains("systemroot"))
        kept.push_back("SYSTEMROOT=" + std::string(systemRoot));
    return kept;
}

} // namespace velto::launch
