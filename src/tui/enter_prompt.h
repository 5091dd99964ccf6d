#pragma once

#include <optional>
#include <string_view>

namespace velto::tui {

// What the user pressed at a line that waits for Enter.
enum class EnterAnswer { Enter, Interrupt };

// The answer that bytes read from a terminal give, if any: the first Enter (CR or LF)
// or Ctrl+C among them. Every other key means nothing here.
std::optional<EnterAnswer> enterAnswerOf(std::string_view bytes);

// Waits on the terminal the program runs in (not its standard input) until Enter or
// Ctrl+C is pressed; Ctrl+C arrives as a key, not as a signal, and nothing typed is
// echoed. A terminal that cannot be read, or goes away, answers Interrupt.
EnterAnswer waitForEnter();

} // namespace velto::tui
