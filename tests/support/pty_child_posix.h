#pragma once

// A child process on a fresh pseudo-terminal, for tests of what a program does to the
// terminal it runs in.

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace velto::testing_support {

using namespace std::chrono_literals;

// What the program writes when it takes the terminal over and gives it back.
inline constexpr std::string_view enterBytes = "\x1b[?1049h\x1b[?25l\x1b[?2004h";
inline constexpr std::string_view leaveBytes = "\x1b[0m\x1b[?2004l\x1b[?25h\x1b[?1049l";
inline constexpr std::string_view clearBytes = "\x1b[H\x1b[2J";

inline bool sameModes(const termios& a, const termios& b) {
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

    // Waits at most `limit` for the child to end without reading its output, as a
    // terminal whose reader has stalled; the status, or none when it still runs.
    std::optional<int> waitWithoutReading(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return std::nullopt;
            usleep(10000);
        }
        exited_ = true;
        return status;
    }

    void send(std::string_view bytes) { (void)!::write(master_, bytes.data(), bytes.size()); }
    void hangUp() {
        ::close(master_);
        ::close(slave_);
        master_ = slave_ = -1;
    }

    // What the child wrote after it gave the terminal back (the leave sequence, then the
    // window cleared), with the pty's CR LF line end as the line feed written; none when
    // it did not give the terminal back.
    std::optional<std::string> outputAfterGivingBack() const {
        const std::size_t leave = output_.find(leaveBytes);
        if (leave == std::string::npos)
            return std::nullopt;
        const std::size_t clear = output_.find(clearBytes, leave);
        if (clear == std::string::npos)
            return std::nullopt;
        std::string after = output_.substr(clear + clearBytes.size());
        if (after.ends_with("\r\n"))
            after.replace(after.size() - 2, 2, "\n");
        return after;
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

inline int exitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

} // namespace velto::testing_support
