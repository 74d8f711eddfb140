/*
 * Plays clips on a fixed set of mixer channels that voices share and may take from one another.
 * Each voice has a unique token, and the slot of a channel records the token that last started a
 * sound there. Stop, volume and mute touch the mixer only while that token still matches, so a
 * voice that lost its channel cannot disturb the new owner.
 */
#include "engine/audio/AudioVoice.h"

#include "AudioState.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A free channel, else the one whose one-shot started first; -1 when every channel loops.
int PickChannel(AudioState& state) {
    for (int c = 0; c < AudioDevice::kMixChannels; ++c) {
        // A paused channel still counts as playing, so held sounds are not mistaken for free
        // channels.
        if (!Mix_Playing(c)) {
            return c;
        }
    }
    int oldest = -1;
    for (int c = 0; c < AudioDevice::kMixChannels; ++c) {
        const AudioChannelSlot& slot = state.slots[c];
        // With a loop at serial 7 and one-shots at 9 and 8, the one-shot at 8 is picked.
        if (!slot.looping && (oldest < 0 || slot.startSerial < state.slots[oldest].startSerial)) {
            oldest = c;
        }
    }
    return oldest;
}

} // namespace

// Tokens start at 1, so none equals the 0 of an unowned slot.
AudioVoice::AudioVoice() : m_token(AudioState::Get().nextToken++) {}

AudioVoice::~AudioVoice() {
    Stop();
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) {
        return;
    }
    // Stops before the assignment, which may drop the last reference to the clip being played.
    Stop();
    m_clip = std::move(clip);
}

// If token 3 played on channel 5 and token 8 took it, the slot holds 8 and this is false for voice
// 3. It stays true after a one-shot ends until the slot changes hands, so IsPlaying also asks the
// mixer.
bool AudioVoice::OwnsChannel() const {
    const AudioState& state = AudioState::Get();
    return state.open && m_channel >= 0 && state.slots[m_channel].owner == m_token;
}

bool AudioVoice::IsPlaying() const {
    return OwnsChannel() && Mix_Playing(m_channel) != 0;
}

void AudioVoice::Play() {
    AudioState& state = AudioState::Get();
    if (!state.open || !m_clip || !m_clip->IsLoaded()) {
        m_channel = -1;
        return;
    }
    // A restart reuses the voice's own channel, so one voice never sounds twice.
    int channel = OwnsChannel() ? m_channel : PickChannel(state);
    if (channel < 0) {
        Log::Warning(Format("[AudioVoice::Play] all {0} channels hold looping sounds; '{1}' is not played",
                            AudioDevice::kMixChannels, m_clip->Name()));
        m_channel = -1;
        return;
    }
    Mix_HaltChannel(channel);
    m_channel = channel;
    AudioChannelSlot& slot = state.slots[channel];
    slot.owner = m_token;
    slot.startSerial = state.nextSerial++;
    slot.looping = m_loop;
    ApplyVolume(); // before the start, so no sample is mixed at the channel's old volume
    if (Mix_PlayChannel(channel, m_clip->m_chunk, m_loop ? -1 : 0) < 0) {
        Log::Warning("[AudioVoice::Play] cannot play '" + m_clip->Name() + "': " + Mix_GetError());
        // Clears the claim made above, since nothing started.
        slot = AudioChannelSlot{};
        m_channel = -1;
        return;
    }
    // An earlier pause of all channels does not cover a sound started after it.
    if (state.paused) {
        Mix_Pause(channel);
    }
}

void AudioVoice::Stop() {
    if (OwnsChannel()) {
        Mix_HaltChannel(m_channel);
        AudioState::Get().slots[m_channel] = AudioChannelSlot{};
    }
    m_channel = -1;
}

void AudioVoice::SetVolume(float volume) {
    // clamp would let NaN through, so it becomes 0 first.
    m_volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    if (OwnsChannel()) {
        ApplyVolume();
    }
}

void AudioVoice::SetMute(bool muted) {
    m_muted = muted;
    if (OwnsChannel()) {
        ApplyVolume();
    }
}

void AudioVoice::ApplyVolume() const {
    // Scales to the mixer's 0 to 128 range: a volume of 0.5 gives 64.
    const int level = m_muted ? 0 : static_cast<int>(std::lround(m_volume * MIX_MAX_VOLUME));
    Mix_Volume(m_channel, level);
}

} // namespace engine
