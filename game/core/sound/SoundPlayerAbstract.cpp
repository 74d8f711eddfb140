/*
 * Forwards the player calls to the component's own source; Init comes first, since it asks the
 * subclass for the path and loads the clip.
 */
#include "core/sound/SoundPlayerAbstract.h"

#include "core/sound/SoundClips.h"

void SoundPlayerAbstract::Init() {
    mAudioSource.SetClip(soundclips::Load(mClipPath()));
}

void SoundPlayerAbstract::Play() {
    mAudioSource.Play();
}

void SoundPlayerAbstract::Stop() {
    mAudioSource.Stop();
}

void SoundPlayerAbstract::Mute(bool muted) {
    mAudioSource.SetMute(muted);
}

void SoundPlayerAbstract::SetLooped() {
    mAudioSource.SetLoop(true);
}
