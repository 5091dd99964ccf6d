/*
 * Runs the terminal code in child processes on a pseudo terminal and checks from outside what it
 * leaves behind. In most tests the child opens the terminal, and the parent waits for enterBytes
 * before it sends keys, signals or a new size, because anything earlier would meet a terminal not
 * yet taken over. A child that ends by itself reports through its exit code: 0 is success, 10 a
 * failed start, and other numbers name the check that failed. The parent then looks at the exit
 * status, the recorded output and the terminal modes. The last test forks by itself, since it
 * needs a process without a terminal.
 */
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
#include <cstdlib>
#include <functional>
#include <thread>
#include <tuple>
#include <vector>

#include "support/pty_child_posix.h"
#include "tui/app.h"
#include "tui/system_terminal.h"

namespace velto::tui {
namespace {

using namespace std::chrono_literals;

using testing_support::clearBytes;
using testing_support::enterBytes;
using testing_support::leaveBytes;

using testing_support::exitCode;
using testing_support::PtyChild;
using testing_support::sameModes;

TEST(PosixTerminal, TakesOverInRawModeAndRestoresTheExactModes) {
    PtyChild child([] {
        termios before{};
        tcgetattr(0, &before);
        auto terminal = createSystemTerminal();
        if (terminal->open())
            return 10;
        termios raw{};
        tcgetattr(0, &raw);
        // With ISIG off the terminal driver makes no signals from keys, with ICANON off input
        // arrives without waiting for a whole line, and with ICRNL off Enter stays a carriage
        // return.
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
    // npos is the largest value, so a missing sequence would satisfy "less than" on the right
    // side. That is why leave and clear are also compared with npos.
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
        // The two bytes may arrive in one read or in two, so they are gathered until both are
        // there.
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
        // The kernel signals the terminal's foreground processes when the size set through the
        // master side changes; the read has to wake up for that and report it, although no byte
        // arrived.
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
        // Nobody sends anything here, so only the 30 ms limit can end the read.
        return terminal->read(std::chrono::milliseconds(30)).kind == TerminalInput::Kind::Timeout
                   ? 0
                   : 11;
    });
    EXPECT_EQ(exitCode(child.wait()), 0);
}

TEST(PosixTerminal, TerminatingSignalsGiveTheTerminalBack) {
    for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
        PtyChild child([] {
            // SIGQUIT dumps core by default; the zero limit keeps the test from leaving a core
            // file behind.
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            auto terminal = createSystemTerminal();
            if (terminal->open())
                return 10;
            for (;;)
                terminal->read(std::nullopt);
        });
        ASSERT_TRUE(child.readUntil(enterBytes)) << signal;
        // Shows that the modes did change, as otherwise the comparison after the signal would pass
        // even if nothing had been restored.
        EXPECT_FALSE(sameModes(child.currentModes(), child.initialModes()));
        kill(child.pid(), signal);
        const int status = child.wait();
        // The child must die by the signal itself, not exit with a code, so that whoever started
        // it sees the real cause.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_TRUE(sameModes(child.currentModes(), child.initialModes())) << signal;
        const std::size_t leave = child.output().find(leaveBytes);
        EXPECT_NE(leave, std::string::npos) << signal;
        // The search starts at the leave sequence, so a clear sent earlier does not count.
        EXPECT_NE(child.output().find(clearBytes, leave), std::string::npos) << signal;
    }
}

// Never true: the recursion below cannot be proven endless, nor turned into a loop.
volatile int deepestFrame = -1;

// Each call takes at least 4096 bytes, so a stack of 8 MiB is used up within 2048 calls. The
// volatile buffer and the addition after the inner call keep the frames from being optimized away.
int overflowTheStack(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth == deepestFrame)
        return 0;
    return overflowTheStack(depth + 1) + frame[0];
}

