/*
 * Drives one looping voice and moves its volume in a straight line during a fade. FadeTo stores
 * the ends, and Update advances the time until FinishFade sets the exact target.
 */
#include "engine/audio/Music.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Music::Play(std::shared_ptr<AudioClip> clip) {
    m_fading = false;
    m_voice.SetClip(std::move(clip));
    m_voice.SetLoop(true);
    m_voice.Play();
}

void Music::Stop() {
    m_fading = false;
    m_voice.Stop();
}

void Music::SetVolume(float volume) {
    m_fading = false;
    m_voice.SetVolume(volume);
}

void Music::FadeTo(float volume, float seconds, FadeEnd end) {
    m_fadeFrom = m_voice.Volume();
    m_fadeTo = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    m_fadeSeconds = seconds;
    m_fadeElapsed = 0.0f;
    m_fadeEnd = end;
    m_fading = true;
    // Written as a negation so that NaN also finishes at once.
    if (!(seconds > 0.0f)) {
        FinishFade();
    }
}

void Music::Update(float dt) {
    if (!m_fading) {
        return;
    }
    m_fadeElapsed += std::max(dt, 0.0f);
    if (m_fadeElapsed >= m_fadeSeconds) {
        FinishFade();
        return;
    }
    // Fading from 1 to 0 over 2 seconds, 0.5 seconds in gives t 0.25 and volume 0.75.
    const float t = m_fadeElapsed / m_fadeSeconds;
    m_voice.SetVolume(m_fadeFrom + (m_fadeTo - m_fadeFrom) * t);
}

void Music::FinishFade() {
    m_fading = false;
    // The target volume remains after a stop, so the next Play starts at it.
    m_voice.SetVolume(m_fadeTo);
    if (m_fadeEnd == FadeEnd::Stop) {
        m_voice.Stop();
    }
}

} // namespace engine
