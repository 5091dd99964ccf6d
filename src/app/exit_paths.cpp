#include "app/exit_paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "os/error_text.h"
#include "os/streams.h"
#include "text/escape.h"
#include "tui/terminal.h"

namespace velto::app {
namespace {

[[noreturn]] void onTerminate() {
    tui::restoreActiveTerminal();
    std::abort();
}

void onOutOfMemory() {
    // Writing the line needs a little memory; should that fail too, the process ends
    // through onTerminate.
    std::set_new_handler(nullptr);
    endWithFatalLine("Error allocating memory:", os::errorText(ENOMEM));
}

} // namespace

std::string formatFatalLine(const os::LocalDateTime& when, std::string_view message,
                            std::string_view errorText) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d ", when.year, when.month,
                  when.day, when.hour, when.minute, when.second);
    std::string line = stamp;
    line += message;
    line += ' ';
    line += errorText;
    line += '\n';
    return line;
}

void endWithFatalLine(std::string_view message, std::string_view errorText) {
    tui::restoreActiveTerminal();
    std::string line = formatFatalLine(os::localDateTimeNow(), message, errorText);
    // Paths and texts from outside act on a terminal; a pipe or a file gets them as they are.
    if (os::isTerminal(os::StandardStream::Error)) {
        line.pop_back();
        line = text::escapeForTerminal(line) + '\n';
    }
    os::writeStandardError(line);
    std::_Exit(1);
}

void restoreTerminalOnEveryExit() {
    std::set_terminate(onTerminate);
    std::set_new_handler(onOutOfMemory);
}

} // namespace velto::app
