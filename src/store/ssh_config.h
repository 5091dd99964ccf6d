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

// Whether a Host pattern names one host: no wildcard ('*', '?') and no negation ('!').
// A name that ssh would take for an option (leading '-') or that holds white space or a
// control character does not count either: "ssh NAME" could not reach it safely.
bool isPlainHostAlias(std::string_view pattern);

// Whether `name` matches the glob `pattern`: '*' any run of characters, '?' one
// character, everything else itself.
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

// The plain Host aliases of the configuration `content`, in order of appearance, each
// once, following Include (globs; files that cannot be read are passed over, as ssh
// does) up to 16 levels deep.
std::vector<std::string> sshHostAliases(std::string_view content, const SshConfigFolders& folders,
                                        const SshConfigFiles& files);

} // namespace velto::store
