/*
 * Backs the ssh configuration reader with the real file system and finds the user's own
 * configuration. userSshConfigFolders gives the folders, from which userSshConfigPath makes the
 * path that readSshConfig can load, and systemSshConfigFiles serves the includes. Text crosses
 * into std::filesystem through toPath and comes back through fromPath, so the rest of the code
 * handles plain UTF-8 strings.
 */
#include "store/ssh_config_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "os/environment.h"
#include "os/host.h"
#include "store/command_store.h"
#include "store/file_text.h"
#include "store/whole_file.h"

namespace velto::store {
namespace {

namespace fs = std::filesystem;

constexpr bool onWindows = os::hostSystem == os::HostSystem::Windows;
constexpr char separator = onWindows ? '\\' : '/';

bool isSeparator(char c) {
    return c == '/' || c == separator;
}

bool hasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

// Paths are UTF-8 inside the program, whatever the system's narrow code page.
fs::path toPath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string fromPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The names in `folder` that `pattern` matches; hidden names only for a pattern that
// begins with a dot, as the shell's globs do.
std::vector<std::string> matchingNames(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> names;
    std::error_code error;
    // The folder is empty when a relative pattern starts with a wildcard, and the current
    // directory is then searched. A folder that cannot be opened gives no names, since that
    // failure goes into the error code instead of being thrown.
    for (const auto& entry : fs::directory_iterator(toPath(folder.empty() ? "." : folder), error)) {
        const std::string name = fromPath(entry.path().filename());
        if (name.starts_with('.') && !pattern.starts_with('.'))
            continue;
        if (matchesGlob(pattern, name))
            names.push_back(name);
    }
    // Directories are listed in no fixed order; sorting makes the order of the included files
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

class SystemSshConfigFiles : public SshConfigFiles {
  public:
    std::optional<std::string> read(const std::string& path) const override {
        std::string content;
        if (readSshConfig(path, content))
            return std::nullopt;
        return content;
    }

    std::vector<std::string> expand(const std::string& pattern) const override {
        if (!hasWildcard(pattern))
            return {pattern};
        // Expands one path element after the other; the prefix up to the first
        // element with a wildcard is taken as written.
        std::vector<std::string> paths{""};
        std::size_t start = 0;
        while (start <= pattern.size()) {
            std::size_t end = start;
            while (end < pattern.size() && !isSeparator(pattern[end]))
                ++end;
            const std::string_view element(pattern.data() + start, end - start);
            const bool last = end == pattern.size();
            std::vector<std::string> next;
            for (const std::string& path : paths) {
                if (!hasWildcard(element)) {
                    next.push_back(path + std::string(element) +
                                   (last ? "" : std::string(1, pattern[end])));
                    continue;
                }
                for (const std::string& name : matchingNames(path, element))
                    next.push_back(path + name + (last ? "" : std::string(1, pattern[end])));
            }
            paths = std::move(next);
            start = end + 1;
        }
        return paths;
    }

    // The path with links and "." and ".." resolved, so that "config", "./config" and a
    // link to it are one file.
    std::string identity(const std::string& path) const override {
        std::error_code error;
        const fs::path resolved = fs::weakly_canonical(toPath(path), error);
        // weakly_canonical accepts a path whose last parts do not exist; when it fails, the path
        // as written serves as the identity.
        return error ? path : fromPath(resolved);
    }
};

} // namespace

const SshConfigFiles& systemSshConfigFiles() {
    static const SystemSshConfigFiles files;
    return files;
}

std::optional<std::string> readSshConfig(const std::string& path, std::string& content) {
    FileText text;
    // A returned value means failure here; the caller's content is then left as it was.
    if (auto error = readWholeFile(path, text))
        return std::move(error->text);
    content.assign(text.view());
    return std::nullopt;
}

std::optional<SshConfigFolders> userSshConfigFolders() {
    const std::optional<std::string> home = os::getEnvironmentVariable(homeFolderVariable());
    if (!home || home->empty())
        return std::nullopt;
    std::string folder = *home;
    // /home/u// becomes /home/u, while a lone / is kept, as the size test stops before the string
    // is empty.
    while (folder.size() > 1 && isSeparator(folder.back()))
        folder.pop_back();
    return SshConfigFolders{folder, folder + separator + ".ssh", separator};
}

std::string userSshConfigPath(const SshConfigFolders& folders) {
    return folders.sshFolder + folders.separator + "config";
}

} // namespace velto::store
