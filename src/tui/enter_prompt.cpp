/*
 * Scans the bytes in order and the first deciding one wins: "x", Ctrl+C, CR gives Interrupt, not
 * Enter.
 */
#include "tui/enter_prompt.h"

namespace velto::tui {

std::optional<EnterAnswer> enterAnswerOf(std::string_view bytes) {
    constexpr char ctrlC = '\x03';
    for (const char byte : bytes) {
        if (byte == '\r' || byte == '\n')
            return EnterAnswer::Enter;
        if (byte == ctrlC)
            return EnterAnswer::Interrupt;
    }
    return std::nullopt;
}

} // namespace velto::tui
