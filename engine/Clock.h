// The wall clock: the current time and the local calendar date.
//
// Tests fix the time with `setOverride` (and move it with `advance`); `Director::reset()` clears
// an override. The local date follows the process's time zone (TZ). Thread-safe.
#pragma once

namespace engine {

struct LocalDate {
    int year = 1970;
    int month = 1;     // 1 to 12
    int day = 1;       // day of the month, 1 to 31
    int hour = 0;      // 0 to 23
    int minute = 0;    // 0 to 59
    int second = 0;    // 0 to 60 (leap second)
    int weekday = 4;   // 0 Sunday to 6 Saturday
    int yearDay = 0;   // 0 to 365, days since 1 January
};

class Clock {
public:
    // Seconds since 1970-01-01 00:00 UTC, with the fraction; the override when one is set.
    static double now();
    // Whole seconds of `now()`, e.g. for seeding the random generator.
    static long long nowSeconds();
    // The local date and time of `now()`.
    static LocalDate localDate();
    // The local date and time of a given `now()` value.
    static LocalDate localDateAt(double seconds);
    // The `now()` value of a local date and time (the weekday and year day are ignored; fields
    // out of range roll over, 32 January is 1 February).
    static double fromLocalDate(const LocalDate& date);

    // Tests: `now()` answers `seconds` until cleared.
    static void setOverride(double seconds);
    // Moves an override on (sets one from the real time first when there is none).
    static void advance(double seconds);
    static void clearOverride();
    static bool hasOverride();
};

}  // namespace engine
