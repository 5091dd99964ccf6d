#include "app/exit_paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <thread>

#include "os/error_text.h"
#include "os/streams.h"
#include "text/escape.h"
#include "tui/terminal.h"

namespace velto::app {
namespace {

constexpr std::string_view allocationFailed = "Error allocating memory:";

// "YYYY/MM/DD HH:MM:SS " into `out`; its length.
std::size_t writeStamp(const os::LocalDateTime& when, char* out, std::size_t room) {
    const int length = std::snprintf(out, room, "%04d/%02d/%02d %02d:%02d:%02d ", when.year,
                                     when.month, when.day, when.hour, when.minute, when.second);
    return std::min(static_cast<std::size_t>(std::max(length, 0)), room - 1);
}

// A line for standard error: paths and texts from outside act on a terminal, so there its
// control characters are escaped; a pipe or a file gets it as it is.
std::string forStandardError(std::string lineWithoutEnd) {
    if (os::isTerminal(os::StandardStream::Error))
        lineWithoutEnd = text::escapeForTerminal(lineWithoutEnd);
    return lineWithoutEnd + '\n';
}

// What follows the date and time in the line of a failed allocation, made while there is
// memory: when it is written there may be none.
std::string outOfMemoryLineEnd;

// The first thread that finds no memory ends the process; another one that finds none
// meanwhile waits for that end.
std::atomic<bool> endingForLackOfMemory{false};
thread_local bool thisThreadEnds = false;

// Ends like endWithFatalLine, without asking for memory.
[[noreturn]] void endForLackOfMemory() {
    if (thisThreadEnds)
        std::_Exit(1); // writing the line itself found no memory; the terminal is back
    thisThreadEnds = true;
    if (endingForLackOfMemory.exchange(true)) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
    tui::restoreActiveTerminal();
    char line[512];
    const std::size_t stamp = writeStamp(os::localDateTimeNow(), line, sizeof line);
    const std::size_t rest = std::min(outOfMemoryLineEnd.size(), sizeof line - stamp);
    std::memcpy(line + stamp, outOfMemoryLineEnd.data(), rest);
    os::writeStandardError({line, stamp + rest});
    std::_Exit(1);
}

// An allocation that failed without the new-handler seeing it: one too large to be asked
// for at all (std::bad_array_new_length, std::length_error), or one that a library reports
// by throwing std::bad_alloc itself.
bool isFailedAllocation(const std::exception_ptr& exception) {
    if (!exception)
        return false;
    try {
        std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const std::length_error&) {
        return true;
    } catch (...) {
        return false;
    }
}

[[noreturn]] void onTerminate() {
    if (isFailedAllocation(std::current_exception()))
        endForLackOfMemory();
    tui::restoreActiveTerminal();
    std::abort();
}

} // namespace

std::string formatFatalLine(const os::LocalDateTime& when, std::string_view message,
                            std::string_view errorText) {
    char stamp[32];
    std::string line(stamp, writeStamp(when, stamp, sizeof stamp));
    line += message;
    line += ' ';
    line += errorText;
    line += '\n';
    return line;
}

void endWithFatalLine(std::string_view message, std::string_view errorText) {
    tui::restoreActiveTerminal();
    std::string line = formatFatalLine(os::localDateTimeNow(), message, errorText);
    line.pop_back();
    os::writeStandardError(forStandardError(std::move(line)));
    std::_Exit(1);
}

void restoreTerminalOnEveryExit() {
    outOfMemoryLineEnd =
        forStandardError(std::string(allocationFailed) + ' ' + os::errorText(ENOMEM));
    // The C library reads the time zone when the local clock is first asked, which may
    // need memory.
    os::localDateTimeNow();
    std::set_terminate(onTerminate);
    std::set_new_handler(endForLackOfMemory);
}

} // namespace velto::app
