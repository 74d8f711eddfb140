/*
 * Plays the noise clip on one audio source, reached through static calls that act on the live
 * instance. Awake publishes that instance and subscribes to the settings event, whose handler
 * mutes or unmutes the source; OnDestroy undoes both. PlaySound loads the clip on first use and
 * leaves a clip that is already on the source alone.
 */
#include "core/sound/FxSoundsController.h"

#include "core/sound/SoundClips.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/Template.h"

FxSoundsController::~FxSoundsController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void FxSoundsController::VisitFields(engine::FieldVisitor& v) {
    v.Field("noiseSound", noiseSound);
    v.Field("loop", loop);
}

void FxSoundsController::Awake() {
    instance = this;
    aSource.SetLoop(loop);
    GlobalGameData::OnSettingsChangedEvent.Remove(this, &FxSoundsController::OnSettingsChanged);
    GlobalGameData::OnSettingsChangedEvent.Add(this, &FxSoundsController::OnSettingsChanged);
    OnSettingsChanged();
}

void FxSoundsController::OnDestroy() {
    GlobalGameData::OnSettingsChangedEvent.Remove(this, &FxSoundsController::OnSettingsChanged);
    if (instance == this) {
        instance = nullptr;
    }
}

void FxSoundsController::OnSettingsChanged() {
    aSource.SetMute(!GlobalGameData::SoundsEnabled());
}

std::shared_ptr<engine::AudioClip> FxSoundsController::ClipOf(SoundTypes type) {
    if (type != SoundTypes::Noise) {
        return nullptr;
    }
    // A failed load leaves the cache null, so the next request tries again.
    if (!m_noiseClip && !noiseSound.empty()) {
        m_noiseClip = soundclips::Load(noiseSound);
    }
    return m_noiseClip;
}

void FxSoundsController::PlaySound(SoundTypes type, float volume) {
    FxSoundsController* self = instance;
    if (!self) {
        return;
    }
    self->aSource.SetVolume(volume);
    std::shared_ptr<engine::AudioClip> clip = self->ClipOf(type);
    // The volume is set before this check, so a repeated call changes only the loudness and
    // doesn't restart the noise. StopSound clears the clip, which lets the next call get past
    // here.
    if (clip && self->aSource.Clip() == clip) {
        return;
    }
    self->aSource.Stop();
    if (clip) {
        self->aSource.SetLoop(self->loop);
        self->aSource.SetClip(std::move(clip));
        self->aSource.Play();
    }
}

void FxSoundsController::StopSound() {
    if (FxSoundsController* self = instance) {
        self->aSource.Stop();
        self->aSource.SetClip(nullptr);
    }
}
