/*
 * Checks that Vibrator ignores a call made before Init and lengths of zero or less, so only 35 +
 * 100 = 135 ms in two vibrations count.
 */
#include <gtest/gtest.h>

#include "platform/Vibrator.h"

using platform::Vibrator;

TEST(Vibrator, CountsVibrationsOnlyAfterInitAndOfPositiveLength) {
    Vibrator::ResetForTests();
    Vibrator::Vibrate(30);
    EXPECT_EQ(Vibrator::VibrationCount(), 0);
    Vibrator::Init();
    for (int ms : {35, 0, -5, 100}) {
        Vibrator::Vibrate(ms);
    }
    EXPECT_EQ(Vibrator::VibrationCount(), 2);
    EXPECT_EQ(Vibrator::TotalMilliseconds(), 135);
    Vibrator::ResetForTests();
}
