/*
 * Resolves a program name to one file by the Windows search rules and refuses a plain name that
 * only the current directory would supply. findWindowsProgram turns PATHEXT into a list with
 * parsePathExt and gives it to a ProgramFinder, which probes one base path at a time. A name with
 * a separator is probed directly. Any other goes through the folders from splitWindowsSearchPath,
 * where the first folder with a match settles the outcome, be it success or refusal.
 */
#include "launch/program_lookup.h"

#include "launch/failure_text.h"

#include <vector>

#include "text/ascii.h"

namespace velto::launch {

namespace {

// The colon is included so that "C:tool" counts as a path and is not searched on PATH.
constexpr std::string_view pathSeparators = ":\\/";

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool isPathLike(std::string_view name) {
    return name.find_first_of(pathSeparators) != std::string_view::npos;
}

// A dot in the last component of the path.
bool hasExtension(std::string_view path) {
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    // In "dir.d\tool" the dot at 3 lies before the separator at 5, so there is no extension; the
    // same holds for ".\tool".
    const auto lastSeparator = path.find_last_of(pathSeparators);
    return lastSeparator == std::string_view::npos || lastSeparator < dot;
}

// "C:\..." or a UNC or device path "\\..."; "\dir" and "C:dir" depend on the
// current drive or directory and are relative.
bool isAbsolute(std::string_view path) {
    const bool driveRoot = path.size() >= 3 && path[1] == ':' && isSeparator(path[2]) &&
                           text::isAsciiLetter(static_cast<unsigned char>(path[0]));
    const bool uncRoot = path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
    return driveRoot || uncRoot;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    // After "C:" a backslash would change the meaning from the drive's current directory to its
    // root. An empty folder leaves the bare name, which is relative.
    if (folder.empty() || isSeparator(folder.back()) || folder.back() == ':')
        return folder + name;
    return folder + '\\' + name;
}

class ProgramFinder {
  public:
    ProgramFinder(const FileProbe& files, std::vector<std::string> extensions)
        : files_(files), extensions_(std::move(extensions)) {}

    // The first existing file of: `base` as written when it has an extension,
    // then `base` with each extension in list order.
    std::optional<std::string> find(const std::string& base) const {
        // An existing file without an extension is passed over here, so "tool" can only match with
        // one appended.
        if (hasExtension(base) && isFile(base))
            return base;
        for (const auto& extension : extensions_) {
            std::string candidate = base + extension;
            if (isFile(candidate))
                return candidate;
        }
        return std::nullopt;
    }

    bool sameFile(const std::string& first, const std::string& second) const {
        return files_.sameFile(first, second);
    }

  private:
    bool isFile(const std::string& path) const { return files_.kind(path) == FileKind::File; }

    // Held by reference: the probe must outlive the finder.
    const FileProbe& files_;
    std::vector<std::string> extensions_;
};

} // namespace

ProgramLookup findWindowsProgram(const std::string& name, const FileProbe& files,
                                 const EnvironmentLookup& environment) {
    if (name.empty())
        return ProgramLookup::failed(std::string(noCommandText));
    const ProgramFinder finder(files, parsePathExt(environment("PATHEXT").value_or("")));

    if (isPathLike(name)) {
        if (auto found = finder.find(name))
            return ProgramLookup::at(std::move(*found));
        return ProgramLookup::failed(fileDoesNotExistText(name));
    }

    // A match here is never returned. It is kept to refuse the name later, unless PATH leads to
    // the same file.
    std::optional<std::string> inCurrentDirectory;
    // Only the variable's presence counts; set to an empty text it still turns this probe off.
    if (!environment("NoDefaultCurrentDirectoryInExePath"))
        inCurrentDirectory = finder.find(".\\" + name);

    for (const auto& folder : splitWindowsSearchPath(environment("PATH").value_or(""))) {
        auto found = finder.find(joinPath(folder, name));
        if (!found)
            continue;
        // Refuses at once, without trying later folders: a folder such as "." or an empty PATH
        // piece leads to a relative match.
        if (!isAbsolute(*found))
            return ProgramLookup::failed(relativeToCurrentDirectoryText(name));
        // The two may differ in spelling yet be one file, as when the current directory is itself
        // on PATH, so the files are compared and not the texts.
        if (inCurrentDirectory && !finder.sameFile(*inCurrentDirectory, *found))
            return ProgramLookup::failed(relativeToCurrentDirectoryText(name));
        return ProgramLookup::at(std::move(*found));
    }
    if (inCurrentDirectory)
        return ProgramLookup::failed(relativeToCurrentDirectoryText(name));
    return ProgramLookup::failed(notFoundText(name, "%PATH%"));
}

// Gives lower-case extensions in list order, each with a leading dot: ".EXE;;bat" becomes ".exe"
// and ".bat". An unset or empty value falls back to the built-in list.
std::vector<std::string> parsePathExt(std::string_view value) {
    std::vector<std::string> extensions;
    const std::string lower = text::asciiLower(value);
    std::size_t start = 0;
    while (start <= lower.size()) {
        auto end = lower.find(';', start);
        if (end == std::string::npos)
            end = lower.size();
        std::string piece = lower.substr(start, end - start);
        if (!piece.empty())
            extensions.push_back(piece.front() == '.' ? piece : "." + piece);
        // After the last piece, start becomes size + 1, which ends the loop.
        start = end + 1;
    }
    if (extensions.empty())
        return {".com", ".exe", ".bat", ".cmd"};
    return extensions;
}

// Quotes are dropped and protect semicolons: "C:\a;b";D:\x gives C:\a;b and D:\x. A quote left
// open makes the rest one folder.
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
            // A moved-from string has an unspecified value, so it is cleared before reuse.
            folder.clear();
        } else {
            folder += c;
        }
    }
    folders.push_back(std::move(folder));
    return folders;
}

} // namespace velto::launch
