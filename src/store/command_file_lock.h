#pragma once

// The exclusive lock that keeps the command file's savers apart: each holds it for the
// whole of its read, decision and write. The system releases it when its holder ends,
// however it ends, so a lock left by a process that died blocks no later run.

#include <memory>
#include <string>

namespace velto::store {

// A lock held until it goes.
class CommandFileLock {
  public:
    virtual ~CommandFileLock() = default;
};

struct LockAttempt {
    enum class Outcome {
        Held,       // `lock` holds it
        Busy,       // another holder has it now
        Unavailable // no lock can be had here: a folder that cannot be opened or written,
                    // a file system without locks
    };
    Outcome outcome = Outcome::Unavailable;
    std::unique_ptr<CommandFileLock> lock;
};

// Tries once, without waiting, to take the lock of the command file at `path`. On POSIX
// it locks the folder that holds the file, creating nothing; on Windows it locks the
// hidden file beside it named like the command file with ".lock" added, created when
// missing and never deleted.
[[nodiscard]] LockAttempt tryLockCommandFile(const std::string& path);

} // namespace velto::store

#include <chrono>

namespace velto::store {

// How long a save waits for another saver before it gives up.
inline constexpr std::chrono::milliseconds lockWaitLimit{5000};

struct HeldLock {
    std::unique_ptr<CommandFileLock> lock; // none where no lock can be had: the save goes on
    bool timedOut = false;                 // another saver kept it for longer than the wait
};

// Takes the lock of the command file at `path`, trying again every few milliseconds
// while another saver holds it, for at most `limit`.
[[nodiscard]] HeldLock waitForCommandFileLock(const std::string& path,
                                              std::chrono::milliseconds limit = lockWaitLimit);

} // namespace velto::store
