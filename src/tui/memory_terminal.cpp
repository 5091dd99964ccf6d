/*
 * Input is a queue: the push methods append items and read takes them from the front, while the
 * counters record what the caller did.
 */
#include "tui/memory_terminal.h"

namespace velto::tui {

using Kind = TerminalInput::Kind;

void MemoryTerminal::pushBytes(std::string bytes) {
    script_.push_back({{Kind::Bytes, std::move(bytes)}, {}});
}

void MemoryTerminal::pushResize(TerminalSize size) {
    script_.push_back({{Kind::Resized, {}}, size});
}

void MemoryTerminal::pushTimeout() {
    script_.push_back({{Kind::Timeout, {}}, {}});
}

void MemoryTerminal::pushClosed() {
    script_.push_back({{Kind::Closed, {}}, {}});
}

// A refused open changes neither open_ nor the count.
std::optional<text::ErrorText> MemoryTerminal::open() {
    if (openError_)
        return openError_;
    open_ = true;
    ++openCount_;
    return std::nullopt;
}

void MemoryTerminal::close() {
    // Closing twice, or before a successful open, is not counted.
    if (!open_)
        return;
    open_ = false;
    ++closeCount_;
}

TerminalInput MemoryTerminal::read(std::optional<std::chrono::milliseconds> timeout) {
    ++readCount_;
    if (script_.empty())
        return {timeout ? Kind::Timeout : Kind::Closed, {}};
    ScriptItem item = std::move(script_.front());
    script_.pop_front();
    // Until this item is read, size() keeps reporting the old size.
    if (item.input.kind == Kind::Resized)
        size_ = item.size;
    return std::move(item.input);
}

} // namespace velto::tui
