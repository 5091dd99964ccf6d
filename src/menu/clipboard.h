#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velto::menu {

// One way to the system's clipboard: a program that takes the text on its standard
// input, or, with no program, the system's clipboard API (Windows).
struct ClipboardWay {
    std::string name;                       // as a failure names it: "wl-copy", "the clipboard"
    std::vector<std::string> program;       // the program's name (looked up on PATH) and arguments
    std::chrono::milliseconds timeLimit{0}; // how long the program may take to end

    bool operator==(const ClipboardWay&) const = default;
};

// What putting the text through one way brought.
struct ClipboardAttempt {
    enum class Kind : std::uint8_t {
        Done,      // the clipboard API took it
        Exited,    // the program ended with `number` as its status
        Signalled, // the program was ended by signal `number`
        TimedOut,  // the program did not end within its time limit
        NotFound,  // no such program
        Failed,    // it could not be started or the API refused: `errorText`
    };
    Kind kind = Kind::Failed;
    int number = 0;
    std::string errorText;

    bool operator==(const ClipboardAttempt&) const = default;
};

// The system's side of copying. Adapters start programs and call the API; which way
// is tried, and what counts as copied, is decided above them.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // POSIX: starts the program detached from the terminal (its own session, the text
    // on a pipe to its standard input, output and error to the null device) and waits
    // for it at most the way's time limit. Windows: puts the text on the clipboard
    // through the API. A way the system has not (the API on POSIX, a program on
    // Windows) is NotFound.
    virtual ClipboardAttempt put(const ClipboardWay& way, std::string_view text) = 0;
};

// The clipboard of the system this program runs on.
std::unique_ptr<Clipboard> createSystemClipboard();

// The clipboard as the menus reach it: the session's ways, in the order they are
// tried, and the port they go through. Without a port no way is tried.
struct ClipboardAccess {
    std::vector<ClipboardWay> ways;
    Clipboard* port = nullptr;
};

} // namespace velto::menu
