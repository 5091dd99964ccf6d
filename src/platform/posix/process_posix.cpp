/*
 * Runs a program as a child process and waits for its end. runProgram resolves the name with
 * findPosixProgram, builds the argument array, spawns the child and turns its wait status into a
 * ChildOutcome. A failed lookup, spawn or wait comes back as a not-started outcome with an error
 * text.
 */
#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>

#include "launch/failure_text.h"
#include "platform/environment.h"
#include "platform/posix/executable_search.h"
#include "platform/posix/signal_name.h"

extern char** environ;

namespace velto::platform {
namespace {

std::string systemMessage(int error) {
    return std::generic_category().message(error);
}

// The child starts with every signal at its default action and none blocked,
// whatever the program had set up for itself.
class DefaultSignalsAttributes {
  public:
    DefaultSignalsAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t all;
        sigfillset(&all);
        // The actions of SIGKILL and SIGSTOP cannot be changed, so they are left out of the set to
        // reset.
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        // Without these flags posix_spawn ignores the signal set and mask stored above.
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~DefaultSignalsAttributes() { posix_spawnattr_destroy(&attributes_); }
    // A copy would destroy the same attributes twice.
    DefaultSignalsAttributes(const DefaultSignalsAttributes&) = delete;
    DefaultSignalsAttributes& operator=(const DefaultSignalsAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_{};
};

} // namespace

ChildOutcome runProgram(const std::string& name, const std::vector<std::string>& args) {
    const ProgramLookup program =
        findPosixProgram(name, getEnvironmentVariable("PATH").value_or(""));
    if (!program.found())
        return ChildOutcome::notStarted(program.errorText);

    std::vector<std::string> argvTexts{name};
    argvTexts.insert(argvTexts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into argvTexts, which must stay unchanged and alive until posix_spawn
    // returns; adding a text later could move them.
    for (auto& text : argvTexts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    // Standard input, output and error, the process group (and with it the
    // terminal's foreground), the directory and the environment are inherited.
    const DefaultSignalsAttributes attributes;
    pid_t child = 0;
    const int error =
        posix_spawn(&child, program.path.c_str(), nullptr, attributes.get(), argv.data(), environ);
    // posix_spawn returns the error number itself, so errno is not consulted here.
    if (error != 0)
        return ChildOutcome::notStarted(
            velto::startFailureText(program.path, systemMessage(error)));

    int status = 0;
    // A signal handled by this program can interrupt the wait while the child still runs, so EINTR
    // means wait again.
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR)
            return ChildOutcome::notStarted("wait: " + systemMessage(errno));
    }
    if (WIFSIGNALED(status))
        return ChildOutcome::signalled(signalName(WTERMSIG(status)));
    // Without WUNTRACED, waitpid reports only ended children, so one not killed by a signal has
    // exited. Only the low 8 bits of its code arrive: exit(256) reads as 0.
    return ChildOutcome::exited(static_cast<std::uint32_t>(WEXITSTATUS(status)));
}

} // namespace velto::platform
