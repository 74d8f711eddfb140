#pragma once
// Samples the frame rate every `frequency` seconds of game time and keeps the average of the current
// session (from the counter's creation or the last focus regain); logs it when focus is lost.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class FPSCounterLight : public engine::Component {
public:
    // Samples stop being added once the sum passes this, so that it never overflows (2^31 - 1 - 10001).
    static constexpr int kMaxSessionFpsSum = 2147473646;

    float frequency = 0.5f; // seconds of game time between samples

    // The session's average frame rate with the remainder dropped; 0 without a counter or a sample.
    static int SessionFPS();
    // Frames over real seconds, rounded to the nearest integer with ties to even; 0 for an empty interval.
    static int ToSample(int64_t frames, double realSeconds);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Routine CountFps();
    void AddSample(int sample);

    static FPSCounterLight* instance;
    int sessionFpsSum = 0;
    int sessionFpsSumCnt = 0;
    engine::RoutineHandle m_countRoutine;
};
