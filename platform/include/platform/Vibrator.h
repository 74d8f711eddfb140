#pragma once
// The device vibrator. This desktop build has none: vibrations are counted and logged, so that what the game
// asks of the vibrator can be seen; a phone build puts the platform's vibrator behind the same calls.
#include <cstdint>

namespace platform {

class Vibrator {
public:
    static void Init();
    static bool IsInitialised();
    // One vibration of the given length; ignored before Init and for lengths of 0 or less.
    static void Vibrate(int milliseconds);
    static int VibrationCount();
    static int64_t TotalMilliseconds();
    static void ResetForTests();
};

} // namespace platform
