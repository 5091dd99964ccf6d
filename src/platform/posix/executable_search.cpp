/*
 * Finds the file to start for a program name, or the error text that says why there is none. A
 * name with a slash is only checked for existence, while a bare name is tried in each search
 * folder in turn. Nothing is started here, so a found path may still fail to start.
 */
#include "platform/posix/executable_search.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velto::platform {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // AT_EACCESS checks with the effective user and group, the ones that count when a program is
    // started; plain access checks use the real ones.
    return faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
}

// Missing or a folder. Other failures (a folder on the way that may not be
// searched) are left to the start, which reports the system's message.
bool namesNoFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return S_ISDIR(info.st_mode);
}

std::string joinPath(std::string_view folder, const std::string& name) {
    // An empty folder means the current directory, so the bare name is already the path.
    if (folder.empty())
        return name;
    std::string path(folder);
    if (path.back() != '/')
        path += '/';
    return path + name;
}

} // namespace

ProgramLookup findPosixProgram(const std::string& name, std::string_view searchPath) {
    if (name.empty())
        return ProgramLookup::failed(std::string(noCommandText));
    if (name.find('/') != std::string::npos) {
        if (namesNoFile(name))
            return ProgramLookup::failed(fileDoesNotExistText(name));
        return ProgramLookup::at(name);
    }
    std::size_t start = 0;
    // The test is <= so that an empty last folder counts: "/bin:" gives "/bin", then start is 5,
    // equal to the size, and the empty folder is tried too. An empty search path likewise gives
    // one empty folder.
    while (start <= searchPath.size()) {
        auto end = searchPath.find(':', start);
        if (end == std::string_view::npos)
            end = searchPath.size();
        const std::string_view folder = searchPath.substr(start, end - start);
        std::string candidate = joinPath(folder, name);
        if (isExecutableFile(candidate)) {
            // The search stops here instead of trying later folders, so a program in the current
            // directory is reported and not silently passed over.
            if (folder.empty() || folder.front() != '/')
                return ProgramLookup::failed(relativeToCurrentDirectoryText(name));
            return ProgramLookup::at(std::move(candidate));
        }
        start = end + 1;
    }
    return ProgramLookup::failed(notFoundText(name, "$PATH"));
}

} // namespace velto::platform
