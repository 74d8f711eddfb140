/*
 * Checks calendar dates against known values, ISO 8601 parsing with its refusals, and the
 * repeatability of seeded random numbers.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"

using namespace engine;

TEST(DateTime, TicksMatchTheDotNetEpoch) {
    DateTime unix = DateTime::FromParts(1970, 1, 1);
    EXPECT_EQ(unix.Ticks(), kUnixEpochTicks);
    DateTime d = DateTime::FromParts(2024, 2, 29, 13, 5, 9, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_EQ(d.DayOfWeek(), 4); // Thursday
    EXPECT_EQ(d.AddDays(1).Month(), 3);
    // 2025 has no 29 February, so the day is cut back to the 28th.
    EXPECT_EQ(d.AddMonths(12).Day(), 28);
    EXPECT_EQ(d.ToString("dd.MM.yyyy HH:mm:ss"), "29.02.2024 13:05:09");
}

TEST(DateTime, ParsesIso8601) {
    auto a = DateTime::ParseIso8601("2026-12-26T08:00:00Z");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Hour(), 8);
    EXPECT_EQ(a->Kind(), DateTimeKind::Utc);
    auto b = DateTime::ParseIso8601("2026-12-26T10:00:00+02:00");
    ASSERT_TRUE(b);
    // 10:00 two hours ahead of UTC is 08:00 UTC, the same instant as the first text.
    EXPECT_EQ(*a, *b);
    EXPECT_TRUE(DateTime::ParseIso8601("2026-01-05"));
    for (const char* bad : {"2026-13-01", "2026-02-30", "26-01-01", "2026-01-01T25:00", "2026-01-01Tx"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
    }
}

TEST(Random, SeededSequenceIsRepeatableAndInRange) {
    Random::Seed(7);
    int first[20];
    for (int& v : first) {
        // The upper bound is exclusive: 5 itself must not come up.
        v = Random::Range(0, 5);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 5);
    }
    Random::Seed(7);
    for (int v : first) {
        EXPECT_EQ(Random::Range(0, 5), v);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
}
