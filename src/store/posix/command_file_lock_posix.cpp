/*
 * Guards a command file with an exclusive flock on its folder, held until the returned object is
 * destroyed. A lock on the file itself would stay with the old inode once a save renames a new
 * file into place. Two command files in one folder therefore share one lock.
 */
#include "store/command_file_lock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velto::store {
namespace {

class FolderLock : public CommandFileLock {
  public:
    explicit FolderLock(int fd) : fd_(fd) {}
    ~FolderLock() override { ::close(fd_); } // closing releases the lock
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

// The folder of the file a path finally names, so that every name of it takes one lock.
std::string lockedFolder(const std::string& path) {
    // Kept as given when realpath fails, as for a file not yet created: "/a/b" yields "/a", "/b"
    // yields "/" and "b" yields ".".
    std::string file = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        file = resolved;
        std::free(resolved);
    }
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

} // namespace

LockAttempt tryLockCommandFile(const std::string& path) {
    int fd;
    do {
        fd = ::open(lockedFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return {LockAttempt::Outcome::Unavailable, nullptr};
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return {LockAttempt::Outcome::Held, std::make_unique<FolderLock>(fd)};
    // Saved first, since close may overwrite errno.
    const int code = errno;
    ::close(fd);
    return {code == EWOULDBLOCK ? LockAttempt::Outcome::Busy : LockAttempt::Outcome::Unavailable,
            nullptr};
}

} // namespace velto::store
