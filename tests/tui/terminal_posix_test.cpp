#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "tui/app.h"
#include "tui/system_terminal.h"

namespace velto::tui {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view enterBytes = "\x1b[?1049h\x1b[?25l\x1b[?2004h";
constexpr std::string_view leaveBytes = "\x1b[0m\x1b[?2004l\x1b[?25h\x1b[?1049l";
constexpr std::string_view clearBytes = "\x1b[H\x1b[2J";

bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// A child process whose controlling terminal is a fresh pty. The parent keeps
// both ends, so it can read the output and look at the terminal's modes after
// the child is gone.
class PtyChild {
  public:
    explicit PtyChild(const std::function<int()>& body) {
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 24;
        if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0)
            return;
        tcgetattr(slave_, &initial_);
        pid_ = fork();
        if (pid_ == 0) {
            ::close(master_);
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            dup2(slave_, 0);
            dup2(slave_, 1);
            dup2(slave_, 2);
            _exit(body());
        }
    }
    ~PtyChild() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }

    bool started() const { return pid_ > 0; }

    // Reads output until `needle` shows up (true) or the time runs out.
    bool readUntil(std::string_view needle, std::chrono::milliseconds limit = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (output_.find(needle) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pollOnce(20);
        }
        return true;
    }

    // Waits for the child to end, reading its output meanwhile.
    int wait() {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            pollOnce(20);
        }
        exited_ = true;
        while (pollOnce(0)) {
        }
        return status;
    }

    void send(std::string_view bytes) { (void)!::write(master_, bytes.data(), bytes.size()); }
    void hangUp() {
        ::close(master_);
        ::close(slave_);
        master_ = slave_ = -1;
    }

    pid_t pid() const { return pid_; }
    int master() const { return master_; }
    const std::string& output() const { return output_; }
    const termios& initialModes() const { return initial_; }
    termios currentModes() const {
        termios t{};
        tcgetattr(slave_, &t);
        return t;
    }

  private:
    bool pollOnce(int timeoutMs) {
        if (master_ < 0)
            return false;
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, timeoutMs) <= 0 || !(fd.revents & POLLIN))
            return false;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    termios initial_{};
    std::string output_;
};

int exitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(PosixTerminal, TakesOverInRawModeAndRestoresTheExactModes) {
    PtyChild child([] {
        termios before{};
        tcgetattr(0, &before);
        auto terminal = createSystemTerminal();
        if (terminal->open())
            return 10;
        termios raw{};
        tcgetattr(0, &raw);
        if (raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN))
            return 11;
        if (raw.c_iflag & (IXON | ICRNL))
            return 12;
        if (terminal->size() != TerminalSize{80, 24})
            return 13;
        terminal->write("frame");
        terminal->close();
        termios after{};
        tcgetattr(0, &after);
        return sameModes(before, after) ? 0 : 14;
    });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(exitCode(child.wait()), 0);
    EXPECT_TRUE(sameModes(child.currentModes(), child.initialModes()));
    const std::string& out = child.output();
    const std::size_t enter = out.find(enterBytes), frame = out.find("frame"),
                      leave = out.find(leaveBytes), clear = out.find(clearBytes);
    ASSERT_NE(enter, std::string::npos);
    EXPECT_LT(enter, frame);
    EXPECT_LT(frame, leave);
    EXPECT_NE(leave, std::string::npos);
    EXPECT_LT(leave, clear);
    EXPECT_NE(clear, std::string::npos);
    EXPECT_EQ(out.find("\x1b[?1000h"), std::string::npos); // no mouse reporting
}

TEST(PosixTerminal, CtrlCArrivesAsAByte) {
    PtyChild child([] {
        auto terminal = createSystemTerminal();
        if (terminal->open())
            return 10;
        std::string got;
        while (got.size() < 2) {
            TerminalInput in = terminal->read(std::chrono::milliseconds(5000));
            if (in.kind != TerminalInput::Kind::Bytes)
                return 11;
            got += in.bytes;
        }
        return got == "\x03x" ? 0 : 12;
    });
    ASSERT_TRUE(child.readUntil(enterBytes));
    child.send("\x03x");
    EXPECT_EQ(exitCode(child.wait()), 0);
}

