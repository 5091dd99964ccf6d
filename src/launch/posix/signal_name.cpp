/*
 * Maps the number of the signal that ended a child to the words shown for it.
 */
#include "launch/posix/signal_name.h"

#include <csignal>

namespace velto::launch {

std::string signalName(int signalNumber) {
    // The cases use the macros because numbers differ between systems: SIGUSR1 is 10 on Linux for
    // x86 and 30 on macOS.
    switch (signalNumber) {
    case SIGHUP:
        return "hangup";
    case SIGINT:
        return "interrupt";
    case SIGQUIT:
        return "quit";
    case SIGILL:
        return "illegal instruction";
    case SIGTRAP:
        return "trace/breakpoint trap";
    case SIGABRT:
        return "aborted";
    case SIGBUS:
        return "bus error";
    case SIGFPE:
        return "floating point exception";
    case SIGKILL:
        return "killed";
    case SIGUSR1:
        return "user defined signal 1";
    case SIGSEGV:
        return "segmentation fault";
    case SIGUSR2:
        return "user defined signal 2";
    case SIGPIPE:
        return "broken pipe";
    case SIGALRM:
        return "alarm clock";
    case SIGTERM:
        return "terminated";
    case SIGXCPU:
        return "CPU time limit exceeded";
    case SIGXFSZ:
        return "file size limit exceeded";
    default:
        // Real-time signals end up here too, as their numbers are not fixed at compile time: 40
        // gives "signal 40".
        return "signal " + std::to_string(signalNumber);
    }
}

} // namespace velto::launch
