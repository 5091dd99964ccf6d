#pragma once

namespace velto::os {

struct LocalDateTime {
    int year;
    int month; // 1 to 12
    int day;
    int hour; // 0 to 23
    int minute;
    int second;
};

// The current date and time on the local clock.
LocalDateTime localDateTimeNow();

} // namespace velto::os
