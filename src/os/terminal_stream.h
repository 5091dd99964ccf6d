#pragma once

namespace velto::os {

enum class StandardStream { Input, Output, Error };

// Whether the stream comes from or goes to a terminal (on Windows, a console), where the control
// characters of a text act instead of being kept.
bool isTerminal(StandardStream stream);

} // namespace velto::os
