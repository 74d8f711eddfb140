#pragma once
// Owns the background music. It keeps the music muted while the music setting is off and while an
// advertisement is shown, and offers the volume fades that the win sound ducks the music with. The clip, its
// volume and whether it starts at once are set on the scene object. Main thread only.
#include <memory>
#include <string>

#include "engine/audio/Music.h"
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class AudioClip;
}

class MusicController : public engine::Component {
public:
    // [Settings] set on the scene object
    std::string musicClip = "sounds/music_main";
    float volume = 0.6f;     // the normal volume
    bool playOnAwake = true; // start the loop when the object is created

    ~MusicController() override;

    static inline MusicController* instance = nullptr;

    // The live controller's FadeVolume / UnFade; nothing without one.
    static void FadeVol(float duration, float targetVolume);
    static void UnFadeVol(float duration);
    // Mutes the music whatever the setting; the end applies the setting again.
    static void OnAdStarted();
    static void OnAdFinished();

    // A linear move of the volume from where it is to `targetVolume` (or to the normal volume); a new one
    // replaces a running one.
    void FadeVolume(float duration, float targetVolume);
    void UnFade(float duration);

    float defVol() const { return m_defVol; }
    const engine::Music& MusicSource() const { return musicSource; }
    void PlayMusic();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSettingsChanged();
    void OnAdStartedHandler();
    void OnAdFinishedHandler();
    void ApplySetting();

    engine::Music musicSource;
    float m_defVol = 0;
    engine::Sequence mSeq;
};
