#include "menu/clipboard.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "os/error_text.h"
#include "os/posix/spawn_attributes.h"

extern char** environ;

namespace velto::menu {
namespace {

using Clock = std::chrono::steady_clock;
using Kind = ClipboardAttempt::Kind;

ClipboardAttempt failed(int error) {
    return {Kind::Failed, 0, os::errorText(error)};
}

// Standard input from the pipe, output and error to the null device: a tool that
// stays to serve the clipboard holds nothing of this program or of its terminal.
class DetachedStreams {
  public:
    explicit DetachedStreams(int pipeReadEnd) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_adddup2(&actions_, pipeReadEnd, STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
    }
    ~DetachedStreams() { posix_spawn_file_actions_destroy(&actions_); }
    DetachedStreams(const DetachedStreams&) = delete;
    DetachedStreams& operator=(const DetachedStreams&) = delete;
    const posix_spawn_file_actions_t* get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_{};
};

// A tool that ends before it read everything must not end this program by SIGPIPE:
// the signal is blocked while writing, and one raised then is taken away unseen.
class BrokenPipeSetAside {
  public:
    BrokenPipeSetAside() {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previousMask_);
    }
    ~BrokenPipeSetAside() {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{0, 0};
            sigtimedwait(&pipeSignal_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }
    BrokenPipeSetAside(const BrokenPipeSetAside&) = delete;
    BrokenPipeSetAside& operator=(const BrokenPipeSetAside&) = delete;

  private:
    sigset_t pipeSignal_{};
    sigset_t previousMask_{};
    bool wasPending_ = false;
};

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Writes as much of `text` as the tool takes before the deadline; a tool that closes
// its input early ends the writing, not the copy: its status tells.
void writeUntil(int fd, std::string_view text, Clock::time_point deadline) {
    const BrokenPipeSetAside brokenPipe;
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            return;
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, millisecondsUntil(deadline)) <= 0)
            return;
    }
}

// Waits for the direct child only: a tool's daemon lives on in the session.
ClipboardAttempt waitUntil(pid_t child, Clock::time_point deadline) {
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) {
            if (WIFSIGNALED(status))
                return {Kind::Signalled, WTERMSIG(status), {}};
            return {Kind::Exited, WEXITSTATUS(status), {}};
        }
        if (ended < 0 && errno != EINTR)
            return failed(errno);
        if (Clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return {Kind::TimedOut, 0, {}};
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

class PosixClipboard final : public Clipboard {
  public:
    ClipboardAttempt put(const ClipboardWay& way, std::string_view text) override {
        if (way.program.empty())
            return {Kind::NotFound, 0, {}};
        const Clock::time_point deadline = Clock::now() + way.timeLimit;
        int ends[2];
        if (::pipe(ends) != 0)
            return failed(errno);
        for (const int end : ends)
            ::fcntl(end, F_SETFD, FD_CLOEXEC);
        std::vector<std::string> texts = way.program;
        std::vector<char*> argv;
        for (std::string& argument : texts)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        const int error = [&] {
            // A session of its own: no terminal to read or stop on, and no key of the
            // menu's terminal signals it.
            const os::DefaultSignalsAttributes attributes(POSIX_SPAWN_SETSID);
            const DetachedStreams streams(ends[0]);
            return posix_spawnp(&child, argv[0], streams.get(), attributes.get(), argv.data(),
                                environ);
        }();
        ::close(ends[0]);
        if (error != 0) {
            ::close(ends[1]);
            return error == ENOENT ? ClipboardAttempt{Kind::NotFound, 0, {}} : failed(error);
        }
        ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
        writeUntil(ends[1], text, deadline);
        ::close(ends[1]);
        return waitUntil(child, deadline);
    }
};

} // namespace

std::unique_ptr<Clipboard> createSystemClipboard() {
    return std::make_unique<PosixClipboard>();
}

} // namespace velto::menu
