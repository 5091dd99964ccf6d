#include "store/command_file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include "os/error_text.h"
#include "os/posix/write_all.h"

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

// Reads the first `size` bytes of the file into `data` in a few pieces at once. For a large
// file most of a read is the kernel clearing the memory that receives it and copying into
// it, which then runs on several processors. False when a piece could not be read whole
// (the file shrank, or a read failed); the caller then reads the file from its start.
bool readPiecesAtOnce(int fd, char* data, std::size_t size) {
    constexpr std::size_t pieces = 4;
    const std::size_t piece = (size + pieces - 1) / pieces;
    bool whole[pieces] = {};
    const auto readPiece = [&](std::size_t index) {
        std::size_t at = index * piece;
        const std::size_t stop = std::min(size, at + piece);
        while (at < stop) {
            const ssize_t got = ::pread(fd, data + at, stop - at, static_cast<off_t>(at));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return;
            at += static_cast<std::size_t>(got);
        }
        whole[index] = true;
    };
    try {
        std::vector<std::thread> helpers;
        for (std::size_t index = 1; index < pieces; ++index)
            helpers.emplace_back(readPiece, index);
        readPiece(0);
        for (std::thread& helper : helpers)
            helper.join();
    } catch (const std::system_error&) {
        return false; // no thread to be had: one read does it all
    }
    return std::all_of(std::begin(whole), std::end(whole), [](bool done) { return done; });
}

// Creating a temporary file was refused by the folder itself, not by a lack of space.
bool folderRefusesNewFiles(int code) {
    return code == EACCES || code == EPERM || code == EROFS || code == ENAMETOOLONG;
}

} // namespace

std::optional<FileError> readWholeFile(const std::string& path, FileText& content) {
    const Descriptor file(openFile(path, O_RDONLY));
    if (!file.valid())
        return systemError(FileStep::Open, path, errno);
    struct stat status {};
    std::size_t expected = 0;
    if (::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode))
        expected = static_cast<std::size_t>(status.st_size);
    // One byte more than expected, so that a single read also sees the end.
    content.reserve(expected + 1 > 4096 ? expected + 1 : 4096);
    std::size_t used = 0;
    constexpr std::size_t largeFile = 16 << 20;
    if (expected >= largeFile && readPiecesAtOnce(file.get(), content.data(), expected) &&
        ::lseek(file.get(), static_cast<off_t>(expected), SEEK_SET) >= 0) {
        used = expected; // what the file gained since fstat is read below
        content.setSize(used);
    }
    for (;;) {
        if (used == content.capacity())
            content.reserve(content.capacity() * 2);
        const ssize_t got = ::read(file.get(), content.data() + used, content.capacity() - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return systemError(FileStep::Read, path, errno);
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
        content.setSize(used);
    }
    return std::nullopt;
}

std::optional<FileError> checkFileExists(const std::string& path) {
    const Descriptor file(openFile(path, O_RDONLY));
    if (!file.valid())
        return systemError(FileStep::Open, path, errno);
    return std::nullopt;
}

std::optional<FileError> replaceFileContent(const std::string& path, std::string_view content) {
    // Opening for writing without truncating or creating proves the file may be written
    // and leaves it as it is.
    Descriptor existing(openFile(path, O_WRONLY));
    if (!existing.valid())
        return systemError(FileStep::Open, path, errno);
    struct stat status {};
    if (::fstat(existing.get(), &status) != 0)
        return systemError(FileStep::Open, path, errno);
    const std::optional<std::string> target = resolvedPath(path);
    if (!target)
        return systemError(FileStep::Open, path, errno);

    const std::string folder = parentFolder(*target);
    std::string tempPath = *target + ".tmp-XXXXXX";
    const int tempFd = ::mkstemp(tempPath.data());
    if (tempFd < 0) {
        const int code = errno;
        if (folderRefusesNewFiles(code))
            return rewriteInPlace(existing, path, content);
        return systemError(FileStep::Write, path, code);
    }
    Descriptor temp(tempFd);
    const auto discardTemp = [&](FileStep step, int code) {
        ::unlink(tempPath.c_str());
        return systemError(step, path, code);
    };
    if (const int code = os::writeAll(temp.get(), content))
        return discardTemp(FileStep::Write, code);
    // The replacement keeps the old file's owner where allowed, and its permission bits.
    if (status.st_uid != ::geteuid() || status.st_gid != ::getegid())
        (void)!::fchown(temp.get(), status.st_uid, status.st_gid);
    if (::fchmod(temp.get(), status.st_mode & 07777) != 0)
        return discardTemp(FileStep::Write, errno);
    if (::fsync(temp.get()) != 0)
        return discardTemp(FileStep::Write, errno);
    if (const int code = temp.close())
        return discardTemp(FileStep::Close, code);
    if (::rename(tempPath.c_str(), target->c_str()) != 0) {
        const int code = errno;
        ::unlink(tempPath.c_str());
        // A file mounted on its own, or another user's file in a sticky folder, cannot be
        // renamed over; it can still be rewritten.
        if (code == EXDEV || code == EBUSY || code == EPERM)
            return rewriteInPlace(existing, path, content);
        return systemError(FileStep::Write, path, code);
    }
    syncFolder(folder);
    return std::nullopt;
}

} // namespace velto::store
