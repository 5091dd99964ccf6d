#pragma once

#include <deque>

#include "tui/terminal.h"

namespace velto::tui {

// A terminal held in memory for headless runs of the full-screen loop: it
// plays back scripted input and records every byte written to it. Once the
// script is used up it reports a timeout to a caller that waits with one and
// the end of input to a caller that waits forever, so a run always ends.
class MemoryTerminal final : public Terminal {
  public:
    explicit MemoryTerminal(TerminalSize size = {80, 24}, ColorDepth depth = ColorDepth::Palette256)
        : size_(size), depth_(depth) {}

    // The script, played back one item per read.
    void pushBytes(std::string bytes);
    void pushResize(TerminalSize size); // the size changes when this is read
    void pushTimeout();                 // a wait in which nothing arrives
    void pushClosed();                  // the terminal hangs up

    // Makes open() fail with this text.
    void failOpen(std::string error) { openError_ = std::move(error); }

    bool isOpen() const { return open_; }
    int openCount() const { return openCount_; }
    int closeCount() const { return closeCount_; }
    // Every byte written since construction, and the waits asked for.
    const std::string& output() const { return output_; }
    int readCount() const { return readCount_; }

    std::optional<text::ErrorText> open() override;
    void close() override;
    TerminalSize size() const override { return size_; }
    ColorDepth colorDepth() const override { return depth_; }
    void write(std::string_view bytes) override { output_.append(bytes); }
    TerminalInput read(std::optional<std::chrono::milliseconds> timeout) override;

  private:
    struct ScriptItem {
        TerminalInput input;
        TerminalSize size; // for Resized
    };

    TerminalSize size_;
    ColorDepth depth_;
    std::deque<ScriptItem> script_;
    std::optional<text::ErrorText> openError_;
    std::string output_;
    bool open_ = false;
    int openCount_ = 0;
    int closeCount_ = 0;
    int readCount_ = 0;
};

} // namespace velto::tui
