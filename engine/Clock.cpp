/*
 * Answers time queries from the system clock or from a fixed override, both chosen under one
 * mutex, and converts between seconds and local calendar fields. The first use of an override
 * registers a reset hook that clears it.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "engine/Director.h"

namespace engine {

namespace {
std::mutex g_mutex;
bool g_hasOverride = false;
double g_override = 0;

double realNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The static initialiser registers the hook once, however many threads or calls arrive. Callers
// run this before locking `g_mutex`, which the hook itself takes through `clearOverride` and which
// is not recursive.
void clearOnReset() {
    static bool registered = [] {
        Director::addResetHook([] { Clock::clearOverride(); });
        return true;
    }();
    (void)registered;
}
}  // namespace

double Clock::now() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_hasOverride ? g_override : realNow();
}

long long Clock::nowSeconds() { return static_cast<long long>(std::floor(now())); }

LocalDate Clock::localDate() { return localDateAt(now()); }

LocalDate Clock::localDateAt(double seconds) {
    // Floor, not truncation, keeps times before 1970 right: -0.5 becomes -1, which is 23:59:59 on
    // 31 December 1969 in UTC.
    std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    std::tm tm{};
    LocalDate d;
    // A time that cannot be converted gives the default date, 1 January 1970.
    if (!localtime_r(&t, &tm)) return d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.weekday = tm.tm_wday;
    d.yearDay = tm.tm_yday;
    return d;
}

double Clock::fromLocalDate(const LocalDate& date) {
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_hour = date.hour;
    tm.tm_min = date.minute;
    tm.tm_sec = date.second;
    // A negative value lets `mktime` work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

void Clock::setOverride(double seconds) {
    clearOnReset();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hasOverride = true;
    g_override = seconds;
}

void Clock::advance(double seconds) {
    clearOnReset();
    std::lock_guard<std::mutex> lock(g_mutex);
    // Time stands still once overridden: starting from real time T, `advance(5)` fixes the clock
    // at T + 5, and a second `advance(5)` at T + 10.
    if (!g_hasOverride) g_override = realNow();
    g_hasOverride = true;
    g_override += seconds;
}

void Clock::clearOverride() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hasOverride = false;
}

bool Clock::hasOverride() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_hasOverride;
}

}  // namespace engine
