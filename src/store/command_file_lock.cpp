/*
 * Turns the single, non-waiting lock attempt into a bounded wait by polling until the lock is
 * held, cannot be had, or time runs out.
 */
#include "store/command_file_lock.h"

#include <thread>

namespace velto::store {

HeldLock waitForCommandFileLock(const std::string& path, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + limit;
    for (;;) {
        LockAttempt attempt = tryLockCommandFile(path);
        if (attempt.outcome == LockAttempt::Outcome::Held)
            return {std::move(attempt.lock), false};
        if (attempt.outcome == LockAttempt::Outcome::Unavailable)
            return {};
        // The deadline is tested after an attempt, so even a zero limit tries once.
        if (Clock::now() >= giveUp)
            return {nullptr, true};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace velto::store
