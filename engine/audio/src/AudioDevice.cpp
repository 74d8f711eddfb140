/*
 * Opens and closes the mixer and records its real output format in the shared AudioState, which
 * clips use to compute lengths and voices use to find channels. Init steps back out of what it
 * started when the device cannot be opened. Shutdown halts sounds, frees samples and closes the
 * mixer, in that order. The paused flag is independent of whether a device is open.
 */
#include "engine/audio/AudioDevice.h"

#include "AudioState.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

namespace engine {

// Created at the first call, so voices and clips can reach it before Init.
AudioState& AudioState::Get() {
    static AudioState s_state;
    return s_state;
}

bool AudioDevice::Init(AudioBackend backend) {
    AudioState& state = AudioState::Get();
    if (state.open) {
        return true;
    }
    // Has to precede SDL_InitSubSystem, which reads this variable to choose the driver.
    if (backend == AudioBackend::Headless) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0); // an explicit choice (e.g. "disk") wins
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[AudioDevice::Init] no audio driver, sound is off: ") + SDL_GetError());
        return false;
    }
    // Only a warning: WAV files still play without the OGG decoder.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Warning(std::string("[AudioDevice::Init] OGG decoding unavailable: ") + Mix_GetError());
    }
    if (Mix_OpenAudioDevice(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Log::Warning(std::string("[AudioDevice::Init] no audio device, sound is off: ") + Mix_GetError());
        // Undoes the steps above in reverse, so a later Init starts afresh.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // The open call allows another frequency and channel count, so the actual values are asked
    // for. A 16-bit format gives 2 bytes per sample.
    Mix_QuerySpec(&frequency, &format, &channels);
    state.frequency = frequency;
    state.outputChannels = channels;
    state.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    const char* driver = SDL_GetCurrentAudioDriver();
    state.driver = driver ? driver : "";
    // With owners back at 0, a voice that still remembers a channel from an earlier session no
    // longer owns it.
    state.slots = {};
    state.open = true;
    if (state.paused) {
        Mix_Pause(-1);
    }
    return true;
}

void AudioDevice::Shutdown() {
    AudioState& state = AudioState::Get();
    if (!state.open) {
        return;
    }
    Mix_HaltChannel(-1);
    // Copy: releasing a clip removes it from the list.
    const std::vector<AudioClip*> clips = state.clips;
    for (AudioClip* clip : clips) {
        clip->ReleaseSamples();
    }
    state.slots = {};
    // Comes after the samples are freed, because clips hand their chunks back to the mixer.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.open = false;
    state.driver.clear();
    state.frequency = 0;
    state.outputChannels = 0;
    state.bytesPerSample = 0;
}

bool AudioDevice::IsOpen() {
    return AudioState::Get().open;
}
std::string AudioDevice::DriverName() {
    return AudioState::Get().driver;
}
int AudioDevice::Frequency() {
    return AudioState::Get().frequency;
}
int AudioDevice::OutputChannels() {
    return AudioState::Get().outputChannels;
}

// The flag is kept even while closed. AudioVoice::Play reads it to hold sounds started during a
// pause.
void AudioDevice::Pause() {
    AudioState& state = AudioState::Get();
    state.paused = true;
    if (state.open) {
        Mix_Pause(-1);
    }
}

void AudioDevice::Resume() {
    AudioState& state = AudioState::Get();
    state.paused = false;
    if (state.open) {
        Mix_Resume(-1);
    }
}

bool AudioDevice::IsPaused() {
    return AudioState::Get().paused;
}

} // namespace engine