// A crash while the terminal is taken gives it back, then ends the process by the same
// signal with its default action, so that a core dump is still written.
TEST(PosixTerminal, CrashSignalsGiveTheTerminalBackAndEndByTheSignal) {
    struct Case {
        const char* what;
        int signal;
        void (*crash)(); // none: the signal is sent from outside
    };
    const Case cases[] = {
        {"SIGSEGV sent", SIGSEGV, nullptr},
        {"SIGBUS sent", SIGBUS, nullptr},
        {"SIGFPE sent", SIGFPE, nullptr},
        {"SIGILL sent", SIGILL, nullptr},
        {"SIGABRT sent", SIGABRT, nullptr},
        // As the C library's heap checks, the stack protector and fortified functions end.
        {"abort", SIGABRT, [] { std::abort(); }},
        {"an invalid instruction", SIGILL, [] { __builtin_trap(); }},
        // The handler runs on a stack of its own.
        {"stack overflow", SIGSEGV, [] { overflowTheStack(0); }},
        // On a thread of its own, as the filter's.
        {"SIGFPE on another thread", SIGFPE, [] { std::thread([] { raise(SIGFPE); }).join(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyChild child([&c] {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            auto terminal = createSystemTerminal();
            if (terminal->open())
                return 10;
            // The crash happens after open, while the terminal is held. Cases without a function
            // go on to the loop and wait in read for the signal the parent sends.
            if (c.crash)
                c.crash();
            for (;;)
                terminal->read(std::nullopt);
        });
        ASSERT_TRUE(child.readUntil(enterBytes));
        if (!c.crash)
            kill(child.pid(), c.signal);
        const int status = child.wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << exitCode(status);
        EXPECT_TRUE(sameModes(child.currentModes(), child.initialModes()));
        // Nothing may be written once the terminal is given back, or it would land on the user's
        // normal screen.
        EXPECT_EQ(child.outputAfterGivingBack(), "");
    }
}

// Given back (as while a launched program runs), the terminal leaves the crash signals'
// handlers and the signal stack as it found them: a crash then is what it was before, and
// a child starts with the dispositions it would have had.
TEST(PosixTerminal, GivenBackItLeavesTheCrashSignalsAsTheyWere) {
    PtyChild child([] {
        constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
        // Passing a null action only asks for the current handler, so looking at the handlers does
        // not change them.
        const auto handlers = [&crashSignals] {
            std::vector<void (*)(int)> found;
            for (int signal : crashSignals) {
                struct sigaction action {};
                sigaction(signal, nullptr, &action);
                found.push_back(action.sa_handler);
            }
            return found;
        };
        const auto signalStack = [] {
            stack_t stack{};
            sigaltstack(nullptr, &stack);
            return std::tuple(stack.ss_sp, stack.ss_size, stack.ss_flags);
        };
        const auto handlersBefore = handlers();
        const auto stackBefore = signalStack();
        auto terminal = createSystemTerminal();
        if (terminal->open())
            return 10;
        // While the terminal is held, all five signals must share one handler, and it must not be
        // the default one.
        for (void (*handler)(int) : handlers()) {
            if (handler == SIG_DFL || handler != handlers().front())
                return 11;
        }
        // Flags of 0 mean that the alternate stack is enabled and not in use at the moment, which
        // a handler needs in order to run after a stack overflow.
        if (handlers() == handlersBefore || signalStack() == stackBefore ||
            std::get<2>(signalStack()) != 0)
            return 12;
        terminal->close();
        if (handlers() != handlersBefore)
            return 13;
        return signalStack() == stackBefore ? 0 : 14;
    });
    EXPECT_EQ(exitCode(child.wait()), 0);
}

TEST(PosixTerminal, TerminationEndsInBoundedTimeWhenTheTerminalDoesNotRead) {
    PtyChild child([] {
        auto terminal = createSystemTerminal();
        if (terminal->open())
            return 10;
        // Fills the terminal's buffer to the last byte, then blocks writing one more.
        const int filler = ::open("/dev/tty", O_WRONLY | O_NONBLOCK | O_NOCTTY);
        // This descriptor is opened separately and does not block, so a full buffer makes write
        // fail and ends the loop. Single bytes leave no gap that a larger write would not have
        // fitted into.
        while (::write(filler, "x", 1) == 1) {
        }
        for (;;)
            terminal->write("frame");
    });
    ASSERT_TRUE(child.started());
    // A fixed pause is used because the parent cannot wait for output: reading would empty the
    // buffer and let the child go on.
    usleep(300000); // the child fills the buffer and blocks
    kill(child.pid(), SIGTERM);
    // Waits without reading for the same reason. The child must get out of the blocked write by
    // itself within five seconds.
    const std::optional<int> status = child.waitWithoutReading(5s);
    ASSERT_TRUE(status) << "still blocked writing to the terminal";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
    EXPECT_TRUE(sameModes(child.currentModes(), child.initialModes()));
}

// The state letter of a process in /proc ('T' while stopped).
char processState(pid_t pid) {
    std::FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (stat == nullptr)
        return '?';
    char state = '?';
    // The line looks like "1234 (name) T ...". The starred fields skip the number and the name
    // without being counted, so one stored item means success; otherwise the state is '?'.
    if (std::fscanf(stat, "%*d (%*[^)]) %c", &state) != 1)
        state = '?';
    std::fclose(stat);
    return state;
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

// Suspending from outside (kill -TSTP, as a shell's job control does) gives the terminal
// back before stopping; continuing takes it over again and draws the whole window anew.
// Ctrl+Z typed in the loop is a key like any other.
TEST(PosixTerminal, StopGivesTheTerminalBackAndContinueDrawsAgain) {
    // The pipe brings the parent the process id of the job, which is a grandchild and so unknown
    // to it, but is the process that has to be stopped and continued.
    int pidPipe[2];
    ASSERT_EQ(pipe(pidPipe), 0);
    PtyChild child([&pidPipe] {
        // The loop runs in a job of its own below the session leader, as under a shell;
        // the system does not stop a process group without such a parent.
        const pid_t job = fork();
        if (job == 0) {
            // The job gets a process group of its own and makes it the foreground group. Until
            // that is done it is in the background, where tcsetpgrp raises SIGTTOU and would stop
            // it, so the signal is ignored just for that call.
            setpgid(0, 0);
            signal(SIGTTOU, SIG_IGN);
            tcsetpgrp(0, getpid());
            signal(SIGTTOU, SIG_DFL);
            CountingWidget root;
            App app;
            app.setRoot(&root);
            if (app.run())
                _exit(10);
            // One key is expected, the Ctrl+Z; the Ctrl+C that ends the loop does not reach the
            // widget. _exit leaves without running the exit handlers copied from the test program.
            _exit(root.keys == 1 ? 0 : 11);
        }
        (void)!::write(pidPipe[1], &job, sizeof job);
        // The process in between stays alive as the job's parent and passes its exit code on to
        // the test.
        int status = 0;
        waitpid(job, &status, 0);
        return exitCode(status);
    });
    ASSERT_TRUE(child.started());
    pid_t job = 0;
    ASSERT_EQ(::read(pidPipe[0], &job, sizeof job), static_cast<ssize_t>(sizeof job));
    ::close(pidPipe[0]);
    ::close(pidPipe[1]);
    ASSERT_TRUE(child.readUntil("keys:0"));

    kill(job, SIGTSTP);
    // Waits up to 500 times 10 ms, five seconds. The byte "\x01" is not expected, so each call
    // simply reads until its time is up, which also keeps the job from blocking on a full terminal
    // buffer.
    for (int i = 0; i < 500 && processState(job) != 'T'; ++i)
        child.readUntil("\x01", 10ms); // reads what comes meanwhile
    ASSERT_EQ(processState(job), 'T');
    child.readUntil(clearBytes, 2s);
    // Takes the last leave sequence, and the check below makes sure it came after the first
    // drawing.
    const std::size_t leave = child.output().rfind(leaveBytes);
    ASSERT_NE(leave, std::string::npos);
    EXPECT_GT(leave, child.output().find("keys:0"));
    EXPECT_TRUE(sameModes(child.currentModes(), child.initialModes()));

    // Remembers how much was output before continuing, so that the searches below find only what
    // is sent afterwards.
    const std::size_t before = child.output().size();
    kill(job, SIGCONT);
    for (int i = 0; i < 250 && child.output().find("keys:0", before) == std::string::npos; ++i)
        child.readUntil("\x01", 20ms);
    const std::size_t enter = child.output().find(enterBytes, before);
    ASSERT_NE(enter, std::string::npos);
    // The full text has to follow the new enter sequence. An update of changed cells alone would
    // send nothing here, as the count is still 0.
    EXPECT_NE(child.output().find("keys:0", enter), std::string::npos);
    EXPECT_FALSE(sameModes(child.currentModes(), child.initialModes()));

    child.send("\x1a"); // Ctrl+Z: counted (the exit code tells), no stop
    // Allows 200 ms in which a wrong stop would show up in the process state.
    child.readUntil("\x01", 200ms);
    EXPECT_NE(processState(job), 'T');
    child.send("\x03");
    EXPECT_EQ(exitCode(child.wait()), 0);
    EXPECT_TRUE(sameModes(child.currentModes(), child.initialModes()));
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
        // Closing after the terminal was already given back must not send the leave sequence
        // again; the parent checks that it occurs exactly once.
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
        // A read after the hang-up may first report something else, but one of five must say
        // Closed. The limit makes an endless run of other results fail.
        for (int reads = 0; reads < 5; ++reads) {
            if (terminal->read(std::chrono::milliseconds(5000)).kind == TerminalInput::Kind::Closed)
                return 0;
        }
        return 11;
    });
    ASSERT_TRUE(child.readUntil(enterBytes));
    child.hangUp();
    int status = 0;
    // Polls for up to 500 times 10 ms, since waitpid with WNOHANG returns 0 while the child is
    // still running.
    for (int i = 0; i < 500 && waitpid(child.pid(), &status, WNOHANG) == 0; ++i)
        usleep(10000);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(exitCode(status), 0);
}

TEST(PosixTerminal, FullScreenLoopRunsUntilCtrlC) {
    PtyChild child([] {
        CountingWidget root;
        App app;
        app.setRoot(&root);
        if (app.run())
            return 10;
        // The three bytes of the Down key count as one key and "x" as the second; Ctrl+C ends the
        // loop uncounted.
        return root.keys == 2 ? 0 : 11;
    });
    ASSERT_TRUE(child.readUntil("keys:0"));
    child.send("\x1b[B");
    // Waits for the digit alone, because a redraw may send just the cell that changed and not the
    // whole "keys:1".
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
        // setsid works here because a freshly forked process does not lead a process group.
        setsid(); // a new session has no controlling terminal
        const std::optional<text::ErrorText> error = createSystemTerminal()->open();
        // If open succeeds against expectation, "opened" is sent, so the comparison at the end
        // fails with a readable text.
        const std::string text = error.value_or("opened");
        (void)!::write(fds[1], text.data(), text.size());
        _exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[256];
    // read returns 0 only when no writer is left, so the parent has to close its own write end
    // before this loop or it would wait forever.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    waitpid(pid, nullptr, 0);
    // This is the system's text for ENXIO, which opening /dev/tty gives in a process without a
    // controlling terminal.
    EXPECT_EQ(text, "open /dev/tty: No such device or address");
}

} // namespace
} // namespace velto::tui
