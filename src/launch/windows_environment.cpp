#include "launch/windows_environment.h"

#include <algorithm>
#include <unordered_set>

#include "launch/ascii_lower.h"

namespace velto {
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
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (seen.insert(asciiLower(entryName(*entry))).second)
            kept.push_back(*entry);
    }
    std::reverse(kept.begin(), kept.end());
    if (!seen.contains("systemroot"))
        kept.push_back("SYSTEMROOT=" + std::string(systemRoot));
    return kept;
}

} // namespace velto
