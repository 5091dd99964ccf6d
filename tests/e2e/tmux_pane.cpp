/*
 * Drives a terminal by running tmux through the shell. Each pane method builds an argument string,
 * which one private helper aims at the pane's own server socket and whose standard output comes
 * back as text. Exit statuses and error output are dropped, so a failed command shows only as
 * empty text. All sessions are named e2e, so the socket name alone keeps panes apart.
 */
#include "tmux_pane.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace velto::e2e {
namespace {

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("popen failed: " + command);
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // Reads until the command closes its output, so each call blocks until then.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    ::pclose(pipe);
    return output;
}

// The process id separates test processes running at once, the counter separates names within one.
std::string uniqueName(const std::string& prefix) {
    static int counter = 0;
    return prefix + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

} // namespace

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

TmuxPane::TmuxPane(const std::string& script, int width, int height)
    : socket_(uniqueName("velto-e2e-")) {
    // An empty configuration keeps the user's settings out. The short sleep leaves time to set
    // remain-on-exit before the script can end; the long one keeps the shell alive after it.
    tmux("-f /dev/null new-session -d -s e2e -x " + std::to_string(width) + " -y " +
         std::to_string(height) + " " + shellQuote("sleep 0.2; " + script + "; sleep 600"));
    tmux("set-option -t e2e remain-on-exit on");
}

TmuxPane::~TmuxPane() {
    tmux("kill-server");
}

std::string TmuxPane::tmux(const std::string& arguments) {
    return run("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

void TmuxPane::sendKeys(const std::string& keys) {
    // Left unquoted so the shell splits "d Home Enter" into three keys.
    tmux("send-keys -t e2e " + keys);
}

void TmuxPane::resize(int width, int height) {
    tmux("resize-window -t e2e -x " + std::to_string(width) + " -y " + std::to_string(height));
}

void TmuxPane::paste(const std::string& text, bool bracketed) {
    const std::string file =
        (std::filesystem::temp_directory_path() / uniqueName("velto-paste-")).string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // tmux loads it.
    std::ofstream(file, std::ios::binary) << text;
    tmux("load-buffer -b paste " + shellQuote(file));
    std::filesystem::remove(file);
    tmux(std::string("paste-buffer -d -r -b paste ") + (bracketed ? "-p " : "") + "-t e2e");
}

void TmuxPane::allowClipboard() {
    tmux("set-option -s set-clipboard on");
}

std::string TmuxPane::clipboard() {
    return tmux("show-buffer");
}

void TmuxPane::recordOutput(const std::string& file) {
    // Quoted twice: once for the shell tmux starts, once for the one started here.
    tmux("pipe-pane -O -t e2e " + shellQuote("cat >> " + shellQuote(file)));
}

std::string TmuxPane::capture(bool withColours) {
    return tmux(std::string("capture-pane -p ") + (withColours ? "-e " : "") + "-t e2e");
}

std::string TmuxPane::waitFor(const std::function<bool(const std::string&)>& done,
                              std::chrono::milliseconds timeout, bool withColours) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string screen = capture(withColours);
    // On timeout the last screen is returned although the condition never held, so callers must
    // check it.
    while (!done(screen) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        screen = capture(withColours);
    }
    return screen;
}

std::string TmuxPane::waitForText(const std::string& text, std::chrono::milliseconds timeout) {
    return waitFor([&](const std::string& s) { return s.find(text) != std::string::npos; },
                   timeout);
}

int TmuxPane::panePid() {
    // The leading zero turns an empty reply into 0, where stoi would throw.
    return std::stoi("0" + tmux("display-message -p -t e2e '#{pane_pid}'"));
}

std::string TmuxPane::paneTty() {
    return paneFormat("#{pane_tty}");
}

std::string TmuxPane::paneFormat(const std::string& format) {
    std::string value = tmux("display-message -p -t e2e " + shellQuote(format));
    while (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

bool TmuxPane::paneDead() {
    return tmux("display-message -p -t e2e '#{pane_dead}'").starts_with("1");
}

void TmuxPane::killPane() {
    tmux("kill-pane -t e2e");
}

TempHome::TempHome(const std::string& commandFile) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velto-home-XXXXXX").string();
    // Replaces the X's in place, so the pattern then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::ofstream(path_ / ".commands.json", std::ios::binary) << commandFile;
}

TempHome::~TempHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempHome::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace velto::e2e
