#include "store/commands_path.h"

#include "text/ascii.h"
#include <vector>

namespace velto::store {
namespace {

struct PathRules {
    char separator;
    bool slashIsSeparator; // on Windows both '\' and '/' separate elements
};

constexpr PathRules windowsRules{'\\', true};
constexpr PathRules posixRules{'/', false};

bool isSeparator(char c, const PathRules& rules) {
    return c == rules.separator || (rules.slashIsSeparator && c == '/');
}

// Length of the element starting at `from`, up to the next separator or the end.
std::size_t elementEnd(std::string_view path, std::size_t from, const PathRules& rules) {
    while (from < path.size() && !isSeparator(path[from], rules))
        ++from;
    return from;
}

// Splits off the Windows volume: a drive "C:" or a UNC share "\\server\share" (its two
// leading separators kept, so the path still names the share).
std::string windowsVolume(std::string_view path, std::size_t& rest) {
    if (path.size() >= 2 && text::isAsciiLetter(static_cast<unsigned char>(path[0])) &&
        path[1] == ':') {
        rest = 2;
        return std::string(path.substr(0, 2));
    }
    if (path.size() > 2 && isSeparator(path[0], windowsRules) &&
        isSeparator(path[1], windowsRules) && !isSeparator(path[2], windowsRules)) {
        const std::size_t serverEnd = elementEnd(path, 2, windowsRules);
        std::size_t shareEnd = serverEnd;
        if (serverEnd < path.size())
            shareEnd = elementEnd(path, serverEnd + 1, windowsRules);
        std::string volume = "\\\\";
        volume += path.substr(2, serverEnd - 2);
        if (shareEnd > serverEnd) {
            volume += '\\';
            volume += path.substr(serverEnd + 1, shareEnd - serverEnd - 1);
        }
        rest = shareEnd;
        return volume;
    }
    rest = 0;
    return {};
}

// Collapses separators, drops "." and resolves ".." against the element before it; at the
// root ".." has nothing to remove and is dropped, in a relative path it is kept.
std::string cleanPath(std::string volume, std::string_view path, const PathRules& rules) {
    const bool rooted = !path.empty() && isSeparator(path[0], rules);
    std::vector<std::string_view> elements;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t stop = elementEnd(path, start, rules);
        const std::string_view element = path.substr(start, stop - start);
        if (element == "..") {
            if (!elements.empty() && elements.back() != "..")
                elements.pop_back();
            else if (!rooted)
                elements.push_back(element);
        } else if (!element.empty() && element != ".") {
            elements.push_back(element);
        }
        start = stop + 1;
    }
    std::string cleaned = std::move(volume);
    if (rooted)
        cleaned += rules.separator;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            cleaned += rules.separator;
        cleaned += elements[i];
    }
    return cleaned;
}

} // namespace

std::string windowsCommandsPath(std::string_view userProfile) {
    std::string joined(userProfile);
    const char last = joined.empty() ? '\\' : joined.back();
    if (!isSeparator(last, windowsRules) && last != ':')
        joined += '\\';
    joined += commandFileName;
    std::size_t rest = 0;
    std::string volume = windowsVolume(joined, rest);
    return cleanPath(std::move(volume), std::string_view(joined).substr(rest), windowsRules);
}

std::string posixCommandsPath(std::string_view home) {
    std::string joined(home);
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += commandFileName;
    return cleanPath({}, joined, posixRules);
}

} // namespace velto::store
