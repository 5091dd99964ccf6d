#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>

#include "os/environment.h"
#include "os/error_text.h"
#include "os/posix/write_all.h"
#include "tui/escape_sequences.h"
#include "tui/system_terminal.h"
#include "tui/terminal_type.h"

namespace velto::tui {

namespace {

// The signals whose handlers the terminal installs: those that end the process, those of
// a crash (SIGABRT also as the C library's heap checks and the stack protector raise it),
// and the one that stops it (SIGTSTP) at the end.
constexpr int handledSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT,  SIGSEGV,
                                  SIGBUS,  SIGFPE, SIGILL,  SIGABRT, SIGTSTP};
constexpr std::size_t handledSignalCount = std::size(handledSignals);

bool isCrashSignal(int signal) {
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
           signal == SIGABRT;
}

// The stack the crash handlers run on, so that a stack overflow's SIGSEGV still finds
// room for one. The system keeps it per thread: it is the loop thread's.
alignas(16) char crashSignalStack[64 * 1024];

// What a signal handler needs to give the terminal back and take it again, set up
// before the handlers are installed. Only one terminal is taken over at a time.
int activeFd = -1;
termios activeSaved{};
termios activeRaw{};
std::atomic<bool> activeHeld{false};
int wakeWriteFd = -1;

// Async-signal-safe: only write(2) and tcsetattr(3).
void restoreHeldTerminal() {
    if (!activeHeld.exchange(false))
        return;
    os::writeAll(activeFd, escape::leaveFullScreen);
    tcsetattr(activeFd, TCSANOW, &activeSaved);
    os::writeAll(activeFd, escape::clearWindow);
}

void wakeReader(char byte) {
    if (wakeWriteFd >= 0) [[maybe_unused]]
        ssize_t ignored = ::write(wakeWriteFd, &byte, 1);
}

void setDisposition(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// Also for a crash: once this handler returns the raised signal ends the process by its
// default action, with a core dump where the system writes one.
extern "C" void onTerminatingSignal(int signal) {
    const int savedErrno = errno;
    // A terminal that does not read must not keep the process alive: what does not fit
    // into its buffer at once is dropped.
    fcntl(activeFd, F_SETFL, fcntl(activeFd, F_GETFL) | O_NONBLOCK);
    restoreHeldTerminal();
    setDisposition(signal, SIG_DFL);
    errno = savedErrno;
    // Delivered once this handler returns and the signal is unblocked.
    raise(signal);
}

// Gives the terminal back, stops as the signal would by default, and once continued
// takes the terminal over again and asks for the whole window to be drawn anew.
extern "C" void onStopSignal(int signal) {
    const int savedErrno = errno;
    const bool held = activeHeld.load();
    restoreHeldTerminal();
    setDisposition(signal, SIG_DFL);
    sigset_t stop, previous;
    sigemptyset(&stop);
    sigaddset(&stop, signal);
    raise(signal);
    pthread_sigmask(SIG_UNBLOCK, &stop, &previous); // the process stops here
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    setDisposition(signal, onStopSignal);
    if (held) {
        tcsetattr(activeFd, TCSANOW, &activeRaw);
        os::writeAll(activeFd, escape::enterFullScreen);
        activeHeld.store(true);
        wakeReader('c');
    }
    errno = savedErrno;
}

extern "C" void onWindowChange(int) {
    const int savedErrno = errno;
    wakeReader('w');
    errno = savedErrno;
}

std::string systemError(const char* what) {
    return std::string(what) + ": " + os::errorText(errno);
}

class PosixTerminal final : public tui::Terminal {
  public:
    PosixTerminal()
        : depth_(tui::honourNoColor(tui::detectColorDepth(os::getEnvironmentVariable("COLORTERM"),
                                                          os::getEnvironmentVariable("TERM")),
                                    os::getEnvironmentVariable("NO_COLOR"))) {}
    ~PosixTerminal() override { close(); }
    // Owns the terminal's descriptor and the wake-up pipe.
    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

    std::optional<text::ErrorText> open() override;
    void close() override;
    tui::TerminalSize size() const override;
    tui::ColorDepth colorDepth() const override { return depth_; }
    void write(std::string_view bytes) override { os::writeAll(fd_, bytes); }
    tui::TerminalInput read(std::optional<std::chrono::milliseconds> timeout) override;

  private:
    void installHandlers();
    void removeHandlers();
    void releaseDescriptors();

    tui::ColorDepth depth_;
    int fd_ = -1;
    int wake_[2] = {-1, -1};
    termios saved_{};
    struct sigaction previousWinch_ {};
    stack_t previousSignalStack_{};
    struct sigaction previous_[handledSignalCount] {};
    bool handled_[handledSignalCount]{};
};

std::optional<text::ErrorText> PosixTerminal::open() {
    if (fd_ >= 0)
        return std::nullopt;
    if (auto refusal = tui::terminalTypeRefusal(os::getEnvironmentVariable("TERM")))
        return refusal;
    fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        return systemError("open /dev/tty");
    if (tcgetattr(fd_, &saved_) != 0) {
        std::string error = systemError("tcgetattr /dev/tty");
        releaseDescriptors();
        return error;
    }
    if (::pipe(wake_) != 0) {
        std::string error = systemError("pipe");
        releaseDescriptors();
        return error;
    }
    for (int end : wake_) {
        fcntl(end, F_SETFD, FD_CLOEXEC);
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    }

    termios raw = saved_;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;

    activeFd = fd_;
    activeSaved = saved_;
    activeRaw = raw;
    wakeWriteFd = wake_[1];
    installHandlers();
    activeHeld.store(true); // from here on a signal puts the saved modes back
    if (tcsetattr(fd_, TCSADRAIN, &raw) != 0) {
        std::string error = systemError("tcsetattr /dev/tty");
        activeHeld.store(false);
        removeHandlers();
        releaseDescriptors();
        return error;
    }
    tui::setActiveTerminalRestore(&restoreHeldTerminal);
    os::writeAll(fd_, escape::enterFullScreen);
    return std::nullopt;
}

void PosixTerminal::close() {
    if (fd_ < 0)
        return;
    tui::setActiveTerminalRestore(nullptr);
    if (activeHeld.exchange(false)) {
        os::writeAll(fd_, escape::leaveFullScreen);
        // Drain, not flush: keys typed meanwhile stay for whoever reads next.
        tcsetattr(fd_, TCSADRAIN, &saved_);
        os::writeAll(fd_, escape::clearWindow);
    }
    removeHandlers();
    releaseDescriptors();
}

void PosixTerminal::installHandlers() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = onWindowChange;
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, &previousWinch_);

