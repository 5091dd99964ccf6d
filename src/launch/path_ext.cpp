/*
 * Cuts a PATHEXT value at each ";" into a list of extensions.
 */
#include "launch/path_ext.h"

#include "launch/ascii_lower.h"

namespace velto {

std::vector<std::string> parsePathExt(std::string_view value) {
    std::vector<std::string> extensions;
    const std::string lower = asciiLower(value);
    std::size_t start = 0;
    // The bound takes in size() itself: an empty value gives one empty piece, then start passes
    // the end.
    while (start <= lower.size()) {
        auto end = lower.find(';', start);
        if (end == std::string::npos)
            end = lower.size();
        std::string piece = lower.substr(start, end - start);
        // ".COM;EXE" gives ".com" and ".exe".
        if (!piece.empty())
            extensions.push_back(piece.front() == '.' ? piece : "." + piece);
        start = end + 1;
    }
    if (extensions.empty())
        return {".com", ".exe", ".bat", ".cmd"};
    return extensions;
}

} // namespace velto
