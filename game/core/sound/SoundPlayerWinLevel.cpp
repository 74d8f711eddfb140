#include "core/sound/SoundPlayerWinLevel.h"

#include "core/sound/MusicController.h"

void SoundPlayerWinLevel::Play() {
    if (m_routine.IsRunning()) {
        StopCoroutine(m_routine);
    }
    m_routine = StartCoroutine(WinRoutine());
}

engine::Routine SoundPlayerWinLevel::WinRoutine() {
    // The music controller is optional (scenes without music): the clip plays either way.
    if (MusicController::instance) {
        MusicController::FadeVol(kDuckSeconds, kDuckedVolume);
    }
    SoundPlayerClip::Play();
    co_await engine::Wait::Seconds(kHoldSeconds);
    if (MusicController::instance) {
        MusicController::UnFadeVol(kRestoreSeconds);
    }
}
