#include "store/command_file_io.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__linux__)
#include <sys/xattr.h>
#endif

#include "os/error_text.h"
#include "os/posix/write_all.h"
#include "store/whole_file.h"

namespace velto::store {
namespace {

FileError systemError(FileStep step, std::string_view path, int code) {
    return fileError(step, path, os::errorText(code));
}

// Owns a file descriptor; closes it, ignoring a failure, unless it was closed on purpose.
class Descriptor {
  public:
    explicit Descriptor(int descriptor) : fd_(descriptor) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

    // Closes now; returns the errno of a failed close, or 0.
    [[nodiscard]] int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

int openFile(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Stands in for an errno value: the path names something other than a regular file.
constexpr int notRegularFile = -1;

// FIFOs, devices and sockets; a folder is left to fail the way the system words it.
bool isSpecialFile(const struct stat& status) {
    return !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

// Opens a file without waiting (opening a FIFO would block) and refuses special files;
// returns -1 and sets `error` to the errno value or notRegularFile.
int openRegularFile(const std::string& path, int flags, int& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && isSpecialFile(status)) {
        error = notRegularFile;
        return -1;
    }
    const int fd = openFile(path, flags | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (::fstat(fd, &status) != 0 || isSpecialFile(status)) {
        error = isSpecialFile(status) ? notRegularFile : errno;
        ::close(fd);
        return -1;
    }
    // Reads and writes wait for the disk as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FileError openError(std::string_view path, int error) {
    if (error == notRegularFile)
        return fileError(FileStep::Open, path, notRegularFileText);
    return systemError(FileStep::Open, path, error);
}

std::string parentFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names, through any symbolic links.
std::optional<std::string> resolvedPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

// Makes a rename in `folder` durable; a folder that cannot be synced is no error.
void syncFolder(const std::string& folder) {
    const Descriptor dir(openFile(folder, O_RDONLY | O_DIRECTORY));
    if (dir.valid())
        ::fsync(dir.get());
}

// Writes all of `content` from the start of the file; returns the errno of a failure, or 0.
int writeFromStart(int fd, std::string_view content) {
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    return os::writeAll(fd, content);
}

// The fallback where no temporary file can be placed: overwrite through the descriptor
// opened for the writable check, then cut the file to the new length. Nothing is cut
// before the new text is all there, so a write that fails part-way (a full disk, a size
// limit) only ever covered bytes the file already had; the old text is put back over
// them.
std::optional<FileError> rewriteInPlace(Descriptor& file, const std::string& path,
                                        std::string_view content) {
    FileText previous;
    const bool canRestore = !readWholeFile(path, previous);
    if (const int code = writeFromStart(file.get(), content)) {
        if (canRestore && writeFromStart(file.get(), previous.view()) == 0 &&
            ::ftruncate(file.get(), static_cast<off_t>(previous.size())) == 0)
            ::fsync(file.get());
        return systemError(FileStep::Write, path, code);
    }
    if (::ftruncate(file.get(), static_cast<off_t>(content.size())) != 0)
        return systemError(FileStep::Write, path, errno);
    if (::fsync(file.get()) != 0)
        return systemError(FileStep::Write, path, errno);
    if (const int code = file.close())
        return systemError(FileStep::Close, path, code);
    return std::nullopt;
}

// Creating a temporary file was refused by the folder itself, not by a lack of space.
bool folderRefusesNewFiles(int code) {
    return code == EACCES || code == EPERM || code == EROFS || code == ENAMETOOLONG;
}

// The signals a save sets aside while it runs. Those that end a process are held back,
// so that none ends it while a named temporary file exists; they arrive afterwards.
// A file-size limit makes a write fail with EFBIG, so that the old content can be put
// back, instead of killing the process half-way.
class SaveSignals {
  public:
    SaveSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
            sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &previousMask_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &previousSizeLimit_);
    }
    ~SaveSignals() {
        ::sigaction(SIGXFSZ, &previousSizeLimit_, nullptr);
        ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }
    SaveSignals(const SaveSignals&) = delete;
    SaveSignals& operator=(const SaveSignals&) = delete;

  private:
    sigset_t previousMask_{};
    struct sigaction previousSizeLimit_ {};
};

// The new content on its way to the command file's place. Where the file system offers
// it (Linux), the file has no name until it is complete, so a process killed meanwhile
// leaves nothing behind; elsewhere it has a name from the start, removed on every path.
class TemporaryFile {
  public:
    // Opens the file next to `target`; returns the errno of a failure, or 0.
    int create(const std::string& target) {
        name_ = target + ".tmp-XXXXXX";
        // Naming the file later goes through /proc.
        const int unnamed =
            ::access("/proc/self/fd", X_OK) == 0 ? openUnnamed(parentFolder(target)) : -1;
        if (unnamed >= 0) {
            fd_ = unnamed;
            return 0;
        }
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0)
            return errno;
        named_ = true;
        return 0;
    }
    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (named_)
            ::unlink(name_.c_str());
    }
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int get() const { return fd_; }

    // Closes the complete file and puts it in the place of `target`; returns the errno of
    // a failure, or 0. The file is gone after a failure.
    int moveOver(const std::string& target) {
        if (!named_ && !giveName())
            return errno;
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0)
            return errno;
        if (::rename(name_.c_str(), target.c_str()) != 0)
            return errno;
        named_ = false;
        return 0;
    }

  private:
    static int openUnnamed([[maybe_unused]] const std::string& folder) {
#if defined(O_TMPFILE)
        int fd;
        do {
            fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        } while (fd < 0 && errno == EINTR);
        return fd;
#else
        return -1;
#endif
    }

