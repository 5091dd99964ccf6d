#include "store/fatal.h"

#include "os/streams.h"
#include "text/escape.h"

#include <cstdio>
#include <cstdlib>

namespace velto::store {
namespace {

void (*beforeFatal)() = nullptr;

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

void setBeforeFatal(void (*hook)()) {
    beforeFatal = hook;
}

void fatal(std::string_view message, std::string_view errorText) {
    if (beforeFatal != nullptr)
        beforeFatal();
    std::string line = formatFatalLine(os::localDateTimeNow(), message, errorText);
    // Paths and texts from outside act on a terminal; a pipe or a file gets them as they are.
    if (os::isTerminal(os::StandardStream::Error)) {
        line.pop_back();
        line = text::escapeForTerminal(line) + '\n';
    }
    os::writeStandardError(line);
    std::_Exit(1);
}

} // namespace velto::store
