/*
 * Waits on the controlling terminal for a key press that enterAnswerOf can turn into an answer; a
 * terminal that cannot be opened, set up or read counts as Interrupt. The saved modes come back in
 * two ways: at the end of waitForEnter, or in a signal handler that finds them in file-level
 * variables. Those variables hold one terminal, so waits must not overlap.
 */
#include "tui/enter_prompt.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace velto::tui {
namespace {

// A signal that ends the program while it waits gives the terminal its modes back first.
constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGQUIT};
int promptTerminal = -1;
termios promptModes{};

extern "C" void restorePromptModesAndEnd(int signal) {
    tcsetattr(promptTerminal, TCSANOW, &promptModes);
    // The signal is blocked while its handler runs, so the one raised next ends the process once
    // the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class EndingSignalsRestoreModes {
  public:
    EndingSignalsRestoreModes(int fd, const termios& modes) {
        promptTerminal = fd;
        promptModes = modes;
        struct sigaction action {};
        action.sa_handler = restorePromptModesAndEnd;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(endingSignals); ++i)
            sigaction(endingSignals[i], &action, &previous_[i]);
    }
    ~EndingSignalsRestoreModes() {
        for (std::size_t i = 0; i < std::size(endingSignals); ++i)
            sigaction(endingSignals[i], &previous_[i], nullptr);
    }
    EndingSignalsRestoreModes(const EndingSignalsRestoreModes&) = delete;
    EndingSignalsRestoreModes& operator=(const EndingSignalsRestoreModes&) = delete;

  private:
    struct sigaction previous_[std::size(endingSignals)]{};
};

} // namespace

EnterAnswer waitForEnter() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return EnterAnswer::Interrupt;
    termios saved{};
    if (tcgetattr(fd, &saved) != 0) {
        ::close(fd);
        return EnterAnswer::Interrupt;
    }
    // Byte by byte, without echo; Ctrl+C is a byte, not SIGINT.
    termios keys = saved;
    keys.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    std::optional<EnterAnswer> answer;
    // Installed before the modes change, so that an ending signal cannot arrive with the new modes
    // set and no handler to undo them.
    const EndingSignalsRestoreModes restoreOnSignal(fd, saved);
    if (tcsetattr(fd, TCSANOW, &keys) != 0)
        answer = EnterAnswer::Interrupt;
    while (!answer) {
        char bytes[64];
        const ssize_t count = ::read(fd, bytes, sizeof bytes);
        // A signal whose handler returned, not a key: wait again.
        if (count < 0 && errno == EINTR)
            continue;
        // Zero is the end of input, where another read would bring nothing.
        if (count <= 0)
            answer = EnterAnswer::Interrupt;
        else
            answer = enterAnswerOf({bytes, static_cast<std::size_t>(count)});
    }
    tcsetattr(fd, TCSANOW, &saved);
    ::close(fd);
    return *answer;
}

} // namespace velto::tui