    // Links the unnamed file into the folder under a fresh name.
    bool giveName() {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        const std::string stem = name_.substr(0, name_.size() - 6) + std::to_string(::getpid());
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = stem + '-' + std::to_string(attempt);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                named_ = true;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    int fd_ = -1;
    std::string name_;
    bool named_ = false;
};

// Copies every extended attribute of `from` to `to`; false when one cannot be copied.
bool copyExtendedAttributes([[maybe_unused]] int from, [[maybe_unused]] int to) {
#if defined(__linux__)
    std::vector<char> names;
    for (;;) {
        const ssize_t size = ::flistxattr(from, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(from, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE)
            return false;
    }
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
        const char* name = &names[at];
        const ssize_t size = ::fgetxattr(from, name, nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got < 0 || ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0) != 0)
            return false;
    }
#endif
    return true;
}

// Gives `temp` the owner, group, permission bits and extended attributes (the access
// control list among them) of `original`; false when any of them cannot be kept.
bool takeOverIdentity(int original, const struct stat& status, int temp) {
    struct stat tempStatus {};
    if (::fstat(temp, &tempStatus) != 0)
        return false;
    if ((tempStatus.st_uid != status.st_uid || tempStatus.st_gid != status.st_gid) &&
        ::fchown(temp, status.st_uid, status.st_gid) != 0)
        return false;
    // The bits first: setting an access control list afterwards would be undone by them.
    if (::fchmod(temp, status.st_mode & 07777) != 0)
        return false;
    return copyExtendedAttributes(original, temp);
}

// Reads with pread, which leaves the file offset alone and so serves several threads.
class PosixFileReader : public FileReader {
  public:
    PosixFileReader(int fd, std::string path) : file_(fd), path_(std::move(path)) {
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
            size_ = static_cast<std::size_t>(status.st_size);
    }

    std::size_t sizeAtOpen() const override { return size_; }

    Read readAt(std::size_t offset, char* data, std::size_t size) const override {
        for (;;) {
            const ssize_t got = ::pread(file_.get(), data, size, static_cast<off_t>(offset));
            if (got >= 0)
                return {static_cast<std::size_t>(got), std::nullopt};
            if (errno != EINTR)
                return {0, systemError(FileStep::Read, path_, errno)};
        }
    }

  private:
    Descriptor file_;
    std::string path_;
    std::size_t size_ = 0;
};

} // namespace

OpenedFile openForReading(const std::string& path) {
    int error = 0;
    const int fd = openRegularFile(path, O_RDONLY, error);
    if (fd < 0)
        return {nullptr, openError(path, error)};
    return {std::make_unique<PosixFileReader>(fd, path), std::nullopt};
}

std::string outOfMemoryMessage() {
    return os::errorText(ENOMEM);
}

std::optional<FileError> checkFileExists(const std::string& path) {
    int error = 0;
    const Descriptor file(openRegularFile(path, O_RDONLY, error));
    if (!file.valid())
        return openError(path, error);
    return std::nullopt;
}

bool fileIsMissing(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

std::optional<FileError> createFileWithContent(const std::string& path, std::string_view content) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return systemError(FileStep::Open, path, errno);
    Descriptor file(fd);
    const auto discard = [&](FileStep step, int code) {
        ::unlink(path.c_str());
        return systemError(step, path, code);
    };
    if (const int code = os::writeAll(file.get(), content))
        return discard(FileStep::Write, code);
    if (::fsync(file.get()) != 0)
        return discard(FileStep::Write, errno);
    if (const int code = file.close())
        return discard(FileStep::Close, code);
    syncFolder(parentFolder(path));
    return std::nullopt;
}

std::optional<FileError> replaceFileContent(const std::string& path, std::string_view content) {
    const SaveSignals signals;
    // Opening for writing without truncating or creating proves the file may be written
    // and leaves it as it is.
    int error = 0;
    Descriptor existing(openRegularFile(path, O_WRONLY, error));
    if (!existing.valid())
        return openError(path, error);
    struct stat status {};
    if (::fstat(existing.get(), &status) != 0)
        return systemError(FileStep::Open, path, errno);
    // A new file would leave every other name of a linked file with the old text.
    if (status.st_nlink > 1)
        return rewriteInPlace(existing, path, content);
    const std::optional<std::string> target = resolvedPath(path);
    if (!target)
        return systemError(FileStep::Open, path, errno);

    TemporaryFile temp;
    if (const int code = temp.create(*target)) {
        if (folderRefusesNewFiles(code))
            return rewriteInPlace(existing, path, content);
        return systemError(FileStep::Write, path, code);
    }
    if (const int code = os::writeAll(temp.get(), content))
        return systemError(FileStep::Write, path, code);
    // What the old file carried beyond its bytes must survive the save; where it cannot
    // be given to a new file, the old file itself is rewritten.
    if (!takeOverIdentity(existing.get(), status, temp.get()))
        return rewriteInPlace(existing, path, content);
    if (::fsync(temp.get()) != 0)
        return systemError(FileStep::Write, path, errno);
    if (const int code = temp.moveOver(*target)) {
        // A file mounted on its own, or another user's file in a sticky folder, cannot be
        // renamed over; it can still be rewritten.
        if (code == EXDEV || code == EBUSY || code == EPERM)
            return rewriteInPlace(existing, path, content);
        return systemError(code == EIO ? FileStep::Close : FileStep::Write, path, code);
    }
    syncFolder(parentFolder(*target));
    return std::nullopt;
}

} // namespace velto::store
