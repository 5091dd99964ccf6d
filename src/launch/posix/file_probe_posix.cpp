/*
 * Answers the program lookups' questions about files from the live file system, through one shared
 * object without state.
 */
#include "launch/process.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velto::launch {
namespace {

class SystemFileProbe final : public FileProbe {
  public:
    FileKind kind(const std::string& path) const override {
        struct stat info {};
        // stat follows symbolic links, so a link to a program counts as a File and a dangling link
        // as Missing.
        if (stat(path.c_str(), &info) != 0)
            return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unknown;
        if (S_ISDIR(info.st_mode))
            return FileKind::Directory;
        return S_ISREG(info.st_mode) ? FileKind::File : FileKind::Unknown;
    }
    bool mayExecute(const std::string& path) const override {
        // AT_EACCESS tests the effective user and group, which also decide when the file is
        // started.
        return faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
    }
    bool sameFile(const std::string& first, const std::string& second) const override {
        struct stat a {
        }, b{};
        // Inode numbers are unique only within one device, so both must match.
        return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 &&
               a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }
};

} // namespace

const FileProbe& systemFileProbe() {
    static const SystemFileProbe probe;
    return probe;
}

} // namespace velto::launch
