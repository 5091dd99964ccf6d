/*
 * Decides which file a program name stands for on POSIX, asking the given FileProbe and starting
 * nothing itself.
 */
#include "launch/program_lookup.h"

#include "launch/failure_text.h"

namespace velto::launch {
namespace {

std::string joinPath(std::string_view folder, const std::string& name) {
    // An empty folder must give the bare name, which is relative to the current directory; adding
    // "/" would point at the root folder instead.
    if (folder.empty())
        return name;
    std::string path(folder);
    if (path.back() != '/')
        path += '/';
    return path + name;
}

} // namespace

ProgramLookup findPosixProgram(const std::string& name, std::string_view searchPath,
                               const FileProbe& files) {
    if (name.empty())
        return ProgramLookup::failed(std::string(noCommandText));
    if (name.find('/') != std::string::npos) {
        // Other failures (a folder on the way that may not be searched) are left to
        // the start, which reports the system's message.
        const FileKind kind = files.kind(name);
        if (kind == FileKind::Missing || kind == FileKind::Directory)
            return ProgramLookup::failed(fileDoesNotExistText(name));
        return ProgramLookup::at(name);
    }
    std::size_t start = 0;
    // With "<=", an empty last piece is still searched: "/bin:" gives "/bin" and then "".
    while (start <= searchPath.size()) {
        auto end = searchPath.find(':', start);
        if (end == std::string_view::npos)
            end = searchPath.size();
        const std::string_view folder = searchPath.substr(start, end - start);
        std::string candidate = joinPath(folder, name);
        if (files.kind(candidate) == FileKind::File && files.mayExecute(candidate)) {
            // A relative hit ends the search rather than being passed over: with ".:/bin" and the
            // program in both folders, the name is refused although "/bin" has it.
            if (folder.empty() || folder.front() != '/')
                return ProgramLookup::failed(relativeToCurrentDirectoryText(name));
            return ProgramLookup::at(std::move(candidate));
        }
        start = end + 1;
    }
    return ProgramLookup::failed(notFoundText(name, "$PATH"));
}

} // namespace velto::launch
