/*
 * Measures the frame rate in an endless routine that Start launches and OnDestroy stops. Each
 * interval is waited out in game time but divided by real time, so a changed time scale alters how
 * often samples come and not their value. Samples gather as a sum and a count, which SessionFPS
 * reads through the static instance and a focus regain sets back to zero.
 */
#include "core/util/FPSCounterLight.h"

#include <cmath>
#include <limits>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

FPSCounterLight* FPSCounterLight::instance = nullptr;

void FPSCounterLight::VisitFields(engine::FieldVisitor& v) {
    v.Field("frequency", frequency);
}

int FPSCounterLight::SessionFPS() {
    if (!instance || instance->sessionFpsSumCnt == 0) {
        return 0;
    }
    return instance->sessionFpsSum / instance->sessionFpsSumCnt;
}

int FPSCounterLight::ToSample(int64_t frames, double realSeconds) {
    // Written as a negation so that a NaN is caught as well.
    if (!(realSeconds > 0)) {
        return 0; // no real time has passed: no rate to speak of
    }
    double rate = std::nearbyint(static_cast<double>(frames) / realSeconds); // ties to even
    if (!(rate >= 0)) {
        return 0;
    }
    // Converting a double beyond the int range is undefined, hence the cap. For example, 15 frames
    // in 0.512 s give 29.297, stored as 29.
    return rate > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(rate);
}

void FPSCounterLight::Awake() {
    instance = this;
}

void FPSCounterLight::Start() {
    m_countRoutine = StartCoroutine(CountFps());
}

void FPSCounterLight::OnDestroy() {
    StopCoroutine(m_countRoutine);
    // A counter created later may have taken the slot, and must keep it.
    if (instance == this) {
        instance = nullptr;
    }
}

void FPSCounterLight::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        sessionFpsSum = 0;
        sessionFpsSumCnt = 0;
    } else {
        int average = sessionFpsSumCnt == 0 ? 0 : sessionFpsSum / sessionFpsSumCnt;
        engine::Log::Info("[Session FPS] " + engine::ToText(average));
    }
}

void FPSCounterLight::AddSample(int sample) {
    // The margin assumes samples below 10001 frames per second; a wilder one is dropped rather than overflow.
    if (sessionFpsSum <= kMaxSessionFpsSum && sample <= std::numeric_limits<int>::max() - sessionFpsSum) {
        sessionFpsSum += sample;
        ++sessionFpsSumCnt;
    }
}

engine::Routine FPSCounterLight::CountFps() {
    while (true) {
        int64_t startFrame = engine::Time::FrameCount();
        double startTime = engine::Time::RealtimeSinceStartup();
        co_await engine::Wait::Seconds(frequency);
        AddSample(ToSample(engine::Time::FrameCount() - startFrame,
                           engine::Time::RealtimeSinceStartup() - startTime));
    }
}
