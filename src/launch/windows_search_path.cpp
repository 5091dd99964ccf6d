/*
 * Splits a PATH value in one pass: a flag flips at each double quote, and a semicolon met while it
 * is set stays part of the folder.
 */
#include "launch/windows_search_path.h"

namespace velto {

std::vector<std::string> splitWindowsSearchPath(std::string_view value) {
    std::vector<std::string> folders;
    if (value.empty())
        return folders;
    std::string folder;
    bool quoted = false;
    for (const char c : value) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            folders.push_back(std::move(folder));
            folder.clear();
        } else {
            folder += c;
        }
    }
    // No semicolon need follow the last folder, so it is added here.
    folders.push_back(std::move(folder));
    return folders;
}

} // namespace velto
