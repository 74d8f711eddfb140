#pragma once
// One sound source: a clip with its own loop, volume and mute settings. It takes one of the device's
// mixing channels while it plays (AudioDevice::kMixChannels in all); when every channel is busy it takes
// the one whose one-shot started first, and a looping sound is never taken. Main thread only.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

class AudioVoice {
public:
    AudioVoice();
    ~AudioVoice(); // stops its sound
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // A new clip stops the current sound.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }

    // From the start, also when it is already playing.
    void Play();
    void Stop();
    // False once a one-shot has ended, after Stop, when its channel was taken, and without a device.
    bool IsPlaying() const;

    // Takes effect at the next Play.
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }
    // 0..1 (clamped); applies at once to a playing sound.
    void SetVolume(float volume);
    float Volume() const { return m_volume; }
    // A muted voice keeps playing silently (so it stays in step), like a volume of 0 that remembers Volume().
    void SetMute(bool muted);
    bool IsMuted() const { return m_muted; }

private:
    bool OwnsChannel() const;
    void ApplyVolume() const;

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    bool m_muted = false;
    float m_volume = 1.0f;
    const uint64_t m_token; // marks the channel this voice plays on, so a reused channel is told apart
    int m_channel = -1;
};

} // namespace engine
