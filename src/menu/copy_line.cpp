/*
 * Chooses the text to copy for a record, puts it on the clipboard and words the result. copyLine
 * tries the ways in order and stops at the first success, collecting a reason from attemptFailure
 * for each one that fails. The terminal sequence is the last resort; if it fails too, the joined
 * reasons become the outcome's failure, which copyTitle shows.
 */
#include "menu/copy_line.h"

#include <vector>

#include "launch/line_parameters.h"
#include "menu/menu_style.h"
#include "menu/values_form.h"
#include "tui/escape_sequences.h"

namespace velto::menu {
namespace {

bool tookIt(const ClipboardAttempt& attempt) {
    return attempt.kind == ClipboardAttempt::Kind::Done ||
           (attempt.kind == ClipboardAttempt::Kind::Exited && attempt.number == 0);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& reasons) {
    std::string text;
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        // Of three reasons, the second is preceded by a comma and the third by "and".
        if (i > 0)
            text += i + 1 == reasons.size() ? " and " : ", ";
        text += reasons[i];
    }
    return text;
}

} // namespace

std::string copiedLine(store::CommandView record) {
    // Only a record that asks for values is parsed; any other is copied byte for byte.
    if (asksForValues(record))
        return launch::ParameterizedLine(record.Command).filledWithDefaults();
    return std::string(record.Command);
}

std::string attemptFailure(const ClipboardWay& way, const ClipboardAttempt& attempt) {
    using Kind = ClipboardAttempt::Kind;
    switch (attempt.kind) {
    // copyLine does not ask for the wording of a success, so this case only completes the switch.
    case Kind::Done:
        break;
    case Kind::Exited:
        return way.name + " ended with status " + std::to_string(attempt.number);
    case Kind::Signalled:
        return way.name + " ended by signal " + std::to_string(attempt.number);
    case Kind::TimedOut:
        return way.name + " did not end within " + std::to_string(way.timeLimit.count()) + " ms";
    case Kind::NotFound:
        return way.name + " not found";
    case Kind::Failed:
        break;
    }
    return way.name + ": " + attempt.errorText;
}

CopyOutcome copyLine(std::string_view line, const ClipboardAccess& access,
                     const TerminalSender& sendToTerminal) {
    std::vector<std::string> reasons;
    // Without a port the ways are skipped, but the terminal is still tried.
    if (access.port != nullptr) {
        for (const ClipboardWay& way : access.ways) {
            const ClipboardAttempt attempt = access.port->put(way, line);
            if (tookIt(attempt))
                return CopyOutcome{true, {}};
            reasons.push_back(attemptFailure(way, attempt));
        }
    }
    const std::string sequence = tui::escape::setClipboard(line);
    // The limit applies to the encoded sequence, not to the line: OSC 52 carries base64, so 75000
    // bytes already take 100000 characters before the framing is added.
    if (sequence.size() > longestClipboardSequence)
        reasons.emplace_back("the line is too long for the terminal");
    else if (sendToTerminal(sequence))
        return CopyOutcome{true, {}};
    else
        reasons.emplace_back("no terminal to send it to");
    return CopyOutcome{false, listed(reasons)};
}

std::string copyTitle(std::string_view name, const CopyOutcome& outcome) {
    // On failure the title gives the reasons and leaves out the entry's name.
    return outcome.copied ? std::string(copiedTitlePrefix) + std::string(name)
                          : std::string(copyFailedTitlePrefix) + outcome.failure;
}

} // namespace velto::menu
