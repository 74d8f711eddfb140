#pragma once
// Frame time. In fixed-step runs every frame advances the same unscaled delta and "real" time follows it, so
// tests and headless runs are deterministic.
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();         // scaled
    static float UnscaledDeltaTime(); // not scaled
    static double TimeSinceStart();   // scaled game time
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale); // 0 pauses game time
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f; // a long stall is not one giant step
};

} // namespace engine
