#pragma once

// The host aliases of an OpenSSH client configuration (ssh_config), for importing them
// as saved SSH connections.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto::store {

// One line of ssh_config split into its keyword and arguments: the keyword ends at
// white space or '=', an optional '=' follows, arguments are separated by white space
// and may be quoted with double quotes; an unquoted argument beginning with '#', like a
// line beginning with it, starts a comment. Empty for a blank or comment line.
struct SshConfigLine {
    std::string keyword; // in lower case: keywords ignore case
    std::vector<std::string> arguments;
};
SshConfigLine splitSshConfigLine(std::string_view line);

// What a Host pattern is to an import.
enum class HostPattern {
    Name,        // one host: valid UTF-8 of letters (any script), digits, '.', '-' and '_'
    Wildcard,    // a pattern for many hosts: holds '*', '?' or '!'
    NotHostName, // anything else: "ssh NAME" could not reach it safely (shell or ssh
                 // syntax, white space, controls, bytes that are not UTF-8, a leading '-')
};
HostPattern classifyHostPattern(std::string_view pattern);

// Whether `name` matches the glob `pattern`: '*' any run of characters, '?' one
// character, everything else itself (a '*' or '?' in `name` is only a character).
bool matchesGlob(std::string_view pattern, std::string_view name);

// What reading a configuration needs from the file system.
class SshConfigFiles {
  public:
    virtual ~SshConfigFiles() = default;
    // The file's content, or none when it cannot be read.
    virtual std::optional<std::string> read(const std::string& path) const = 0;
    // The existing paths a glob names, in lexical order; the pattern itself when it
    // holds no wildcard.
    virtual std::vector<std::string> expand(const std::string& pattern) const = 0;
    // What tells two paths of one file apart from two files: the path itself unless the
    // file system knows better (links, "..").
    virtual std::string identity(const std::string& path) const { return path; }
};

// Where Include finds relative and '~' paths.
struct SshConfigFolders {
    std::string home;      // "~" stands for it
    std::string sshFolder; // relative Include paths start here: ~/.ssh
    char separator = '/';  // joins the two above with a path
};

// The path an Include argument names: '~/' is the home folder, a relative path lies in
// the ssh folder, an absolute one stays.
std::string includedPath(std::string_view argument, const SshConfigFolders& folders);

// ssh itself stops at this depth of nested Include.
inline constexpr int maximumIncludeDepth = 16;

struct SshConfigHosts {
    std::vector<std::string> aliases;      // the Host names, in order of appearance, each once
    std::vector<std::string> notHostNames; // the Host patterns that are no names, each once
    // The paths of Include lines that stood in a file nested maximumIncludeDepth deep,
    // and were not followed; each once.
    std::vector<std::string> tooDeep;
};

// The Host names of the configuration `content`, read from `configPath`, following
// Include (globs; files that cannot be read are passed over, as ssh does). A file
// already read is not read again, so includes that loop end.
SshConfigHosts sshHostAliases(std::string_view content, const std::string& configPath,
                              const SshConfigFolders& folders, const SshConfigFiles& files);

} // namespace velto::store
