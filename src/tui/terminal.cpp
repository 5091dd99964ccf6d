#include "tui/terminal.h"

#include <atomic>

namespace velto::tui {

namespace {
// A lock-free atomic, so reading it from a signal handler is safe.
std::atomic<void (*)()> activeRestore{nullptr};
static_assert(std::atomic<void (*)()>::is_always_lock_free);
} // namespace

void restoreActiveTerminal() {
    if (auto restore = activeRestore.exchange(nullptr))
        restore();
}

void setActiveTerminalRestore(void (*restore)()) {
    activeRestore.store(restore);
}

} // namespace velto::tui
