/*
 * Runs the full-screen loop: terminal input becomes events, a key goes to the root widget, and a
 * frame follows it. stop() closes the terminal at once and sets a flag that the loop tests before
 * each event and each read. `running_` stays set until the loop has unwound, so run() cannot be
 * entered again from a key handler.
 */
#include "tui/app.h"

#include <variant>

namespace velto::tui {

App::App(std::unique_ptr<Terminal> terminal) : terminal_(std::move(terminal)) {}

App::~App() {
    stop();
}

void App::setRoot(Widget* root) {
    if (root_ && root_ != root)
        root_->setFocus(false);
    root_ = root;
    if (root_)
        root_->setFocus(true);
}

std::optional<text::ErrorText> App::run() {
    if (running_)
        return std::string("the full-screen loop is already running");
    // On failure `running_` is still false, so a later stop() does not close a terminal that was
    // never opened.
    if (auto error = terminal_->open())
        return error;
    running_ = true;
    stopped_ = false;
    // Drops sequences left from an earlier run that stopped before its next frame.
    afterFrame_.clear();
    decoder_ = InputDecoder{};
    renderer_ = Renderer(terminal_->colorDepth());
    fitScreen();
    draw();
    while (!stopped_) {
        // The decoder sets how long to wait; when that time passes, flush() gives up the keys it
        // was holding back.
        TerminalInput input = terminal_->read(decoder_.pendingTimeout());
        std::vector<Event> events;
        switch (input.kind) {
        case TerminalInput::Kind::Bytes:
            for (Key& key : decoder_.feed(input.bytes))
                events.emplace_back(std::move(key));
            break;
        case TerminalInput::Kind::Timeout:
            for (Key& key : decoder_.flush())
                events.emplace_back(std::move(key));
            break;
        case TerminalInput::Kind::Resized: {
            const TerminalSize size = terminal_->size();
            events.emplace_back(ResizeEvent{size.width, size.height});
            break;
        }
        case TerminalInput::Kind::Closed:
            stop();
            break;
        }
        for (const Event& event : events) {
            // One read can carry several keys; those after the one that stopped the loop are
            // dropped.
            if (stopped_)
                break;
            handle(event);
        }
    }
    running_ = false;
    return std::nullopt;
}

void App::stop() {
    // The destructor calls this too, so the guard keeps the terminal from being closed twice.
    if (!running_ || stopped_)
        return;
    stopped_ = true;
    terminal_->close();
}

bool App::sendAfterFrame(std::string_view sequence) {
    if (!running())
        return false;
    afterFrame_ += sequence;
    return true;
}

void App::handle(const Event& event) {
    if (std::holds_alternative<ResizeEvent>(event)) {
        fitScreen();
        renderer_.invalidate();
        draw();
        return;
    }
    const Key& key = std::get<Key>(event);
    // Ctrl+C is taken here and never reaches the root widget.
    if (key.isCtrl('c')) {
        stop();
        return;
    }
    if (root_)
        root_->handleKey(key);
    // The widget may have called stop() while handling the key, and the terminal is then already
    // closed.
    if (!stopped_)
        draw();
}

void App::fitScreen() {
    const TerminalSize size = terminal_->size();
    screen_.resize(size.width, size.height);
}

void App::draw() {
    screen_.clear();
    if (root_)
        root_->draw(screen_, screen_.bounds());
    std::string bytes = renderer_.render(screen_);
    // Joined to the frame's bytes, so both go out in one write, even when the frame itself is
    // empty.
    bytes += afterFrame_;
    afterFrame_.clear();
    if (!bytes.empty())
        terminal_->write(bytes);
}

} // namespace velto::tui
