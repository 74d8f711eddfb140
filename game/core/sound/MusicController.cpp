/*
 * Plays the background music and keeps two independent controls on its source: mute, driven by the
 * music setting and the advertisement events, and volume, driven by fades. Awake sets the volume,
 * subscribes, applies the setting and only then may start the clip; OnDestroy kills the fade and
 * unsubscribes.
 */
#include "core/sound/MusicController.h"

#include "ads/contracts/AdShowEvents.h"
#include "core/sound/SoundClips.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"

MusicController::~MusicController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void MusicController::VisitFields(engine::FieldVisitor& v) {
    v.Field("musicClip", musicClip);
    v.Field("volume", volume);
    v.Field("playOnAwake", playOnAwake);
}

void MusicController::Awake() {
    instance = this;
    musicSource.SetVolume(volume);
    // The level UnFade returns to, read once here; later fades change the source's volume but not
    // this value.
    m_defVol = musicSource.Volume();
    // Removing before adding keeps one subscription per handler even if Awake runs again.
    GlobalGameData::OnSettingsChangedEvent.Remove(this, &MusicController::OnSettingsChanged);
    GlobalGameData::OnSettingsChangedEvent.Add(this, &MusicController::OnSettingsChanged);
    AdShowEvents::OnAdStartedEvent.Remove(this, &MusicController::OnAdStartedHandler);
    AdShowEvents::OnAdStartedEvent.Add(this, &MusicController::OnAdStartedHandler);
    AdShowEvents::OnAdFinishedEvent.Remove(this, &MusicController::OnAdFinishedHandler);
    AdShowEvents::OnAdFinishedEvent.Add(this, &MusicController::OnAdFinishedHandler);
    ApplySetting();
    if (playOnAwake) {
        PlayMusic();
    }
}

void MusicController::OnDestroy() {
    // The running fade's setter captures this, so it must not outlive the component.
    mSeq.Kill();
    GlobalGameData::OnSettingsChangedEvent.Remove(this, &MusicController::OnSettingsChanged);
    AdShowEvents::OnAdStartedEvent.Remove(this, &MusicController::OnAdStartedHandler);
    AdShowEvents::OnAdFinishedEvent.Remove(this, &MusicController::OnAdFinishedHandler);
    if (instance == this) {
        instance = nullptr;
    }
}

void MusicController::PlayMusic() {
    if (std::shared_ptr<engine::AudioClip> clip = soundclips::Load(musicClip)) {
        musicSource.Play(std::move(clip)); // at the volume reached so far
    }
}

void MusicController::ApplySetting() {
    musicSource.SetMute(!GlobalGameData::MusicEnabled());
}

void MusicController::OnSettingsChanged() {
    ApplySetting();
}

void MusicController::OnAdStartedHandler() {
    musicSource.SetMute(true);
}

void MusicController::OnAdFinishedHandler() {
    // Reads the setting again instead of simply unmuting, so music that is switched off stays
    // silent after an advertisement.
    ApplySetting();
}

void MusicController::FadeVolume(float duration, float targetVolume) {
    mSeq.Kill();
    auto setVolume = [this](float v) { musicSource.SetVolume(v); };
    // Starts from the current volume, so an interrupted fade doesn't jump: halfway from 0.6 to
    // 0.05 the source is at 0.325, and UnFade climbs from there to 0.6.
    mSeq = engine::Tweens::NewSequence()
               .Append(engine::Tweens::Value<float>(musicSource.Volume(), targetVolume, duration, setVolume)
                           .SetEase(engine::Ease::Linear))
               .SetLink(GetGameObject());
}

void MusicController::UnFade(float duration) {
    FadeVolume(duration, m_defVol);
}

void MusicController::FadeVol(float duration, float targetVolume) {
    if (instance) {
        instance->FadeVolume(duration, targetVolume);
    }
}

void MusicController::UnFadeVol(float duration) {
    if (instance) {
        instance->UnFade(duration);
    }
}

void MusicController::OnAdStarted() {
    if (instance) {
        instance->OnAdStartedHandler();
    }
}

void MusicController::OnAdFinished() {
    if (instance) {
        instance->OnAdFinishedHandler();
    }
}
