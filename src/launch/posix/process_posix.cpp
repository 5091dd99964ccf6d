#include "launch/process.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

#include "launch/posix/signal_name.h"
#include "os/error_text.h"

extern char** environ;

namespace velto::launch {
namespace {

// The child starts with every signal at its default action and none blocked,
// whatever the program had set up for itself.
class DefaultSignalsAttributes {
  public:
    DefaultSignalsAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~DefaultSignalsAttributes() { posix_spawnattr_destroy(&attributes_); }
    DefaultSignalsAttributes(const DefaultSignalsAttributes&) = delete;
    DefaultSignalsAttributes& operator=(const DefaultSignalsAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_{};
};

// While the child runs, the keys that interrupt or quit it (Ctrl+C, Ctrl+\) reach the
// whole foreground group. They are the child's to act on: this process sets them aside
// and waits for the child as usual, so the child is never left alone on the terminal.
class InterruptsSetAside {
  public:
    InterruptsSetAside() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &previousInterrupt_);
        sigaction(SIGQUIT, &ignore, &previousQuit_);
    }
    ~InterruptsSetAside() {
        sigaction(SIGINT, &previousInterrupt_, nullptr);
        sigaction(SIGQUIT, &previousQuit_, nullptr);
    }
    InterruptsSetAside(const InterruptsSetAside&) = delete;
    InterruptsSetAside& operator=(const InterruptsSetAside&) = delete;

  private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousQuit_ {};
};

} // namespace

ProcessEnd startAndWait(const std::string& path, const ProgramCall& call) {
    std::vector<std::string> argvTexts{call.name};
    argvTexts.insert(argvTexts.end(), call.args.begin(), call.args.end());
    std::vector<char*> argv;
    for (auto& text : argvTexts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    // Standard input, output and error, the process group (and with it the
    // terminal's foreground), the directory and the environment are inherited.
    const DefaultSignalsAttributes attributes;
    const InterruptsSetAside interrupts;
    pid_t child = 0;
    const int error =
        posix_spawn(&child, path.c_str(), nullptr, attributes.get(), argv.data(), environ);
    if (error != 0)
        return {ProcessEnd::Kind::StartRefused, 0, os::errorText(error)};

    int status = 0;
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR)
            return {ProcessEnd::Kind::WaitFailed, 0, os::errorText(errno)};
    }
    if (WIFSIGNALED(status))
        return {ProcessEnd::Kind::Signalled, static_cast<std::uint32_t>(WTERMSIG(status)),
                signalName(WTERMSIG(status))};
    return {ProcessEnd::Kind::Exited, static_cast<std::uint32_t>(WEXITSTATUS(status)), {}};
}

} // namespace velto::launch