    stack_t crashStack{};
    crashStack.ss_sp = crashSignalStack;
    crashStack.ss_size = sizeof crashSignalStack;
    sigaltstack(&crashStack, &previousSignalStack_);

    for (std::size_t i = 0; i < handledSignalCount; ++i) {
        const int signal = handledSignals[i];
        action.sa_handler = signal == SIGTSTP ? onStopSignal : onTerminatingSignal;
        action.sa_flags = isCrashSignal(signal) ? SA_ONSTACK : 0;
        sigaction(signal, nullptr, &previous_[i]);
        // A signal the caller chose to ignore (nohup) stays ignored.
        handled_[i] = previous_[i].sa_handler != SIG_IGN;
        if (handled_[i])
            sigaction(signal, &action, nullptr);
    }
}

void PosixTerminal::removeHandlers() {
    for (std::size_t i = 0; i < handledSignalCount; ++i) {
        if (handled_[i])
            sigaction(handledSignals[i], &previous_[i], nullptr);
        handled_[i] = false;
    }
    sigaction(SIGWINCH, &previousWinch_, nullptr);
    sigaltstack(&previousSignalStack_, nullptr);
    wakeWriteFd = -1;
}

void PosixTerminal::releaseDescriptors() {
    for (int& end : wake_) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    ::close(fd_);
    fd_ = -1;
}

tui::TerminalSize PosixTerminal::size() const {
    winsize ws{};
    if (fd_ >= 0 && ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
        return {ws.ws_col, ws.ws_row};
    return {80, 24};
}

tui::TerminalInput PosixTerminal::read(std::optional<std::chrono::milliseconds> timeout) {
    using Kind = tui::TerminalInput::Kind;
    if (fd_ < 0)
        return {Kind::Closed, {}};
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const int ready = poll(fds, 2, timeout ? static_cast<int>(timeout->count()) : -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue; // a resize wakes the pipe; the next poll sees it
            return {Kind::Closed, {}};
        }
        if (ready == 0)
            return {Kind::Timeout, {}};
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
            return {Kind::Resized, {}};
        }
        if (fds[0].revents & POLLIN) {
            char buffer[4096];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0)
                return {Kind::Bytes, std::string(buffer, static_cast<std::size_t>(n))};
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            return {Kind::Closed, {}}; // end of input or EIO: the terminal hung up
        }
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
            return {Kind::Closed, {}};
    }
}

} // namespace

std::unique_ptr<tui::Terminal> createSystemTerminal() {
    return std::make_unique<PosixTerminal>();
}

} // namespace velto::tui
