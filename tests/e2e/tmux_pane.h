#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace velto::e2e {

// A program running in a real terminal: a detached tmux session on a private
// server socket, typed at with send-keys and read with capture-pane.
class TmuxPane {
  public:
    // Runs `script` (shell code) in a new pane of the given size. The pane
    // stays after the script ends, so its last screen can still be read.
    TmuxPane(const std::string& script, int width, int height);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // Key names as tmux knows them: "Down", "Enter", "C-c", "q", ...
    void sendKeys(const std::string& keys);
    void resize(int width, int height);
    // Pastes `text` as a terminal does: wrapped in the bracketed-paste marks when
    // `bracketed` and the program asked for them, else as if typed, byte for byte.
    void paste(const std::string& text, bool bracketed);
    // From now on appends every byte the pane's program writes to the terminal to `file`.
    void recordOutput(const std::string& file);

    // Lets the pane's program set tmux's clipboard (OSC 52), as a terminal that allows it.
    void allowClipboard();
    // The newest paste buffer: what the program last put on the clipboard.
    std::string clipboard();

    // The visible screen as text, or with colour escapes.
    std::string capture(bool withColours = false);

    // Polls the screen until `done` holds; returns the last capture.
    std::string waitFor(const std::function<bool(const std::string&)>& done,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10),
                        bool withColours = false);
    std::string waitForText(const std::string& text,
                            std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The pid of the process the pane runs (the shell running the script).
    int panePid();
    // The terminal device the pane's program runs on.
    std::string paneTty();
    // A tmux format expanded for the pane, e.g. "#{pane_title}", "#{cursor_flag}".
    std::string paneFormat(const std::string& format);
    bool paneDead();
    void killPane();

  private:
    std::string tmux(const std::string& arguments);

    std::string socket_;
};

// A throwaway home folder holding a command file.
class TempHome {
  public:
    explicit TempHome(const std::string& commandFile);
    ~TempHome();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    std::string read(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

std::string shellQuote(const std::string& text);

} // namespace velto::e2e
