#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "menu/clipboard.h"
#include "store/command.h"

namespace velto::menu {

// The line Ctrl+Y copies for a record: its command line as stored; a Shell record's
// parameters filled with their defaults (one without a default stays as written).
std::string copiedLine(store::CommandView record);

// How a copy ended: copied, or why not.
struct CopyOutcome {
    bool copied = false;
    std::string failure; // when not copied, e.g. "xclip not found, and ..."

    bool operator==(const CopyOutcome&) const = default;
};

// Sends a sequence to the terminal, after the frame; false when it cannot.
using TerminalSender = std::function<bool(std::string_view sequence)>;

// The longest clipboard sequence (OSC 52) sent: terminals refuse or cut longer ones.
inline constexpr std::size_t longestClipboardSequence = 100000;

// Puts `line` on the clipboard: through the first of the access's ways that takes it,
// else by the terminal's clipboard sequence (OSC 52), which counts as copied once it
// is sent, as the terminal does not answer whether it allows it.
CopyOutcome copyLine(std::string_view line, const ClipboardAccess& access,
                     const TerminalSender& sendToTerminal);

// How a way's failure is worded in the title: "wl-copy ended with status 1".
std::string attemptFailure(const ClipboardWay& way, const ClipboardAttempt& attempt);

// The menu's title after Ctrl+Y on the entry named `name`.
std::string copyTitle(std::string_view name, const CopyOutcome& outcome);

} // namespace velto::menu