TEST(PosixTerminal, WindowChangeIsAResize) {
    PtyChild child([] {
        auto terminal = createSystemTerminal();
        if (terminal->open())
            return 10;
        if (terminal->read(std::chrono::milliseconds(5000)).kind != TerminalInput::Kind::Resized)
            return 11;
        return terminal->size() == TerminalSize{100, 30} ? 0 : 12;
    });
    ASSERT_TRUE(child.readUntil(enterBytes));
    winsize ws{};
    ws.ws_col = 100;
    ws.ws_row = 30;
    ioctl(child.master(), TIOCSWINSZ, &ws);
    EXPECT_EQ(exitCode(child.wait()), 0);
}

TEST(PosixTerminal, ReadTimesOut) {
    PtyChild child([] {
        auto terminal = createSystemTerminal();
        if (terminal->open())
            return 10;
        return terminal->read(std::chrono::milliseconds(30)).kind == TerminalInput::Kind::Timeout
                   ? 0
                   : 11;
    });
    EXPECT_EQ(exitCode(child.wait()), 0);
}

TEST(PosixTerminal, TerminatingSignalsGiveTheTerminalBack) {
    for (int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
        PtyChild child([] {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            auto terminal = createSystemTerminal();
            if (terminal->open())
                return 10;
            for (;;)
                terminal->read(std::nullopt);
        });
        ASSERT_TRUE(child.readUntil(enterBytes)) << signal;
        EXPECT_FALSE(sameModes(child.currentModes(), child.initialModes()));
        kill(child.pid(), signal);
        const int status = child.wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_TRUE(sameModes(child.currentModes(), child.initialModes())) << signal;
        const std::size_t leave = child.output().find(leaveBytes);
        EXPECT_NE(leave, std::string::npos) << signal;
        EXPECT_NE(child.output().find(clearBytes, leave), std::string::npos) << signal;
    }
}

TEST(PosixTerminal, RestoreActiveTerminalGivesItBackOnce) {
    PtyChild child([] {
        termios before{};
        tcgetattr(0, &before);
        restoreActiveTerminal(); // nothing held yet: no effect
        auto terminal = createSystemTerminal();
        if (terminal->open())
            return 10;
        restoreActiveTerminal();
        termios after{};
        tcgetattr(0, &after);
        if (!sameModes(before, after))
            return 11;
        terminal->close();
        return 0;
    });
    EXPECT_EQ(exitCode(child.wait()), 0);
    const std::string& out = child.output();
    const std::size_t leave = out.find(leaveBytes);
    ASSERT_NE(leave, std::string::npos);
    EXPECT_EQ(out.find(leaveBytes, leave + 1), std::string::npos);
}

TEST(PosixTerminal, HangUpEndsReadingWithoutSpinning) {
    PtyChild child([] {
        signal(SIGHUP, SIG_IGN); // the hang-up signal would end the child first
        auto terminal = createSystemTerminal();
        if (terminal->open())
            return 10;
        for (int reads = 0; reads < 5; ++reads) {
            if (terminal->read(std::chrono::milliseconds(5000)).kind == TerminalInput::Kind::Closed)
                return 0;
        }
        return 11;
    });
    ASSERT_TRUE(child.readUntil(enterBytes));
    child.hangUp();
    int status = 0;
    for (int i = 0; i < 500 && waitpid(child.pid(), &status, WNOHANG) == 0; ++i)
        usleep(10000);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(exitCode(status), 0);
}

// A root that shows how many keys it got.
class CountingWidget : public Widget {
  public:
    void draw(Screen& screen, Rect area) override {
        screen.putText(0, 0, "keys:" + std::to_string(keys), Style{}, area);
    }
    bool handleKey(const Key&) override {
        ++keys;
        return true;
    }
    int keys = 0;
};

TEST(PosixTerminal, FullScreenLoopRunsUntilCtrlC) {
    PtyChild child([] {
        CountingWidget root;
        App app;
        app.setRoot(&root);
        if (app.run())
            return 10;
        return root.keys == 2 ? 0 : 11;
    });
    ASSERT_TRUE(child.readUntil("keys:0"));
    child.send("\x1b[B");
    ASSERT_TRUE(child.readUntil("1"));
    child.send("x\x03");
    EXPECT_EQ(exitCode(child.wait()), 0);
    EXPECT_TRUE(sameModes(child.currentModes(), child.initialModes()));
    EXPECT_TRUE(child.output().ends_with(clearBytes));
}

TEST(PosixTerminal, WithoutAControllingTerminalOpenFails) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid(); // a new session has no controlling terminal
        const std::optional<std::string> error = createSystemTerminal()->open();
        const std::string text = error.value_or("opened");
        (void)!::write(fds[1], text.data(), text.size());
        _exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(text, "open /dev/tty: No such device or address");
}

} // namespace
} // namespace velto::tui
