/*
 * Returns the system's local date and time, read once, to whole seconds.
 */
#include "platform/local_time.h"

#include <windows.h>

namespace velto::platform {

LocalDateTime localDateTimeNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

} // namespace velto::platform
