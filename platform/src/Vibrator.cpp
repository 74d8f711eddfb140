/*
 * Counts requested vibrations and adds up their lengths in place of driving hardware; nothing
 * counts before Init.
 */
#include "platform/Vibrator.h"

#include <string>

#include "engine/base/Log.h"

namespace platform {
namespace {
bool s_initialised = false;
int s_count = 0;
int64_t s_totalMs = 0;
} // namespace

void Vibrator::Init() {
    if (!s_initialised) {
        s_initialised = true;
        engine::Log::Info("[Vibrator::Init] no vibrator on this device: vibrations are only counted");
    }
}

bool Vibrator::IsInitialised() {
    return s_initialised;
}

void Vibrator::Vibrate(int milliseconds) {
    if (!s_initialised || milliseconds <= 0) {
        return;
    }
    ++s_count;
    // After calls with 40 and 25 the count is 2 and the total 65.
    s_totalMs += milliseconds;
    engine::Log::Info("[Vibrator::Vibrate] " + std::to_string(milliseconds) + " ms");
}

int Vibrator::VibrationCount() {
    return s_count;
}
int64_t Vibrator::TotalMilliseconds() {
    return s_totalMs;
}

void Vibrator::ResetForTests() {
    // Vibrate is ignored again after a reset until Init is called.
    s_initialised = false;
    s_count = 0;
    s_totalMs = 0;
}

} // namespace platform
