#pragma once
// Background music: one looping clip with a volume that can fade over time. Fades are stepped by
// Update(dt) from the frame loop, so they follow game time and can be tested frame by frame.
#include "engine/audio/AudioVoice.h"

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

enum class FadeEnd : uint8_t {
    Keep, // keep playing at the target volume
    Stop, // stop once the target is reached (fade-outs)
};

class Music {
public:
    // Loops the clip from its start at the current Volume(); ends a running fade.
    void Play(std::shared_ptr<AudioClip> clip);
    // Ends a running fade too.
    void Stop();
    bool IsPlaying() const { return m_voice.IsPlaying(); }
    const std::shared_ptr<AudioClip>& Clip() const { return m_voice.Clip(); }

    // 0..1 (clamped); ends a running fade.
    void SetVolume(float volume);
    // The current volume, fade included.
    float Volume() const { return m_voice.Volume(); }
    void SetMute(bool muted) { m_voice.SetMute(muted); }
    bool IsMuted() const { return m_voice.IsMuted(); }

    // Moves the volume linearly from where it is to `volume` over `seconds` of Update time. A fade of 0
    // seconds or less lands at once. A new fade replaces a running one.
    void FadeTo(float volume, float seconds, FadeEnd end = FadeEnd::Keep);
    bool IsFading() const { return m_fading; }
    void Update(float dt);

private:
    void FinishFade();

    AudioVoice m_voice;
    bool m_fading = false;
    FadeEnd m_fadeEnd = FadeEnd::Keep;
    float m_fadeFrom = 0.0f;
    float m_fadeTo = 0.0f;
    float m_fadeSeconds = 0.0f;
    float m_fadeElapsed = 0.0f;
};

} // namespace engine
