#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/error_text.h"
#include "tui/color_depth.h"

namespace velto::tui {

struct TerminalSize {
    int width = 0;
    int height = 0;
    bool operator==(const TerminalSize&) const = default;
};

// What waiting for input brought.
struct TerminalInput {
    enum class Kind : std::uint8_t {
        Bytes,   // `bytes` holds what the user typed
        Resized, // the window changed size; ask size()
        Timeout, // nothing arrived in time
        Closed,  // the terminal is gone (hung up, end of input)
    };
    Kind kind = Kind::Timeout;
    std::string bytes;
};

// The terminal the full-screen loop runs on. A backend takes it over on open
// and gives it back exactly as it found it on close.
class Terminal {
  public:
    virtual ~Terminal() = default;

    // Takes the terminal over (raw input, alternate screen, hidden cursor,
    // bracketed paste). Returns the error text when that is impossible.
    [[nodiscard]] virtual std::optional<text::ErrorText> open() = 0;

    // Gives the terminal back: earlier modes restored, window cleared, cursor
    // top left. Does nothing when not open.
    virtual void close() = 0;

    virtual TerminalSize size() const = 0;
    virtual ColorDepth colorDepth() const = 0;
    virtual void write(std::string_view bytes) = 0;

    // Waits for input for at most `timeout` (forever when none). Reads on the
    // calling thread; nothing reads the terminal between two calls.
    virtual TerminalInput read(std::optional<std::chrono::milliseconds> timeout) = 0;
};

// Gives back the terminal a backend holds open, if any; safe to call when
// none is, and from a signal handler. Meant for paths that end the process
// without unwinding (a fatal error).
void restoreActiveTerminal();

// Backends announce the function that gives their terminal back while it is
// taken over (nullptr when released). The function must be async-signal-safe.
void setActiveTerminalRestore(void (*restore)());

} // namespace velto::tui
