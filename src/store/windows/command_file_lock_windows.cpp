/*
 * Tries to take a lock that other processes see, on a hidden file named after the given path with
 * ".lock" added. The attempt never waits: it ends as held, busy or unavailable. On success the
 * open handle moves into the returned object, so the lock lasts as long as that object does.
 */
#include "store/command_file_lock.h"

#include <windows.h>

#include "os/windows/file_handle.h"
#include "os/windows/utf16.h"

namespace velto::store {
namespace {

class LockFile : public CommandFileLock {
  public:
    explicit LockFile(os::FileHandle file) : file_(std::move(file)) {}
    // Closing the handle releases the lock; the file stays for the next saver.
    ~LockFile() override = default;

  private:
    os::FileHandle file_;
};

} // namespace

LockAttempt tryLockCommandFile(const std::string& path) {
    const std::wstring lockPath = os::toUtf16(path) + L".lock";
    // Sharing everything lets a second process open the file while the first holds it, so
    // contention shows up at LockFileEx as Busy and not here as Unavailable.
    os::FileHandle file(CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr));
    if (!file.valid())
        return {LockAttempt::Outcome::Unavailable, nullptr};
    // A lock file made before it was hidden, or unhidden since, is hidden again.
    const DWORD attributes = GetFileAttributesW(lockPath.c_str());
    // CreateFileW applies the hidden attribute only when it creates the file.
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_HIDDEN))
        SetFileAttributesW(lockPath.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
    OVERLAPPED whole{};
    // Locks one byte at offset 0, which works even on an empty file.
    if (LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &whole))
        return {LockAttempt::Outcome::Held, std::make_unique<LockFile>(std::move(file))};
    // Read before `file` goes out of scope, since closing the handle may change the error.
    const DWORD code = GetLastError();
    return {code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING
                ? LockAttempt::Outcome::Busy
                : LockAttempt::Outcome::Unavailable,
            nullptr};
}

} // namespace velto::store
