#include "store/ssh_config.h"

#include <algorithm>
#include <unordered_set>

#include "text/ascii.h"

namespace velto::store {
namespace {

// ssh itself stops at this depth of nested Include.
constexpr int maximumIncludeDepth = 16;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class AliasCollector {
  public:
    AliasCollector(const SshConfigFolders& folders, const SshConfigFiles& files)
        : folders_(folders), files_(files) {}

    void read(std::string_view content, int depth) {
        std::size_t start = 0;
        while (start <= content.size()) {
            std::size_t end = content.find('\n', start);
            if (end == std::string_view::npos)
                end = content.size();
            take(splitSshConfigLine(content.substr(start, end - start)), depth);
            start = end + 1;
        }
    }

    std::vector<std::string> aliases() && { return std::move(aliases_); }

  private:
    void take(const SshConfigLine& line, int depth) {
        if (line.keyword == "host") {
            for (const std::string& pattern : line.arguments) {
                if (isPlainHostAlias(pattern) && seen_.insert(pattern).second)
                    aliases_.push_back(pattern);
            }
        } else if (line.keyword == "include" && depth < maximumIncludeDepth) {
            for (const std::string& argument : line.arguments) {
                for (const std::string& path : files_.expand(includedPath(argument, folders_))) {
                    if (const auto content = files_.read(path))
                        read(*content, depth + 1);
                }
            }
        }
    }

    const SshConfigFolders& folders_;
    const SshConfigFiles& files_;
    std::vector<std::string> aliases_;
    std::unordered_set<std::string> seen_;
};

} // namespace

SshConfigLine splitSshConfigLine(std::string_view line) {
    SshConfigLine result;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i]))
            ++i;
    };
    skipBlanks();
    if (i == line.size() || line[i] == '#')
        return result;
    const std::size_t keywordStart = i;
    while (i < line.size() && !isBlank(line[i]) && line[i] != '=')
        ++i;
    result.keyword = text::asciiLower(line.substr(keywordStart, i - keywordStart));
    skipBlanks();
    if (i < line.size() && line[i] == '=')
        ++i;
    for (;;) {
        skipBlanks();
        if (i == line.size() || line[i] == '#')
            break;
        std::string argument;
        while (i < line.size() && !isBlank(line[i])) {
            if (line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                const std::size_t stop = close == std::string_view::npos ? line.size() : close;
                argument.append(line.substr(i + 1, stop - i - 1));
                i = stop == line.size() ? stop : stop + 1;
            } else {
                argument += line[i++];
            }
        }
        result.arguments.push_back(std::move(argument));
    }
    return result;
}

bool isPlainHostAlias(std::string_view pattern) {
    if (pattern.empty() || pattern.front() == '-')
        return false;
    return std::none_of(pattern.begin(), pattern.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '*' || c == '?' || c == '!' || byte <= ' ' || byte == 0x7f;
    });
}

bool matchesGlob(std::string_view pattern, std::string_view name) {
    // Iterative matching with one remembered star: linear in practice, never recursive.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string includedPath(std::string_view argument, const SshConfigFolders& folders) {
    const auto isSeparator = [&](char c) { return c == '/' || c == folders.separator; };
    if (argument.size() >= 2 && argument[0] == '~' && isSeparator(argument[1]))
        return folders.home + folders.separator + std::string(argument.substr(2));
    const bool absolute = (!argument.empty() && isSeparator(argument[0])) ||
                          (folders.separator == '\\' && argument.size() >= 2 && argument[1] == ':');
    if (absolute)
        return std::string(argument);
    return folders.sshFolder + folders.separator + std::string(argument);
}

std::vector<std::string> sshHostAliases(std::string_view content, const SshConfigFolders& folders,
                                        const SshConfigFiles& files) {
    AliasCollector collector(folders, files);
    collector.read(content, 0);
    return std::move(collector).aliases();
}

} // namespace velto::store
