#pragma once
// A single-source player for a noise clip, driven by bindings made on scene objects; muted while the sound
// setting is off. Main thread only.
#include <memory>
#include <string>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

class FxSoundsController : public engine::Component {
public:
    enum class SoundTypes : uint8_t { Noise = 0 };

    std::string noiseSound = "sounds/noise"; // the noise clip's resource path
    bool loop = true;                        // the source's loop setting

    ~FxSoundsController() override;

    // Sets the source's volume; unless the kind's clip is already on the source, stops it and plays the
    // kind's clip.
    static void PlaySound(SoundTypes type, float volume);
    // Stops the source and clears its clip.
    static void StopSound();

    static inline FxSoundsController* instance = nullptr;
    const engine::AudioVoice& Source() const { return aSource; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSettingsChanged();
    std::shared_ptr<engine::AudioClip> ClipOf(SoundTypes type);

    engine::AudioVoice aSource;
    std::shared_ptr<engine::AudioClip> m_noiseClip;
};
