/*
 * Checks that the clock follows the system time until an override is set, that the override then
 * drives both the seconds and the local date, and that a Director reset removes it.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Clock.h"
#include "engine/Director.h"

using engine::Clock;
using engine::LocalDate;

TEST(Clock, RealTimeWithoutOverride) {
    engine::Director::reset();
    double sys = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_FALSE(Clock::hasOverride());
    EXPECT_NEAR(Clock::now(), sys, 5.0);
}

TEST(Clock, OverrideDrivesNowAndTheLocalDate) {
    LocalDate d;
    d.year = 2024;
    d.month = 2;
    d.day = 29;
    d.hour = 23;
    d.minute = 59;
    d.second = 30;
    // The quarter second shows that nowSeconds drops the fraction.
    Clock::setOverride(Clock::fromLocalDate(d) + 0.25);
    EXPECT_EQ(Clock::nowSeconds(), static_cast<long long>(Clock::fromLocalDate(d)));
    LocalDate got = Clock::localDate();
    EXPECT_EQ(got.year, 2024);
    EXPECT_EQ(got.month, 2);
    EXPECT_EQ(got.day, 29);
    EXPECT_EQ(got.hour, 23);
    EXPECT_EQ(got.second, 30);
    EXPECT_EQ(got.weekday, 4);  // a Thursday
    // Counted from 0: February 29 is day 31 + 29 = 60 of the year, so 59.
    EXPECT_EQ(got.yearDay, 59);

    Clock::advance(30);  // over midnight into March
    got = Clock::localDate();
    EXPECT_EQ(got.month, 3);
    EXPECT_EQ(got.day, 1);
    EXPECT_EQ(got.hour, 0);

    engine::Director::reset();  // a fresh engine runs on the real clock again
    EXPECT_FALSE(Clock::hasOverride());
}

TEST(Clock, LocalDateFieldsRollOver) {
    LocalDate d;
    d.year = 2023;
    d.month = 1;
    // January 32 has to come out as February 1.
    d.day = 32;
    d.hour = 12;
    LocalDate got = Clock::localDateAt(Clock::fromLocalDate(d));
    EXPECT_EQ(got.month, 2);
    EXPECT_EQ(got.day, 1);
}
