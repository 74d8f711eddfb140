#pragma once
// The win sound ducks the music: down to kDuckedVolume in kDuckSeconds, the clip, kHoldSeconds, and back to
// the music's normal volume in kRestoreSeconds. Without a music controller it just plays.
#include "core/sound/SoundPlayerClip.h"
#include "engine/core/Routine.h"

class SoundPlayerWinLevel : public SoundPlayerClip {
public:
    static constexpr float kDuckedVolume = 0.05f;
    static constexpr float kDuckSeconds = 0.3f;
    static constexpr double kHoldSeconds = 3.0;
    static constexpr float kRestoreSeconds = 3.0f;

    SoundPlayerWinLevel() : SoundPlayerClip(SoundTypes::WinLevel) {}
    // A new win restarts the duck, so the music comes back kHoldSeconds after the latest one.
    void Play() override;

private:
    engine::Routine WinRoutine();

    engine::RoutineHandle m_routine;
};
