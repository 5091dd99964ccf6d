#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/error_text.h"
#include "tui/input_decoder.h"
#include "tui/renderer.h"
#include "tui/screen.h"
#include "tui/terminal.h"
#include "tui/widget.h"

namespace velto::tui {

// The full-screen loop: takes the terminal over, draws the root widget, and
// hands it every key until stopped. Runs on the calling thread; the terminal
// is read only from inside run(), between two keys.
class App {
  public:
    // On the terminal the program runs in.
    App();
    explicit App(std::unique_ptr<Terminal> terminal);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The widget drawn over the whole window and given the keys; it receives the focus.
    void setRoot(Widget* root);

    // Blocks until stopped (by stop(), Ctrl+C, or the terminal going away).
    // Returns the error text at once when the terminal cannot be taken over.
    [[nodiscard]] std::optional<text::ErrorText> run();

    // Gives the terminal back before returning, so the caller can print right
    // after. The loop finishes the key at hand, draws nothing more and ends.
    // Does nothing when the loop is not running or already stopped.
    void stop();

    bool running() const { return running_ && !stopped_; }

    // Sends `sequence`, which draws nothing (such as one that sets the clipboard), right
    // after the next frame, so it never lands inside one. Returns false, sending nothing,
    // when the loop does not run.
    bool sendAfterFrame(std::string_view sequence);

    // The screen as last drawn.
    const Screen& screen() const { return screen_; }

  private:
    void handle(const Event& event);
    void draw();
    void fitScreen();

    std::unique_ptr<Terminal> terminal_;
    Widget* root_ = nullptr;
    InputDecoder decoder_;
    Renderer renderer_;
    Screen screen_;
    std::string afterFrame_; // sent with the next frame
    bool running_ = false;
    bool stopped_ = false;
};

} // namespace velto::tui
