#pragma once

#include <string>
#include <string_view>

// Every control sequence the program writes to the terminal, and the paste end it reads.
// The backends write whole sequences from signal handlers, so each one they need is a
// single constant.
namespace velto::tui::escape {

inline constexpr std::string_view resetStyle = "\x1b[0m";
inline constexpr std::string_view clearScreen = "\x1b[2J";
inline constexpr std::string_view cursorHome = "\x1b[H";
inline constexpr std::string_view showCursor = "\x1b[?25h";
inline constexpr std::string_view hideCursor = "\x1b[?25l";
inline constexpr std::string_view beginSynchronized = "\x1b[?2026h";
inline constexpr std::string_view endSynchronized = "\x1b[?2026l";
inline constexpr std::string_view pasteEnd = "\x1b[201~";

// The cursor-movement, position and colour sequences: CSI, parameters, a final byte.
inline constexpr std::string_view controlSequenceIntroducer = "\x1b[";

// Taking a POSIX terminal over: the alternate screen, the cursor hidden, bracketed
// paste on.
inline constexpr std::string_view enterFullScreen = "\x1b[?1049h\x1b[?25l\x1b[?2004h";
// Giving it back: style reset, bracketed paste off, cursor shown, the main screen.
inline constexpr std::string_view leaveFullScreen = "\x1b[0m\x1b[?2004l\x1b[?25h\x1b[?1049l";
// After the modes are back, so it clears the window the user returns to.
inline constexpr std::string_view clearWindow = "\x1b[H\x1b[2J";

// The console has no bracketed paste: the alternate screen and the cursor only, and
// the window cleared while the console still understands the sequences.
inline constexpr std::string_view enterConsoleFullScreen = "\x1b[?1049h\x1b[?25l";
inline constexpr std::string_view leaveConsoleFullScreen =
    "\x1b[0m\x1b[?25h\x1b[?1049l\x1b[H\x1b[2J";

// OSC 52: puts `bytes` on the clipboard of a terminal that allows it (the base64 of
// the bytes, ended by ST). It draws nothing, so it may follow any frame.
std::string setClipboard(std::string_view bytes);

} // namespace velto::tui::escape
