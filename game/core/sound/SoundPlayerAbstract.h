#pragma once
// Base of the sound-effect players: a component with its own audio source playing one clip.
#include <string>

#include "core/sound/ISoundPlayer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

class SoundPlayerAbstract : public engine::Component, public ISoundPlayer {
public:
    // Loads the clip of mClipPath into the source.
    void Init() override;
    void Play() override;
    void Stop() override;
    void Mute(bool muted) override;
    void SetLooped();

    const engine::AudioVoice& AudioSource() const { return mAudioSource; }

protected:
    virtual std::string mClipPath() const = 0;

    engine::AudioVoice mAudioSource;
};
