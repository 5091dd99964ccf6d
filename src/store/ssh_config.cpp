/*
 * Gathers host names from an ssh configuration and the files it includes. sshHostAliases hands the
 * text to an AliasCollector, which has splitSshConfigLine split each line and sorts the arguments
 * of Host lines by classifyHostPattern. An Include line is followed on the spot, by a recursive
 * read, so names come out as if the included text stood there. File access goes through the
 * SshConfigFiles it is given.
 */
#include "store/ssh_config.h"

#include <unordered_set>

#include "text/ascii.h"
#include "text/utf8.h"
#include "text/word_character.h"

namespace velto::store {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Texts in the order they first came, each once.
class FirstOccurrences {
  public:
    void add(const std::string& text) {
        if (seen_.insert(text).second)
            texts_.push_back(text);
    }
    std::vector<std::string> texts() && { return std::move(texts_); }

  private:
    std::vector<std::string> texts_;
    std::unordered_set<std::string> seen_;
};

class AliasCollector {
  public:
    AliasCollector(const std::string& configPath, const SshConfigFolders& folders,
                   const SshConfigFiles& files)
        : folders_(folders), files_(files) {
        // The starting file counts as read from the outset, so an Include that leads back to it
        // adds nothing.
        read_.insert(files_.identity(configPath));
    }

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

    SshConfigHosts hosts() && {
        return {std::move(aliases_).texts(), std::move(notHostNames_).texts(),
                std::move(tooDeep_).texts()};
    }

  private:
    void take(const SshConfigLine& line, int depth) {
        // Other keywords are passed over, and no block is tracked: an Include below a Host or
        // Match line is followed like one at the top.
        if (line.keyword == "host") {
            for (const std::string& pattern : line.arguments) {
                switch (classifyHostPattern(pattern)) {
                case HostPattern::Name:
                    aliases_.add(pattern);
                    break;
                case HostPattern::NotHostName:
                    notHostNames_.add(pattern);
                    break;
                case HostPattern::Wildcard:
                    break;
                }
            }
        } else if (line.keyword == "include") {
            for (const std::string& argument : line.arguments)
                include(includedPath(argument, folders_), depth);
        }
    }

    void include(const std::string& pattern, int depth) {
        // The starting text has depth 0, so files at depth 16 still give their Host names, but
        // their Include lines are only noted.
        if (depth == maximumIncludeDepth) {
            tooDeep_.add(pattern);
            return;
        }
        for (const std::string& path : files_.expand(pattern)) {
            // The identity is recorded before the file is read, which stops a loop while the outer
            // reads are still running; a file that proves unreadable is not tried again either.
            if (!read_.insert(files_.identity(path)).second)
                continue;
            if (const auto content = files_.read(path))
                read(*content, depth + 1);
        }
    }

    const SshConfigFolders& folders_;
    const SshConfigFiles& files_;
    FirstOccurrences aliases_, notHostNames_, tooDeep_;
    std::unordered_set<std::string> read_; // identities of the files read
};

bool isHostNameCharacter(char32_t c) {
    return c == '.' || c == '-' || c == '_' || text::isWordCharacter(c);
}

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
        // Quotes may open in the middle of an argument and are dropped: Host = a "b c"d # x gives
        // the arguments a and b cd. A # inside an argument, as in a#b, stays part of it.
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

HostPattern classifyHostPattern(std::string_view pattern) {
    // This test comes first, so -* is a wildcard and is left out quietly, not listed among the
    // patterns that are no names.
    if (pattern.find_first_of("*?!") != std::string_view::npos)
        return HostPattern::Wildcard;
    if (pattern.empty() || pattern.front() == '-')
        return HostPattern::NotHostName;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const std::size_t start = pos;
        const char32_t c = text::decodeUtf8(pattern, pos);
        // The replacement character spelled out in UTF-8 takes three bytes, so one that used up a
        // single byte marks a byte that did not decode.
        const bool notUtf8 = c == text::replacementCharacter && pos == start + 1;
        if (notUtf8 || !isHostNameCharacter(c))
            return HostPattern::NotHostName;
    }
    return HostPattern::Name;
}

bool matchesGlob(std::string_view pattern, std::string_view name) {
    // Iterative matching with one remembered star: linear in practice, never recursive.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p, ++n;
        } else if (star != std::string_view::npos) {
            // After a mismatch the last star takes in one more character and matching restarts
            // behind it. For a*bc and abbc the star first holds nothing, c fails against the
            // second b, and the star then takes the first b.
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
    // With a backslash as separator, a drive such as C: also makes the path absolute; a leading
    // forward slash does so with either separator.
    const bool absolute = (!argument.empty() && isSeparator(argument[0])) ||
                          (folders.separator == '\\' && argument.size() >= 2 && argument[1] == ':');
    if (absolute)
        return std::string(argument);
    return folders.sshFolder + folders.separator + std::string(argument);
}

SshConfigHosts sshHostAliases(std::string_view content, const std::string& configPath,
                              const SshConfigFolders& folders, const SshConfigFiles& files) {
    AliasCollector collector(configPath, folders, files);
    collector.read(content, 0);
    return std::move(collector).hosts();
}

} // namespace velto::store
