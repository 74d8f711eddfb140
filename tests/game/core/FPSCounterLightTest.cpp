#include <gtest/gtest.h>

#include "EngineTest.h"
#include "core/util/FPSCounterLight.h"
#include "engine/core/Time.h"

namespace {
class FPSCounterLightTest : public testsupport::EngineTest {};
} // namespace

TEST(FPSCounterLightSample, RoundsToNearestWithTiesToEven) {
    struct Case {
        int64_t frames;
        double seconds;
        int sample;
    };
    const Case cases[] = {
        {119, 2.0, 60}, // 59.5
        {117, 2.0, 58}, // 58.5
        {121, 2.0, 60}, // 60.5
        {30, 0.5, 60},  // exact
        {31, 0.5, 62},  // 62
        {0, 0.5, 0},    // nothing drawn
        {10, 0.0, 0},   // no time passed: no division by zero
        {10, -1.0, 0},  // a clock that went back
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FPSCounterLight::ToSample(c.frames, c.seconds), c.sample) << c.frames << "/" << c.seconds;
    }
}

TEST_F(FPSCounterLightTest, WithoutACounterOrASampleTheSessionRateIsZero) {
    EXPECT_EQ(FPSCounterLight::SessionFPS(), 0);
    engine::GameObject::Create("Fps")->AddComponent<FPSCounterLight>();
    Step(10);
    EXPECT_EQ(FPSCounterLight::SessionFPS(), 0);
}

TEST_F(FPSCounterLightTest, SamplesTwiceASecondAtTheSteppedRate) {
    engine::GameObject::Create("Fps")->AddComponent<FPSCounterLight>();
    Step(130);
    EXPECT_EQ(FPSCounterLight::SessionFPS(), 60);
}

TEST_F(FPSCounterLightTest, FocusRegainStartsANewSessionAndFocusLossLogsTheAverage) {
    testsupport::LogCapture log;
    engine::GameObject::Create("Fps")->AddComponent<FPSCounterLight>();
    Step(70);
    ASSERT_EQ(FPSCounterLight::SessionFPS(), 60);

    Rt().NotifyFocus(false);
    EXPECT_EQ(log.Count("[Session FPS] 60"), 1);
    Rt().NotifyFocus(true);
    EXPECT_EQ(FPSCounterLight::SessionFPS(), 0); // before the next sample
    // Five seconds at 30 frames per second: the sample in flight at the regain still mixes in the old rate.
    Step(150, 1.0 / 30);
    EXPECT_NEAR(FPSCounterLight::SessionFPS(), 30, 1);
}

TEST_F(FPSCounterLightTest, GameTimeScaleStretchesTheSamplingInterval) {
    engine::GameObject::Create("Fps")->AddComponent<FPSCounterLight>();
    engine::Time::SetTimeScale(0.5f);
    Step(50); // 0.42 s of game time: no sample yet
    EXPECT_EQ(FPSCounterLight::SessionFPS(), 0);
    Step(20);
    EXPECT_EQ(FPSCounterLight::SessionFPS(), 60);
}
