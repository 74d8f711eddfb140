/*
 * Plays the background music through one audio source steered by two independent controls: mute
 * follows the music setting and running ads, volume follows fades. Awake makes the object the
 * current instance and subscribes it to settings and ad events, and OnDestroy undoes both. The
 * static calls forward to the current instance and do nothing without one.
 */
#include "core/MusicController.h"

#include "ads/AdsManager.h"
#include "core/GlobalGameData.h"
#include "core/SoundClips.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"

MusicController::~MusicController() {
    // The latest Awake wins the instance slot, so an older controller that goes away later must
    // not clear its successor.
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
    // Read back from the source before any fade, so that UnFade returns to the level the source
    // really took.
    m_defVol = musicSource.Volume();
    // Removing before adding keeps a single subscription even if Awake runs again.
    GlobalGameData::OnSettingsChangedEvent.Remove(this, &MusicController::OnSettingsChanged);
    GlobalGameData::OnSettingsChangedEvent.Add(this, &MusicController::OnSettingsChanged);
    quillmoor::ads::AdsManager::OnAdStartedEvent.Remove(this, &MusicController::OnAdStartedHandler);
    quillmoor::ads::AdsManager::OnAdStartedEvent.Add(this, &MusicController::OnAdStartedHandler);
    quillmoor::ads::AdsManager::OnAdFinishedEvent.Remove(this, &MusicController::OnAdFinishedHandler);
    quillmoor::ads::AdsManager::OnAdFinishedEvent.Add(this, &MusicController::OnAdFinishedHandler);
    // Comes before PlayMusic so that with music switched off the clip starts muted instead of
    // being heard for a moment.
    ApplySetting();
    if (playOnAwake) {
        PlayMusic();
    }
}

void MusicController::OnDestroy() {
    // The running fade's setter captures this object, so it has to stop here.
    mSeq.Kill();
    GlobalGameData::OnSettingsChangedEvent.Remove(this, &MusicController::OnSettingsChanged);
    quillmoor::ads::AdsManager::OnAdStartedEvent.Remove(this, &MusicController::OnAdStartedHandler);
    quillmoor::ads::AdsManager::OnAdFinishedEvent.Remove(this, &MusicController::OnAdFinishedHandler);
    if (instance == this) {
        instance = nullptr;
    }
}

void MusicController::PlayMusic() {
    // When the clip cannot be loaded, the source is left as it was.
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

// Goes back to the setting instead of simply unmuting, so a player who turned music off hears none
// after an ad.
void MusicController::OnAdFinishedHandler() {
    ApplySetting();
}

void MusicController::FadeVolume(float duration, float targetVolume) {
    // A new fade replaces the running one and starts from the volume reached. If a two-second fade
    // from 1 to 0 is interrupted halfway, UnFade(1) climbs from 0.5 back to the default within a
    // second.
    mSeq.Kill();
    auto setVolume = [this](float v) { musicSource.SetVolume(v); };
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
