/*
 * Reads the system's local clock once and returns date and time to whole seconds.
 */
#include "os/local_time.h"

#include <windows.h>

namespace velto::os {

LocalDateTime localDateTimeNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

} // namespace velto::os
